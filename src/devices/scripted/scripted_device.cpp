/*
 * A device for tests: it logs calls by name, records drawings and sounds, and answers the game
 * from variables in namespace `scripted`. A test calls reset() first, which passes the device to
 * useDevice and sets those variables to known values, then changes them to steer the game and
 * reads them to see what it did. Buttons and other inputs without a variable here come from the
 * shared input state, which typeText feeds.
 */
#include "devices/scripted/scripted_device.h"

#include <optional>
#include <utility>

#include "platform/device.h"

namespace scripted {

// Nothing here advances it: time stands still until a test changes it.
std::int32_t clock = 0;
int steeringX = 0;
bool pictureKept = true;
std::optional<std::pair<int, int>> releasedAt;
void (*afterPresent)() = nullptr;
bool presentationChangePending = false;
Presentation presentation;
std::vector<DrawCall> draws;
std::vector<SoundPlay> sounds;
std::vector<std::string> calls;
// Counts reads of steeringX; mouseButtonCalls counts those of any button. Neither read goes into
// `calls`.
int mouseXCalls = 0;
int mouseButtonCalls = 0;
int framesPresented = 0;
int framesHeld = 0;
int screenDims = 0;
std::string windowTitle;
int titlesGiven = 0;
Channel nextChannel = 1;

void reset() {
    useDevice(scriptedDevice());
    clock = 100000;
    steeringX = 0;
    resetInputState();
    pictureKept = true;
    releasedAt.reset();
    afterPresent = nullptr;
    presentationChangePending = false;
    presentation = Presentation{};
    draws.clear();
    sounds.clear();
    calls.clear();
    calls.reserve(callLogLimit); // so logging a call never allocates in a frame
    mouseXCalls = 0;
    mouseButtonCalls = 0;
    scripted::framesPresented = 0;
    framesHeld = 0;
    screenDims = 0;
    windowTitle.clear();
    titlesGiven = 0;
    nextChannel = 1;
}

// A backspace goes in as a press and release of key 8, so the key is not left held; any other byte
// is typed as text. "ab\b" gives two textTyped calls, then one press and one release.
void typeText(const std::string& text) {
    for (char byte : text) {
        if (byte == '\b') {
            keyChanged(8, true, {});
            keyChanged(8, false, {});
        } else {
            const char one[] = {byte, '\0'};
            textTyped(one);
        }
    }
}

} // namespace scripted

using namespace scripted;

namespace {

// Names past callLogLimit are dropped, so the vector never outgrows what reset() reserved.
void logCall(const char* name) {
    if (calls.size() < callLogLimit)
        calls.emplace_back(name);
}

void scriptedStart() {
    logCall("startPlatform");
}
void scriptedOpenWindow(int, int, int, int) {
    logCall("openWindow");
}
void scriptedSetWindowTitle(const std::string& title) {
    logCall("setWindowTitle");
    scripted::windowTitle = title;
    ++scripted::titlesGiven;
}
void scriptedHidePointer() {
    logCall("hidePointer");
}
void scriptedShowPointer() {
    logCall("showPointer");
}

void scriptedPrepareDrawing() {
    logCall("prepareDrawing");
}

// `draws` and `screenDims` therefore cover only what came after the latest clear; a test has to
// read them before the next one.
void scriptedClearScreen() {
    draws.clear();
    screenDims = 0;
    logCall("clearScreen");
}

void scriptedDrawImage(const Image* image, float x, float y, int frame) {
    draws.push_back(DrawCall{image, x, y, frame});
}

// The hook runs last, so it sees this frame already counted and can set pictureKept to false for
// the game's next question.
void scriptedPresentFrame() {
    ++scripted::framesPresented;
    scripted::pictureKept = true;
    logCall("presentFrame");
    if (scripted::afterPresent)
        scripted::afterPresent();
}

void scriptedDimScreen() {
    ++screenDims;
    logCall("dimScreen");
}

bool scriptedPictureKept() {
    return scripted::pictureKept;
}

// Counted but not logged, so holding a frame adds nothing to `calls`.
void scriptedHoldFrame() {
    ++framesHeld;
}

void scriptedChoosePresentation(const Presentation& chosen) {
    presentation = chosen;
    logCall("choosePresentation");
}

// Reports a pending change once, then clears the flag. `now` is left untouched when there is none.
bool scriptedPresentationChanged(Presentation& now) {
    if (!presentationChangePending)
        return false;
    presentationChangePending = false;
    now = presentation;
    return true;
}

// Ignores the channel asked for and hands out a new number each time, from 1 after a reset.
Channel scriptedCueSound(Sound*, Channel) {
    logCall("cueSound");
    return nextChannel++;
}

// The sound is recorded before the channel is worked out, so the first play after a reset without
// a channel gets 1000 + 1 = 1001, well away from the first numbers cueSound gives.
Channel scriptedPlaySound(Sound* sound, Channel channel) {
    sounds.push_back(SoundPlay{sound, channel});
    return channel != noChannel ? channel : 1000 + static_cast<Channel>(sounds.size());
}

std::int64_t scriptedReadInput(InputKind kind, int code) {
    switch (kind) {
    case InputKind::clock:
        logCall("clockMillis");
        return scripted::clock;
    case InputKind::steeringX:
        ++mouseXCalls;
        return scripted::steeringX;
    case InputKind::button:
        ++mouseButtonCalls;
        return readInputState(kind, code);
    case InputKind::releaseX: // where the test let go, else where the pointer is
        return scripted::releasedAt ? scripted::releasedAt->first : scripted::cursorX;
    case InputKind::releaseY:
        return scripted::releasedAt ? scripted::releasedAt->second : scripted::cursorY;
    case InputKind::pressX: // a scripted press is where the pointer is
        return scripted::cursorX;
    case InputKind::pressY:
        return scripted::cursorY;
    default: // every other input as every device answers it
        return readInputState(kind, code);
    }
}

// Throws instead of exiting, so a test can catch the end of the program and carry on.
void scriptedEndProgram() {
    throw ProgramEnded{0};
}

} // namespace

const Device& scriptedDevice() {
    static const Device device{
        .start = scriptedStart,
        .openWindow = scriptedOpenWindow,
        .setWindowTitle = scriptedSetWindowTitle,
        .hidePointer = scriptedHidePointer,
        .showPointer = scriptedShowPointer,
        .prepareDrawing = scriptedPrepareDrawing,
        .clearScreen = scriptedClearScreen,
        .drawImage = scriptedDrawImage,
        .presentFrame = scriptedPresentFrame,
        .dimScreen = scriptedDimScreen,
        .pictureKept = scriptedPictureKept,
        .holdFrame = scriptedHoldFrame,
        .cueSound = scriptedCueSound,
        .playSound = scriptedPlaySound,
        .readInput = scriptedReadInput,
        .endProgram = scriptedEndProgram,
        .choosePresentation = scriptedChoosePresentation,
        .presentationChanged = scriptedPresentationChanged,
    };
    return device;
}
