// The desktop device: SDL2 and OpenGL. Its start-up and exit, and its table.
#include <clocale>
#include <cstdlib>
#include <string>
#ifdef _WIN32
#include <timeapi.h>
#endif

#include "devices/gl/changed_parts.h"
#include "devices/sdl/sdl_device.h"
#include "platform/device.h"
#include "platform/platform.h"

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

// The window's title is UTF-8 ("Brickfall — level 3 of 30"), and Xlib turns
// it into the window manager's UTF-8 name only under a UTF-8 character type;
// under the plain "C" locale the name is left as it was. Only the character
// type changes: numbers are printed as before.
void useUtf8Characters() {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "");
}

void startDesktop() {
    // SDL would turn SIGINT and SIGTERM into a quit event, which the window
    // ignores; without its handlers Ctrl-C and kill end the program at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (displayMissing())
        throw PlatformError("No display: brickfall needs a graphical desktop (DISPLAY is not set)");
    // The window's class (X11) and app ID (Wayland) are the desktop entry's
    // ID, so a dock groups the window with its launcher and shows its icon.
    setenv("SDL_VIDEO_X11_WMCLASS", BRICKFALL_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", BRICKFALL_APP_ID, 0);
    enterProgramFolder();
    useUtf8Characters();
#ifdef _WIN32
    timeBeginPeriod(1);
#endif
    if (SDL_Init(SDL_INIT_TIMER) != 0)
        throw PlatformError(std::string("Cannot start SDL: ") + SDL_GetError());
    static bool shutDownAtExit = false; // once, however many runs start in the process
    if (!shutDownAtExit)
        std::atexit(shutDownDevice);
    shutDownAtExit = true;
    startVideo(); // before the sound device, so a dead display is said first and at once
    openAudioDevice();
    startGamepads();
}

void exitAtOnce() {
    std::exit(0); // the exit handlers close the window and stop the sound
}

} // namespace

const Device& desktopDevice() {
    static const Device device{
        .start = startDesktop,
        .openWindow = openDesktopWindow,
        .setWindowTitle = setDesktopWindowTitle,
        .hidePointer = hideDesktopPointer,
        .showPointer = showDesktopPointer,
        .prepareDrawing = prepareDesktopDrawing,
        .clearScreen = beginChangedFrame,
        .drawImage = noteImage,
        .presentFrame = presentDesktopFrame,
        .dimScreen = noteDimming,
        .pictureKept = desktopPictureKept,
        .holdFrame = holdDesktopFrame,
        .cueSound = cueDesktopSound,
        .playSound = playDesktopSound,
        .readInput = readDesktopInput,
        .endProgram = exitAtOnce,
        .choosePresentation = chooseDesktopPresentation,
        .presentationChanged = desktopPresentationChanged,
    };
    return device;
}
