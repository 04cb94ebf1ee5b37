/*
 * Runs the real game inside a test, on scripted devices and in a temporary working folder. SetUp
 * makes that folder and resets the game and the devices; a test then writes its level files there,
 * starts the game and steps it frame by frame on the scripted clock. The counting helpers read the
 * sounds and draws the devices have recorded. TearDown resets the program's state and removes the
 * folder.
 */
#include "game_fixture.h"

#include <fstream>
#include <unistd.h>

#include "game/frame_loop.h"
#include "game/start_up.h"
#include "program/program_state.h"

namespace fs = std::filesystem;

// The result has 32 lines of 24 characters: missing cells become '0' and surplus ones are cut, so
// {"1"} is a single block at the top left.
std::string levelText(const std::vector<std::string>& rows) {
    std::string text;
    for (int row = 0; row < 32; ++row) {
        std::string line = row < static_cast<int>(rows.size()) ? rows[row] : "";
        line.resize(24, '0');
        text += line + "\n";
    }
    return text;
}

std::string levelWithRows(const std::vector<std::pair<int, std::string>>& rows) {
    std::vector<std::string> all(32);
    for (const auto& [row, cells] : rows)
        all[static_cast<std::size_t>(row)] = cells;
    return levelText(all);
}

// Only a PlatformError is caught; another exception goes on to the test.
std::string errorOf(void (*action)()) {
    try {
        action();
    } catch (const PlatformError& error) {
        return error.what();
    }
    return "";
}

void GameTest::SetUp() {
    previousFolder = fs::current_path();
    // mkdtemp writes the final name over the X's, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "brickfall-test-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    fs::create_directory(folder / "resources");
    for (const auto& entry : fs::directory_iterator(BRICKFALL_SHIPPED_RESOURCES)) {
        // The level files and the set list are .txt and stay out, so each test supplies its own.
        auto extension = entry.path().extension();
        if (extension == ".png" || extension == ".wav")
            fs::copy_file(entry.path(), folder / "resources" / entry.path().filename());
    }
    fs::current_path(folder);
    resetProgramState();
    scripted::reset();
}

void GameTest::TearDown() {
    resetProgramState(); // so a test without this fixture finds nothing of this one
    fs::current_path(previousFolder);
    fs::remove_all(folder);
}

void GameTest::writeLevel(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / "resources" / (name + ".txt"), std::ios::binary) << bytes;
}

void GameTest::writeSetList(const std::string& bytes) {
    std::ofstream(folder / "resources" / "setlist.txt", std::ios::binary) << bytes;
}

void GameTest::startWithLevels(const std::vector<std::string>& levelTexts) {
    std::string names;
    for (std::size_t i = 0; i < levelTexts.size(); ++i) {
        std::string name = "level" + std::to_string(i);
        writeLevel(name, levelTexts[i]);
        names += name + "\n";
    }
    writeSetList(names);
    startGame();
}

void GameTest::frame(int millis) {
    // The clock moves first, so that the frame finds these milliseconds passed.
    scripted::clock += millis;
    runFrame();
}

void GameTest::skipServePause() {
    while (startDelay > 0)
        frame();
}

Ball& GameTest::addFreeBall(float x, float y, float xVel, float yVel) {
    Ball ball;
    ball.x = x;
    ball.y = y;
    ball.xVel = xVel;
    ball.yVel = yVel;
    ball.magnitude = 300;
    ball.image = ballImage;
    balls.append(ball);
    return balls.item(balls.count() - 1);
}

int GameTest::playsOf(const Sound* sound) const {
    int plays = 0;
    for (const SoundPlay& play : scripted::sounds)
        plays += play.sound == sound;
    return plays;
}

int GameTest::drawsOf(const Image* image) const {
    int count = 0;
    for (const DrawCall& draw : scripted::draws)
        count += draw.image == image;
    return count;
}

void FreeBallTest::SetUp() {
    GameTest::SetUp();
    startWithLevels({levelWithRows({{31, "000000000001"}})});
    // Set after the start, so that nothing starting the game did to these values shows in a test.
    balls.clear();
    scripted::sounds.clear();
    paddleX = 300;
    paddleWidth = 64;
    deltaTime = 0;
}
