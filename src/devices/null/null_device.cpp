// The null device: nothing shown, nothing heard, nobody at the controls.
// A headless replay runs on it, as fast as the machine allows, its every
// input coming from the recording.
#include "platform/device.h"

namespace {

void nullStart() {
    enterProgramFolder(); // the shipped resources, as on the desktop
}
void nullOpenWindow(int, int, int, int) {}
void nullSetWindowTitle(const std::string&) {}
void nothing() {}
void nullDrawImage(const Image*, float, float, int) {}
Channel anyChannel(Sound*, Channel) {
    return noChannel;
}
std::int64_t noInput(InputKind, int) {
    return 0;
}
bool pictureAlwaysKept() {
    return true;
}
void nullChoosePresentation(const Presentation&) {}
bool noChange(Presentation&) {
    return false;
}

} // namespace

const Device& nullDevice() {
    static const Device device{
        .start = nullStart,
        .openWindow = nullOpenWindow,
        .setWindowTitle = nullSetWindowTitle,
        .hidePointer = nothing,
        .showPointer = nothing,
        .prepareDrawing = nothing,
        .clearScreen = nothing,
        .drawImage = nullDrawImage,
        .presentFrame = nothing,
        .dimScreen = nothing,
        .pictureKept = pictureAlwaysKept,
        .holdFrame = nothing,
        .cueSound = anyChannel,
        .playSound = anyChannel,
        .readInput = noInput,
        .endProgram = nothing, // the platform exits with status 0
        .choosePresentation = nullChoosePresentation,
        .presentationChanged = noChange,
    };
    return device;
}
