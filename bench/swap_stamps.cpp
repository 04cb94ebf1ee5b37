// An LD_PRELOAD shim for the benchmarks: stamps, on the monotonic clock, the
// moments the program under test reaches SDL's window, context, audio device,
// gamepad subsystem and every frame shown, into the file named by
// BRICKFALL_STAMPS. A frame is shown by a buffer swap, or, where the game
// copies only a frame's changed part to the window, by
// glXCopySubBufferMESA: the game finds that one through
// glXGetProcAddressARB, so the shim hands it a stamping copy there.
//
// Between the window and the first game frame it also stamps where the time
// goes: the end of the last PNG decode (libpng's read struct freed, on
// whichever thread decodes), the first and last texture upload, the first quad drawn and
// flushed (which on a software renderer builds the driver's shader for it),
// and the first glFinish after an upload (the end of drawing's preparation).
//
// Start-up events and the first swaps are written at once (the start-up
// benchmark kills the program after its first frames); every swap's entry and
// return are kept in memory and written when the program exits normally.
#include <GL/glx.h>
#include <SDL.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <png.h>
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

// The first call of a kind is stamped at once; "last" stamps are kept and
// the latest written when the program asks for its first frame's present
// (the start-up benchmark kills the program soon after).
bool textureUploaded = false;
bool quadFlushed = false;
bool preparationFinished = false;
std::atomic<long long> lastPngDecoded{0}; // set on whichever thread decodes
long long lastTextureUploaded = 0;

void stampOnce(bool& done, const char* event) {
    if (!done) {
        done = true;
        writeStamp(event, nowNanos());
    }
}

void logShownFrame(long long entry, long long exit) {
    std::size_t index = swapLog.swaps.size();
    if (index == 2) { // the first game frame: what came before it is done
        writeStamp("png-last-decoded", lastPngDecoded.load());
        writeStamp("texture-last-uploaded", lastTextureUploaded);
    }
    if (index < swapLog.swaps.capacity())
        swapLog.swaps.push_back(SwapTimes{entry, exit});
    if (index < 3) { // the first frames shown, for the start-up benchmark
        char name[32];
        std::snprintf(name, sizeof name, "swap%zu-return", index + 1);
        writeStamp(name, exit);
    }
}

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
CopySubBuffer realCopySubBuffer = nullptr;

void stampedCopySubBuffer(Display* display, GLXDrawable drawable, int x, int y, int width,
                          int height) {
    long long entry = nowNanos();
    realCopySubBuffer(display, drawable, x, y, width, height);
    logShownFrame(entry, nowNanos());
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

// The game starts SDL's video, sound and gamepad subsystems on their own;
// each start is stamped at both ends, to tell what it adds to the program's.
int SDL_InitSubSystem(Uint32 flags) {
    static auto real = next<int (*)(Uint32)>("SDL_InitSubSystem");
    const char* name = (flags & SDL_INIT_GAMECONTROLLER) ? "gamepads"
                       : (flags & SDL_INIT_AUDIO)        ? "audio"
                       : (flags & SDL_INIT_VIDEO)        ? "video"
                                                         : nullptr;
    char event[32];
    if (name) {
        std::snprintf(event, sizeof event, "%s-asked", name);
        writeStamp(event, nowNanos());
    }
    int result = real(flags);
    if (name) {
        std::snprintf(event, sizeof event, "%s-started", name);
        writeStamp(event, nowNanos());
    }
    return result;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto real = next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    long long entry = nowNanos();
    real(window);
    logShownFrame(entry, nowNanos());
}

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name) {
    static auto real = next<__GLXextFuncPtr (*)(const GLubyte*)>("glXGetProcAddressARB");
    __GLXextFuncPtr found = real(name);
    if (found && std::strcmp(reinterpret_cast<const char*>(name), "glXCopySubBufferMESA") == 0) {
        realCopySubBuffer = reinterpret_cast<CopySubBuffer>(found);
        return reinterpret_cast<__GLXextFuncPtr>(stampedCopySubBuffer);
    }
    return found;
}

void png_destroy_read_struct(png_structpp png, png_infopp info, png_infopp endInfo) {
    static auto real =
        next<void (*)(png_structpp, png_infopp, png_infopp)>("png_destroy_read_struct");
    real(png, info, endInfo);
    lastPngDecoded = nowNanos();
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    static auto real =
        next<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>(
            "glTexImage2D");
    if (swapLog.swaps.size() >= 2)
        stampOnce(textureUploaded, "texture-first-upload");
    real(target, level, internalFormat, width, height, border, format, type, pixels);
    lastTextureUploaded = nowNanos();
}

void glFlush() {
    static auto real = next<void (*)()>("glFlush");
    real();
    if (textureUploaded)
        stampOnce(quadFlushed, "first-quad-flushed");
}

void glFinish() {
    static auto real = next<void (*)()>("glFinish");
    real();
    if (textureUploaded)
        stampOnce(preparationFinished, "preparation-finished");
}
}
