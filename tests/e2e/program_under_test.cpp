#include "program_under_test.h"

#include "launch.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int clientLeft = 32; // where the game puts its client area on the desktop
constexpr int clientTop = 32;

// A window can vanish between listing it and asking its name (the previous
// program's, closing); Xlib's default handler would end the test for that.
int ignoreVanishedWindows(Display*, XErrorEvent*) {
    return 0;
}

Window findByName(Display* display, Window parent, const char* name) {
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) != 0 && title) {
            if (std::string(title) == name)
                found = children[i];
            XFree(title);
        }
        if (!found)
            found = findByName(display, children[i], name);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

std::string builtProgram() {
    return BRICKFALL_PROGRAM;
}
std::string builtResources() {
    return (std::filesystem::path(BRICKFALL_PROGRAM).parent_path() / "resources").string();
}
void sleepMillis(int millis) {
    std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

ProgramUnderTest::ProgramUnderTest(const std::string& program, const std::string& workingFolder,
                                   const std::string& audioFile,
                                   const std::vector<std::string>& arguments) {
    display = XOpenDisplay(nullptr);
    if (!display)
        throw std::runtime_error("no X display for the test");
    XSetErrorHandler(ignoreVanishedWindows);
    static int started = 0;
    errorFile =
        (std::filesystem::temp_directory_path() /
         ("brickfall-e2e-stderr-" + std::to_string(getpid()) + "-" + std::to_string(++started)))
            .string();
    pid = fork();
    if (pid == 0) {
        if (chdir(workingFolder.c_str()) != 0)
            _exit(120);
        int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, 0);
        useScratchHome();
        if (audioFile.empty()) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        } else {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
        }
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(121);
    }
}

ProgramUnderTest::~ProgramUnderTest() {
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (display)
        XCloseDisplay(display);
    std::filesystem::remove(errorFile);
}

bool ProgramUnderTest::waitForWindow(int timeoutMillis) {
    for (int waited = 0; waited < timeoutMillis; waited += 50) {
        window = findByName(display, DefaultRootWindow(display), "Brickfall");
        if (window) {
            sleepMillis(300); // let it map and draw its first frames
            return true;
        }
        if (!running())
            return false;
        sleepMillis(50);
    }
    return false;
}

Screenshot ProgramUnderTest::screenshot() {
    return screenshotOf({clientLeft, clientTop, 768, 768});
}

ScreenArea ProgramUnderTest::clientArea() {
    XWindowAttributes attributes{};
    if (!window || !XGetWindowAttributes(display, window, &attributes))
        return {};
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

Screenshot ProgramUnderTest::screenshotOf(const ScreenArea& area) {
    // Through X a GL window reads back black; the root window shows what is on screen.
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.left, area.top,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("the screen area is not on the screen");
    Screenshot shot;
    shot.width = area.width;
    shot.height = area.height;
    shot.rgb.resize(static_cast<std::size_t>(area.width) * area.height);
    // The usual 24-bit screen holds each pixel as a little-endian 0x00RRGGBB word:
    // read straight from the image, far faster than a call to XGetPixel per pixel.
    bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                  image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                  image->blue_mask == 0xFF;
    for (int y = 0; y < area.height; ++y) {
        std::uint32_t* row = &shot.rgb[static_cast<std::size_t>(y) * area.width];
        const char* source = image->data + static_cast<std::size_t>(y) * image->bytes_per_line;
        for (int x = 0; x < area.width; ++x) {
            if (direct) {
                const auto* bytes = reinterpret_cast<const unsigned char*>(source + x * 4);
                row[x] = std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[1]) << 8 | bytes[0];
            } else {
                row[x] = XGetPixel(image, x, y) & 0xFFFFFF;
            }
        }
    }
    XDestroyImage(image);
    return shot;
}

void ProgramUnderTest::movePointer(int clientX, int clientY) {
    movePointerOnScreen(clientLeft + clientX, clientTop + clientY);
}

void ProgramUnderTest::movePointerOnScreen(int screenX, int screenY) {
    XTestFakeMotionEvent(display, DefaultScreen(display), screenX, screenY, 0);
    XFlush(display);
}

void ProgramUnderTest::click(int button) {
    pressButton(button, true);
    pressButton(button, false);
}

void ProgramUnderTest::pressButton(int button, bool down) {
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), down ? True : False, 0);
    XFlush(display);
}

void ProgramUnderTest::pressEscape() {
    KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeKeyEvent(display, escape, True, 0);
    XTestFakeKeyEvent(display, escape, False, 0);
    XFlush(display);
}

void ProgramUnderTest::sendCloseRequest() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void ProgramUnderTest::sendSignal(int signalNumber) {
    kill(pid, signalNumber);
}

bool ProgramUnderTest::running() {
    if (status != -1)
        return false;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) {
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return false;
    }
    return true;
}

int ProgramUnderTest::waitForExit(int timeoutMillis) {
    for (int waited = 0; waited <= timeoutMillis; waited += 20) {
        if (!running())
            return status;
        sleepMillis(20);
    }
    return -1;
}

std::string ProgramUnderTest::standardError() {
    std::ifstream in(errorFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
