// The scripted device reads presses as the real device does, so a game test
// means on it what it would mean in a window, and its call log stays small
// through runs of hours.
#include "game/frame_loop.h"
#include "game_fixture.h"

namespace {

class ScriptedDeviceTest : public GameTest {};

} // namespace

TEST_F(ScriptedDeviceTest, ScriptedPressesOfAnyCodeAreCountedAndClearedLikeTheDevices) {
    scripted::pendingKeyHits['A'] = 2;
    scripted::pendingKeyHits[quitKey] = 1;
    scripted::pendingButtonHits[3] = 1;
    EXPECT_EQ(keyHit('A'), 2);
    EXPECT_EQ(keyHit('A'), 0) << "a read clears the count";
    EXPECT_EQ(keyHit(quitKey), 1) << "each key counts on its own";
    EXPECT_EQ(mouseButtonHit(leftButton), 0);
    EXPECT_EQ(mouseButtonHit(3), 1);
    EXPECT_EQ(mouseButtonHit(3), 0);
    for (int outside : {-1, 0, 256})
        EXPECT_EQ(keyHit(outside), 0) << outside;
    for (int outside : {-1, 0, 4})
        EXPECT_EQ(mouseButtonHit(outside), 0) << outside;
}

TEST_F(ScriptedDeviceTest, TheCallLogKeepsTheStartUpAndStopsGrowing) {
    startWithLevels({levelText({"1"})});
    for (int i = 0; i < 5000; ++i)
        frame();
    EXPECT_EQ(scripted::calls.size(), scripted::callLogLimit);
    EXPECT_EQ(scripted::calls.front(), "openWindow");

    scripted::calls.clear();
    frame();
    std::vector<std::string> oneFrame = {"clockMillis", "clearScreen", "presentFrame"};
    EXPECT_EQ(scripted::calls, oneFrame) << "a cleared log takes the calls that follow";
}
