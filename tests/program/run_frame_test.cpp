// A frame of a run, as both programs' loops run it: Escape ends the run
// before the frame, else the frame is played, the window titled and the
// player's changes kept only when the program keeps settings.
#include "game/player_settings.h"
#include "program/run_frame.h"
#include "settings_game_test.h"

namespace {

class RunFrame : public SettingsGameTest {
  protected:
    void SetUp() override {
        SettingsGameTest::SetUp();
        readPlayerSettings();
        startKeepingSettings(Presentation{});
        startWithLevels({levelWithRows({{5, "1"}}), levelWithRows({{6, "1"}})});
        scripted::clock += 16;
    }
};

} // namespace

TEST_F(RunFrame, EscapeEndsTheRunBeforeTheFrame) {
    int presented = scripted::framesPresented;
    float serveLeft = startDelay;
    scripted::pendingKeyHits[virtualKeyEscape] = 1;
    EXPECT_FALSE(runProgramFrame(true));
    EXPECT_EQ(scripted::framesPresented, presented);
    EXPECT_EQ(startDelay, serveLeft) << "no game time went by";
}

TEST_F(RunFrame, AFrameIsPlayedAndTitledAndKeepsThePlayersChangesOnlyWhenAsked) {
    int presented = scripted::framesPresented;
    scripted::presentation = Presentation{1, false, true, false}; // M pressed
    scripted::presentationChangePending = true;
    EXPECT_TRUE(runProgramFrame(false));
    EXPECT_EQ(scripted::framesPresented, presented + 1);
    EXPECT_EQ(scripted::windowTitle, "Brickfall \u2014 level 1 of 2: Level0");
    EXPECT_FALSE(std::filesystem::exists(file())) << "a frame that keeps nothing wrote settings";

    level = 1;
    EXPECT_TRUE(runProgramFrame(true));
    EXPECT_EQ(scripted::windowTitle, "Brickfall \u2014 level 2 of 2: Level1");
    EXPECT_TRUE(holds("mute yes"));
}
