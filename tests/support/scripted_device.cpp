#include "scripted_device.h"

#include "input_routing.h"

namespace scripted {

std::int32_t clock = 0;
int pointerX = 0;
int pendingClicks = 0;
int pendingEscapes = 0;
std::vector<DrawCall> draws;
std::vector<SoundPlay> sounds;
std::vector<std::string> calls;
int mouseXCalls = 0;
int mouseButtonCalls = 0;
int framesPresented = 0;
Channel nextChannel = 1;

void reset() {
    clock = 100000;
    pointerX = 0;
    pendingClicks = 0;
    pendingEscapes = 0;
    draws.clear();
    sounds.clear();
    calls.clear();
    mouseXCalls = 0;
    mouseButtonCalls = 0;
    scripted::framesPresented = 0;
    nextChannel = 1;
}

} // namespace scripted

using namespace scripted;

void startPlatform() {
    calls.push_back("startPlatform");
}
void openWindow(int, int, int, int, int) {
    calls.push_back("openWindow");
}
void setWindowTitle(const std::string&) {
    calls.push_back("setWindowTitle");
}
void hidePointer() {
    calls.push_back("hidePointer");
}

void prepareDrawing() {
    calls.push_back("prepareDrawing");
}

void clearScreen() {
    draws.clear();
    calls.push_back("clearScreen");
}

void drawImage(const Image* image, float x, float y, int frame) {
    draws.push_back(DrawCall{image, x, y, frame});
}

void presentFrame(int) {
    ++scripted::framesPresented;
    noteFramePresented();
    calls.push_back("presentFrame");
}

int mouseX() {
    ++mouseXCalls;
    return routedMouseX(pointerX);
}

int mouseButtonHit(int button) {
    ++mouseButtonCalls;
    int presses = button == 1 ? pendingClicks : 0;
    if (button == 1)
        pendingClicks = 0;
    return routedButtonHits(button, presses);
}

int keyHit(int key) {
    int presses = key == 27 ? pendingEscapes : 0;
    if (key == 27)
        pendingEscapes = 0;
    return routedKeyHits(key, presses);
}

Channel cueSound(Sound*, Channel) {
    calls.push_back("cueSound");
    return nextChannel++;
}

Channel playSound(Sound* sound, Channel channel) {
    sounds.push_back(SoundPlay{sound, channel});
    return channel != noChannel ? channel : 1000 + static_cast<Channel>(sounds.size());
}

std::int32_t clockMillis() {
    calls.push_back("clockMillis");
    return routedClock(scripted::clock);
}

void endProgram() {
    throw ProgramEnded{0};
}
