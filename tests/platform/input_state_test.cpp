// The one input state every device fills: what a key, a button, the wheel,
// text typed and a change of focus leave for the game to read, and how
// reading clears it.
#include <gtest/gtest.h>

#include <string>

#include "platform/input_state.h"

namespace {

// The input state is one global that outlives a test, so it is reset on both sides of each: counts
// nobody read, or a key left held, would otherwise show up in the next test.
class InputStateTest : public ::testing::Test {
  protected:
    void SetUp() override { resetInputState(); }
    void TearDown() override { resetInputState(); }

    // The code defaults to 0 for the kinds that have none, such as pause or the cursor.
    static std::int64_t read(InputKind kind, int code = 0) { return readInputState(kind, code); }
    // A press and its release under the same modifiers. The release ends the hold but keeps the
    // press counted, so a tapped key can still be read afterwards.
    static void tap(int key, KeyModifiers modifiers = {}) {
        keyChanged(key, true, modifiers);
        keyChanged(key, false, modifiers);
    }
};

constexpr int space = 0x20, up = 0x26, enter = 0x0D, keyM = 'M', keyP = 'P', keyS = 'S';

} // namespace

TEST_F(InputStateTest, EachKeyCountsItsPressesAndWorksItsControl) {
    tap(space);
    tap(up);
    tap(keyP);
    EXPECT_EQ(read(InputKind::key, space), 1);
    EXPECT_EQ(read(InputKind::key, space), 0) << "a read clears the count";
    // Reading Space's own count above did not take its click: the key and the button it serves as
    // are counted apart, one click from Space and one from Up.
    EXPECT_EQ(read(InputKind::button, leftMouseButton), 2)
        << "Space and Up serve as the left button";
    EXPECT_EQ(read(InputKind::pause), 1);
    // The device answers these itself; the game's counts are not touched.
    EXPECT_EQ(keyChanged(keyM, true, {}), Control::mute);
    // Enter depends on its modifier: with Alt it works full screen, alone it is an ordinary key.
    EXPECT_EQ(keyChanged(enter, true, {.alt = true}), Control::fullScreen);
    EXPECT_EQ(keyChanged(enter, true, {}), Control::none);
    EXPECT_EQ(keyChanged(keyM, false, {}), Control::none) << "a release works nothing";
    // Codes out of range count nothing and read 0, as every device's did.
    EXPECT_EQ(keyChanged(0, true, {}), Control::none);
    // 0 and 300 lie on either side of the valid codes, so both bounds are tried.
    EXPECT_EQ(keyChanged(300, true, {}), Control::none);
    EXPECT_EQ(read(InputKind::key, 300), 0);
    EXPECT_EQ(read(InputKind::button, 9), 0);
}

TEST_F(InputStateTest, AQuickCtrlPressBetweenTwoReadsIsStillHeldOnce) {
    // Ctrl comes only as a modifier of S here, with no key event of its own. The state has to keep
    // it until one read has seen it, while S, whose release did arrive, reads as not held.
    tap(keyS, {.control = true});
    EXPECT_EQ(read(InputKind::keyHeld, keyS), 0) << "S was let go";
    EXPECT_EQ(read(InputKind::keyHeld, virtualKeyControl), 1);
    EXPECT_EQ(read(InputKind::keyHeld, virtualKeyControl), 0);
}

TEST_F(InputStateTest, ButtonsKeepWhereTheyWerePressedAndTheWheelCountsNotches) {
    buttonChanged(1, true, 100, 200);
    // The move must not touch the press position: pressX and pressY stay at 100, 200 while the
    // cursor and the steering go to 300.
    pointerMoved(300, 300, 400); // a drag, read a frame later
    EXPECT_EQ(read(InputKind::buttonHeld, 1), 1);
    EXPECT_EQ(read(InputKind::pressX, 1), 100);
    EXPECT_EQ(read(InputKind::pressY, 1), 200);
    EXPECT_EQ(read(InputKind::cursorX), 300);
    EXPECT_EQ(read(InputKind::steeringX), 300);
    buttonChanged(1, false, 300, 400);
    EXPECT_EQ(read(InputKind::buttonHeld, 1), 0);
    // The press is still counted after the release, and after the reads of held and position
    // above.
    EXPECT_EQ(read(InputKind::button, 1), 1);
    wheelTurnedBy(2);
    wheelTurnedBy(-1);
    // Turns add up with their sign between reads: 2 - 1 = 1.
    EXPECT_EQ(read(InputKind::wheelTurned), 1);
    EXPECT_EQ(read(InputKind::wheelTurned), 0);
}

