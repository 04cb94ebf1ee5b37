// Start-up, clock and exit of the SDL device.
#include <cstdlib>
#include <unistd.h>
#ifdef _WIN32
#include <timeapi.h>
#endif

#include "platform.h"
#include "sdl_device.h"

namespace {

void shutDownDevice() {
    closeAudioDevice();
    if (SDL_Window* window = deviceWindow())
        SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace

void startPlatform() {
    // SDL would turn SIGINT and SIGTERM into a quit event, which the window
    // ignores; without its handlers Ctrl-C and kill end the program at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (char* base = SDL_GetBasePath()) {
        if (chdir(base) != 0) {
            SDL_free(base);
            throw PlatformError("Cannot enter the program's folder");
        }
        SDL_free(base);
    }
#ifdef _WIN32
    timeBeginPeriod(1);
#endif
    if (SDL_Init(SDL_INIT_TIMER) != 0)
        throw PlatformError(std::string("Cannot start SDL: ") + SDL_GetError());
    std::atexit(shutDownDevice);
    openAudioDevice();
}

std::int32_t clockMillis() { return static_cast<std::int32_t>(SDL_GetTicks()); }

void endProgram() { std::exit(0); }
