// A clean game for each test: a temporary resources folder with the shipped
// images and sounds and the test's own levels, the game state reset, the
// scripted device cleared.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devices/scripted/scripted_device.h"
#include "grid_cell.h"
#include "state/game_lifetimes.h"
#include "state/game_state.h"

static_assert(cellIndex(0, 1) == gridColumns && cellIndex(0, gridRows) == gridCells,
              "the tests' cell index is the game's grid layout");

// A level as 32 rows of 24 cells; rows not given are empty.
std::string levelText(const std::vector<std::string>& rows);
// The same, with only the given rows (by number) holding anything.
std::string levelWithRows(const std::vector<std::pair<int, std::string>>& rows);

// The message of the PlatformError that `action` throws, or "" when it throws none.
std::string errorOf(void (*action)());

class GameTest : public ::testing::Test {
  protected:
    std::filesystem::path folder;
    std::filesystem::path previousFolder;

    void SetUp() override;
    void TearDown() override;

    // Writes resources/<name>.txt with the given bytes.
    void writeLevel(const std::string& name, const std::string& bytes);
    void writeSetList(const std::string& bytes);
    // Writes the levels in order and a set list naming them, then starts the game.
    void startWithLevels(const std::vector<std::string>& levelTexts);

    // One frame of the real loop after `millis` of the clock.
    void frame(int millis = 16);
    // Frames until the serve pause is over; the next frame is play.
    void skipServePause();

    // A free ball placed for a test, appended to balls.
    Ball& addFreeBall(float x, float y, float xVel, float yVel);

    int playsOf(const Sound* sound) const;
    int drawsOf(const Image* image) const;
};

// Balls on their own: a level whose only block is far from every ball, no
// ball in play, the paddle at 300 and 64 wide, no time passed.
class FreeBallTest : public GameTest {
  protected:
    void SetUp() override;
};
