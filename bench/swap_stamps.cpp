// An LD_PRELOAD shim for the benchmarks: stamps, on the monotonic clock, the
// moments the program under test reaches SDL's window, context, audio device,
// gamepad subsystem and every buffer swap, into the file named by
// BRICKFALL_STAMPS.
//
// Start-up events and the first swaps are written at once (the start-up
// benchmark kills the program after its first frames); every swap's entry and
// return are kept in memory and written when the program exits normally.
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

long long nowNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

int stampFile() {
    static int descriptor = [] {
        const char* path = std::getenv("BRICKFALL_STAMPS");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
    }();
    return descriptor;
}

void writeStamp(const char* event, long long nanos) {
    char line[64];
    int length = std::snprintf(line, sizeof line, "%s %lld\n", event, nanos);
    if (stampFile() >= 0 && write(stampFile(), line, static_cast<std::size_t>(length)) < 0)
        return;
}

struct SwapTimes {
    long long entry, exit;
};

struct SwapLog {
    std::vector<SwapTimes> swaps;
    SwapLog() { swaps.reserve(1 << 20); }
    ~SwapLog() {
        for (std::size_t i = 3; i < swaps.size(); ++i) {
            writeStamp("swap-entry", swaps[i].entry);
            writeStamp("swap-return", swaps[i].exit);
        }
    }
} swapLog;

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static auto real =
        next<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
    SDL_Window* window = real(title, x, y, w, h, flags);
    writeStamp("window-created", nowNanos());
    return window;
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    static auto real = next<SDL_GLContext (*)(SDL_Window*)>("SDL_GL_CreateContext");
    SDL_GLContext context = real(window);
    writeStamp("context-created", nowNanos());
    return context;
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                      const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                      int allowed_changes) {
    static auto real =
        next<SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int)>(
            "SDL_OpenAudioDevice");
    SDL_AudioDeviceID id = real(device, iscapture, desired, obtained, allowed_changes);
    writeStamp("audio-opened", nowNanos());
    return id;
}

// The game starts the gamepad subsystem on its own; its start-up is stamped
// at both ends, to tell what it adds to the program's.
int SDL_InitSubSystem(Uint32 flags) {
    static auto real = next<int (*)(Uint32)>("SDL_InitSubSystem");
    bool gamepads = (flags & SDL_INIT_GAMECONTROLLER) != 0;
    if (gamepads)
        writeStamp("gamepads-asked", nowNanos());
    int result = real(flags);
    if (gamepads)
        writeStamp("gamepads-started", nowNanos());
    return result;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto real = next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    long long entry = nowNanos();
    real(window);
    long long exit = nowNanos();
    std::size_t index = swapLog.swaps.size();
    if (index < swapLog.swaps.capacity())
        swapLog.swaps.push_back(SwapTimes{entry, exit});
    if (index < 3) { // the first swaps, for the start-up benchmark
        char name[32];
        std::snprintf(name, sizeof name, "swap%zu-return", index + 1);
        writeStamp(name, exit);
    }
}
}
