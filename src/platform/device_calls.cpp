// The window, drawing, sound and exit calls of platform.h, over the device
// in use. Frames are counted here, so a recording is flushed and a replay's
// frames are told the same on every device.
#include <cstdlib>

#include "lib/module_state.h"
#include "platform/device.h"
#include "platform/replay/recording.h"

namespace {

#define DEVICE_CALLS_STATE(X) X(const Device*, device, program, nullptr) /* chosen by useDevice */
BRICKFALL_MODULE_STATE(DEVICE_CALLS_STATE)

} // namespace

void useDevice(const Device& chosen) {
    device = &chosen;
}

const Device& currentDevice() {
    if (!device)
        throw PlatformError("No device chosen before the platform was used");
    return *device;
}

void startPlatform() {
    currentDevice().start();
}

void openWindow(int width, int height, int depth, int hertz, int /*flags: none are used*/) {
    currentDevice().openWindow(width, height, depth, hertz);
}

void setWindowTitle(const std::string& title) {
    currentDevice().setWindowTitle(title);
}

void hidePointer() {
    currentDevice().hidePointer();
}

void showPointer() {
    currentDevice().showPointer();
}

void prepareDrawing() {
    currentDevice().prepareDrawing();
}

void clearScreen() {
    currentDevice().clearScreen();
}

void drawImage(const Image* image, float x, float y, int frame) {
    currentDevice().drawImage(image, x, y, frame);
}

void presentFrame(int /*sync: the pacing is always the device's own*/) {
    noteFramePresented();
    currentDevice().presentFrame();
}

void dimScreen() {
    currentDevice().dimScreen();
}

bool pictureKept() {
    return currentDevice().pictureKept();
}

void holdFrame() {
    noteFramePresented(); // a held frame is a frame: the same count in a replay
    currentDevice().holdFrame();
}

void choosePresentation(const Presentation& presentation) {
    currentDevice().choosePresentation(presentation);
}

bool presentationChanged(Presentation& now) {
    return currentDevice().presentationChanged(now);
}

Channel cueSound(Sound* sound, Channel channel) {
    return currentDevice().cueSound(sound, channel);
}

Channel playSound(Sound* sound, Channel channel) {
    return currentDevice().playSound(sound, channel);
}

void endProgram() {
    currentDevice().endProgram();
    std::exit(0);
}
