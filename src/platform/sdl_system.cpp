// Start-up, clock and exit of the SDL device.
#include <cstdlib>
#include <string>
#include <unistd.h>
#ifdef _WIN32
#include <timeapi.h>
#endif

#include "input_routing.h"
#include "platform.h"
#include "sdl_device.h"

namespace {

// Said in one clear line before SDL (or the sound system) says it less clearly.
bool displayMissing() {
#if defined(__linux__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !(x11 && *x11) && !(wayland && *wayland) && !(driver && *driver);
#else
    return false;
#endif
}

void shutDownDevice() {
    closeAudioDevice();
    if (SDL_Window* window = deviceWindow())
        SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace

// The resources lie beside the program, wherever it was started from.
void enterProgramFolder() {
    if (char* base = SDL_GetBasePath()) {
        if (chdir(base) != 0) {
            SDL_free(base);
            throw PlatformError("Cannot enter the program's folder");
        }
        SDL_free(base);
    }
}

void startPlatform() {
    // SDL would turn SIGINT and SIGTERM into a quit event, which the window
    // ignores; without its handlers Ctrl-C and kill end the program at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (headlessDevice()) {
        enterProgramFolder();
        return; // no display, no sound device: nothing else to start
    }
    if (displayMissing())
        throw PlatformError("No display: brickfall needs a graphical desktop (DISPLAY is not set)");
    enterProgramFolder();
#ifdef _WIN32
    timeBeginPeriod(1);
#endif
    if (SDL_Init(SDL_INIT_TIMER) != 0)
        throw PlatformError(std::string("Cannot start SDL: ") + SDL_GetError());
    std::atexit(shutDownDevice);
    startVideo(); // before the sound device, so a dead display is said first and at once
    openAudioDevice();
}

std::int32_t clockMillis() {
    return routedClock(static_cast<std::int32_t>(SDL_GetTicks()));
}

void recordTo(const std::string& path, const std::string& programVersion) {
    startRecordingTo(path, programVersion);
}

void replayFrom(const std::string& path, bool headless) {
    setHeadless(headless);
    startReplayingFrom(path);
}

std::string finishRecordOrReplay(bool gameEnded) {
    return finishTape(gameEnded);
}

int framesPresented() {
    return framesPresentedSoFar();
}

void endProgram() {
    std::exit(0);
}
