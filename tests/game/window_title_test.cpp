// The window's title names the level as players count it, and is given anew
// only when the level changes; a replay's names its recording instead.
#include "game/window_title.h"
#include "game_fixture.h"

namespace {

class WindowTitleTest : public GameTest {};

} // namespace

TEST_F(WindowTitleTest, TheLevelIsCountedFromOneOfTheSetAndRetitledOnlyWhenItChanges) {
    startWithLevels({levelText({"1"}), levelText({"1"}), levelText({"1"})});
    titleTheWindow();
    EXPECT_EQ(scripted::windowTitle, "Brickfall \u2014 level 1 of 3");
    int given = scripted::titlesGiven;
    frame();
    titleTheWindow();
    EXPECT_EQ(scripted::titlesGiven, given) << "the same level: no new title";

    level = 2; // as the frame that cleared two levels leaves it
    titleTheWindow();
    EXPECT_EQ(scripted::windowTitle, "Brickfall \u2014 level 3 of 3");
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