TEST_F(InputStateTest, LeavingAndComingBackForgetWhatWasPressedAndHeldAndOnlyLeavingCounts) {
    // SetUp runs once for the test, not for each pass, so the loop resets the state itself.
    for (void (*change)() : {playerLeft, playerReturned}) {
        resetInputState();
        keyChanged(keyP, true, {});
        keyChanged(0x25, true, {}); // Left, held: steering
        buttonChanged(1, true, 0, 0);
        wheelTurnedBy(1);
        change();
        // One press of P counts twice, as a pause and as a key, and both have to be forgotten.
        EXPECT_EQ(read(InputKind::pause), 0);
        EXPECT_EQ(read(InputKind::key, keyP), 0);
        EXPECT_EQ(read(InputKind::keyHeld, keyP), 0);
        EXPECT_EQ(read(InputKind::buttonHeld, 1), 0);
        EXPECT_EQ(read(InputKind::button, 1), 0);
        EXPECT_EQ(read(InputKind::wheelTurned), 0);
        EXPECT_EQ(inputState.steering.heldDirection, 0) << "keys let go while away send nothing";
        EXPECT_EQ(read(InputKind::focusLost), change == playerLeft ? 1 : 0);
    }
}

// Keys are counts, with no order among them; text keeps the order it was
// typed in, Backspace among it, and control bytes (a layout's Ctrl+S) never.
TEST_F(InputStateTest, TextIsReadInTheOrderTypedBackspaceAmongItAndAFloodIsCut) {
    // Each read takes one byte, and 0 means no more are waiting, which ends the loop.
    auto readText = [] {
        std::string text;
        for (std::int64_t byte = read(InputKind::typedByte); byte != 0;
             byte = read(InputKind::typedByte))
            text += static_cast<char>(byte);
        return text;
    };
    textTyped("py");
    // Backspace arrives as a key, not as text, yet must land between "py" and "r" in the same
    // stream.
    tap(8); // Backspace
    // 0x13 is the control byte that gets dropped; 0xC3 0xA9 is one accented letter in UTF-8 and
    // passes through as two bytes.
    textTyped("r\x13\xC3\xA9");
    EXPECT_EQ(readText(), "py\br\xC3\xA9");
    EXPECT_EQ(readText(), "") << "a read takes it";

    // All the bytes are alike, so this checks how many are kept, not which end of the flood is
    // cut.
    textTyped(std::string(3 * typedBytesKept, 'x').c_str());
    EXPECT_EQ(readText(), std::string(typedBytesKept, 'x'));
    textTyped("after");
    EXPECT_EQ(readText(), "after") << "room again once read";

    textTyped("lost");
    playerLeft();
    EXPECT_EQ(readText(), "") << "forgotten with the keys when the window loses the player";
}

TEST_F(InputStateTest, APadPulledOutPausesAsALostFocusDoesAndItsStickStopsSteering) {
    padPlugged();
    stickTilted(32767);
    moveSteeringUntil(1'000'000'000, 768);
    // The later time lets the tilt act. Only a position above 0 is asked for, so the steering
    // speed may change without breaking this.
    moveSteeringUntil(1'100'000'000, 768);
    int pushed = static_cast<int>(read(InputKind::steeringX));
    EXPECT_GT(pushed, 0);
    padUnplugged();
    EXPECT_EQ(read(InputKind::focusLost), 1);
    // Far more time passes than during the push, so a tilt still in force would show as a new
    // position.
    moveSteeringUntil(1'500'000'000, 768);
    EXPECT_EQ(read(InputKind::steeringX), pushed) << "a stick pulled out mid-push stops";
    EXPECT_EQ(inputState.padsPlugged, 0);
    padUnplugged(); // a pad the game never counted: never below none
    EXPECT_EQ(inputState.padsPlugged, 0);
}

TEST_F(InputStateTest, APadsYOpensHelpAndBackPausesOrQuitsAsTheGameSays) {
    // Help returns no control for the device to work, because it becomes a press of F1 that the
    // game reads.
    EXPECT_EQ(controlPressed(Control::help), Control::none);
    EXPECT_EQ(read(InputKind::key, virtualKeyF1), 1) << "Y is F1";
    controlPressed(Control::back);
    EXPECT_EQ(read(InputKind::pause), 1) << "in play, Back pauses";
    EXPECT_EQ(read(InputKind::key, virtualKeyEscape), 0);
    // The game sets this flag, and it decides what the next Back counts as: a pause, or Escape.
    inputState.backQuits = true;
    controlPressed(Control::back);
    EXPECT_EQ(read(InputKind::key, virtualKeyEscape), 1) << "paused, it quits";
    // The earlier pause was cleared by its read, so 0 shows that the second Back added none.
    EXPECT_EQ(read(InputKind::pause), 0);
}
