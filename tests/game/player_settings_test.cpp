// What the game keeps from run to run: only what the player changed in play
// (an option on the command line stays out of the file), and the furthest
// level reached in the set, which only ever grows.
#include <fstream>

#include "game/player_settings.h"
#include "settings_game_test.h"

namespace fs = std::filesystem;

namespace {

class PlayerSettingsTest : public SettingsGameTest {};

} // namespace

TEST_F(PlayerSettingsTest, OnlyWhatThePlayerChangedInPlayIsKept) {
    write("scale 3\nmute no\n");
    readPlayerSettings();
    EXPECT_EQ(savedPresentation().scale, 3);
    startKeepingSettings(Presentation{2, false, false, false});   // --scale 2 for this run
    scripted::presentation = Presentation{2, false, true, false}; // M pressed
    scripted::presentationChangePending = true;
    keepPlayerSettings();
    EXPECT_TRUE(holds("mute yes"));
    EXPECT_TRUE(holds("scale 3")) << "the command line's scale is not kept";
}

TEST_F(PlayerSettingsTest, TheFurthestLevelOfTheSetOnlyGrows) {
    readPlayerSettings();
    startKeepingSettings(Presentation{});
    keepProgressIn("shipped");
    keepPlayerSettings();
    EXPECT_FALSE(fs::exists(file())) << "the first level is where every game starts";

    level = 4;
    keepPlayerSettings();
    EXPECT_TRUE(holds("furthest 5 shipped"));
    level = 2;
    keepPlayerSettings();
    EXPECT_TRUE(holds("furthest 5 shipped"));
    EXPECT_EQ(furthestLevelReached("shipped"), 5);
    EXPECT_EQ(furthestLevelReached("elsewhere"), 0);
}

TEST_F(PlayerSettingsTest, ABadLineCostsOnlyItselfWhenTheSettingsAreWrittenBack) {
    write("furthest 12 shipped\nfurthest 7 /home/me/mylevels\nscale 7\n");
    readPlayerSettings();
    startKeepingSettings(Presentation{});
    scripted::presentation = Presentation{1, false, true, false}; // M pressed
    scripted::presentationChangePending = true;
    keepPlayerSettings();
    EXPECT_TRUE(holds("mute yes"));
    EXPECT_TRUE(holds("furthest 12 shipped"));
    EXPECT_TRUE(holds("furthest 7 /home/me/mylevels"));
    EXPECT_FALSE(holds("scale 7"));
}

TEST_F(PlayerSettingsTest, AFileThatIsNotSettingsIsNeverWrittenOver) {
    const std::string garbage("furthest 12 shipped\n\x01\x02\x7f binary\n", 31);
    write(garbage);
    readPlayerSettings();
    startKeepingSettings(Presentation{});
    keepProgressIn("shipped");
    level = 3;
    scripted::presentation = Presentation{1, false, true, false};
    scripted::presentationChangePending = true;
    keepPlayerSettings();
    EXPECT_EQ(text(), garbage);
}

// Two copies of the game at once: each write takes the file as the other
// left it, and changes only what this one's player changed.
TEST_F(PlayerSettingsTest, TwoCopiesAtOnceLoseNothingOfEachOther) {
    write("furthest 2 shipped\n");
    readPlayerSettings(); // this copy starts
    startKeepingSettings(Presentation{});
    keepProgressIn("shipped");
    // The other copy, meanwhile, reaches level 12 and turns full screen on.
    write("fullscreen yes\nfurthest 12 shipped\nfurthest 4 /other/set\n");
    level = 4; // this copy reaches level 5
    scripted::presentation = Presentation{1, false, true, false};
    scripted::presentationChangePending = true;
    keepPlayerSettings();
    EXPECT_TRUE(holds("mute yes"));
    EXPECT_TRUE(holds("fullscreen yes")) << "the other copy's choice";
    EXPECT_TRUE(holds("furthest 12 shipped")) << "the furthest of the two";
    EXPECT_TRUE(holds("furthest 4 /other/set"));
}
