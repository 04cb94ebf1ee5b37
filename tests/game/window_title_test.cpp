// The window's title names the level as players count it, and its name, and
// is given anew only when the level changes; a replay's names its recording
// instead.
#include "game/window_title.h"
#include "game_fixture.h"
#include "lib/printable_text.h"

namespace {

class WindowTitleTest : public GameTest {};

} // namespace

TEST_F(WindowTitleTest, TheLevelIsCountedFromOneOfTheSetAndRetitledOnlyWhenItChanges) {
    startWithLevels({levelText({"1"}), levelText({"1"}), levelText({"1"})});
    titleTheWindow();
    EXPECT_EQ(scripted::windowTitle, "Brickfall \u2014 level 1 of 3: Level0");
    int given = scripted::titlesGiven;
    frame();
    titleTheWindow();
    EXPECT_EQ(scripted::titlesGiven, given) << "the same level: no new title";

    level = 2; // as the frame that cleared two levels leaves it
    titleTheWindow();
    EXPECT_EQ(scripted::windowTitle, "Brickfall \u2014 level 3 of 3: Level2");
    EXPECT_EQ(scripted::titlesGiven, given + 1);
}

TEST_F(WindowTitleTest, AReplayIsTitledByItsRecordingOnceWhateverTheLevel) {
    titleReplayOf("by-hand.bfr");
    startWithLevels({levelText({"1"}), levelText({"1"})});
    titleTheWindow();
    EXPECT_EQ(scripted::windowTitle, "Brickfall \u2014 replay of by-hand.bfr");
    int given = scripted::titlesGiven;
    level = 1;
    titleTheWindow();
    EXPECT_EQ(scripted::titlesGiven, given);
    EXPECT_EQ(scripted::windowTitle, "Brickfall \u2014 replay of by-hand.bfr");
}

// The name comes from the file's, as a designer names the files of a set.
TEST(LevelTitleName, IsTheFilesOwnNameWithoutItsOrderingNumber) {
    struct Case {
        const char* setListName;
        const char* shown;
    };
    const Case cases[] = {
        {"02-pyramid", "Pyramid"},
        {"11-twin-towers", "Twin Towers"},
        {"01_first light", "First Light"},
        {"castle", "Castle"},
        {"Keep", "Keep"},
        {"world/03-cave", "Cave"},
        {"world\\03-cave", "Cave"},
        {"2049", ""},         // nothing but the number
        {"2049ad", "2049ad"}, // a number that is the name
        {"--a--b--", "A B"},
        {"cr\x1b[2Jazy", "Cr\\x1B[2Jazy"}, // a crafted name cannot drive the terminal
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levelTitleName(c.setListName), c.shown) << c.setListName;
    EXPECT_LE(levelTitleName(std::string(100000, 'a')).size(), maxEchoedBytes);
}
