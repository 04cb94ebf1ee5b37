/*
 * Runs the game as a child process and handles it from outside, as a player at a desktop would:
 * input goes in through XTest, pictures are read off the root window, and output is collected in
 * temporary files. The constructor forks and returns without waiting; waitForWindow then finds the
 * window that clientArea and sendCloseRequest rely on. Waiting is done by polling in waitUntil
 * against a deadline. The exit status can be collected from the system only once, so running()
 * keeps it for waitForExit and the destructor.
 */
#include "program_under_test.h"

#include "launch.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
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
    // Xlib ignores this value. The request that failed still tells its caller, as XQueryTree does
    // by returning zero.
    return 0;
}

// The pid the window's owner gave it (_NET_WM_PID), or -1.
long processOf(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands over format 32 data as an array of C longs, even where a long has 64 bits, hence
    // the cast to long and not to a 32-bit type.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = *reinterpret_cast<const long*>(data);
    // Data can be allocated even when the property has the wrong format or count, so it is freed
    // whatever the outcome above.
    if (data)
        XFree(data);
    return pid;
}

// Under `parent`, at any depth: a window manager that frames windows puts
// the game's a level down.
Window findGameWindow(Display* display, Window parent, int pid) {
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // A window that vanished since it was listed counts as having no game window under it, and the
    // search goes on with its siblings.
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        // Both must match, since a process can own windows other than its main one. The title is
        // compared from its first character: "Brickfall editor" matches, "My Brickfall" does not.
        if (processOf(display, children[i]) == pid &&
            windowTitle(display, children[i]).rfind("Brickfall", 0) == 0)
            found = children[i];
        else
            found = findGameWindow(display, children[i], pid);
    }
    if (children)
        XFree(children);
    return found;
}

// What is left of a deadline, for the next wait that shares it.
int millisUntil(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // A deadline already past gives 0, with which waitUntil still checks its condition once.
    return static_cast<int>(std::max<long>(left.count(), 0));
}

// The part of the area that lies on the screen: a window larger than the
// screen shows only that.
ScreenArea onTheScreen(Display* display, ScreenArea area) {
    int screenWidth = DisplayWidth(display, DefaultScreen(display));
    int screenHeight = DisplayHeight(display, DefaultScreen(display));
    // The right and bottom edges are taken before left and top are clamped, or they would shift
    // with them. An area of 1536 x 1536 at (32, 32) on a 1280 x 1024 screen becomes 1248 x 992;
    // one wholly off the screen gets a width or height of 0.
    int right = std::min(area.left + area.width, screenWidth);
    int bottom = std::min(area.top + area.height, screenHeight);
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.width = std::max(right - area.left, 0);
    area.height = std::max(bottom - area.top, 0);
    return area;
}

} // namespace

Window gameWindowOf(Display* display, int pid) {
    // The handler holds for the whole process. It is set here too because a caller may bring its
    // own display without having made a ProgramUnderTest.
    XSetErrorHandler(ignoreVanishedWindows);
    return findGameWindow(display, DefaultRootWindow(display), pid);
}

Window waitForGameWindow(Display* display, int pid, int timeoutMillis) {
    // Both waits share one deadline: if the window takes 3000 of 10000 ms to appear, its first
    // frame has the remaining 7000.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    Window window = 0;
    if (!waitUntil([&] { return (window = gameWindowOf(display, pid)) != 0; }, timeoutMillis))
        return 0;
    return waitForFirstFrame(display, window, millisUntil(deadline)) ? window : 0;
}

// True once two polls in a row see the same picture and it is not all black. The first poll cannot
// succeed, as there is no earlier picture to match.
bool waitForFirstFrame(Display* display, Window window, int deadlineMillis) {
    Screenshot previous;
    return waitUntil(
        [&] {
            // The area is asked for at each poll, since the window may still be moved or resized
            // while it is being mapped.
            Screenshot now = screenOf(display, onTheScreen(display, clientAreaOf(display, window)));
            bool lit = std::any_of(now.rgb.begin(), now.rgb.end(),
                                   [](std::uint32_t pixel) { return pixel != 0; });
            // The width is compared as well because the pixel list alone does not tell a wide
            // picture from a tall one with as many pixels.
            bool still = lit && now.width == previous.width && now.rgb == previous.rgb;
            previous = std::move(now);
            return still;
        },
        deadlineMillis);
}

bool waitUntil(const std::function<bool()>& condition, int deadlineMillis) {
    constexpr int pollMillis = 20;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMillis);
    // The condition comes before the deadline, so it is tried at least once, and once more after
    // the last sleep. With a deadline of 50 ms and a quick condition the tries fall at about 0,
    // 20, 40 and 60 ms.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        sleepMillis(pollMillis); // the poll's interval, not a wait for the program
    }
    return true;
}

ScreenArea clientAreaOf(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!window || !XGetWindowAttributes(display, window, &attributes))
        return {};
    int left = 0, top = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which is the frame when a window
    // manager adds one; translating the window's origin gives its place on the screen.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

std::string textProperty(Display* display, Window window, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length is counted in 32-bit units, so up to 4096 bytes are read. Any type is accepted,
    // as titles may be stored as STRING or UTF8_STRING; format 8 makes count a number of bytes.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

std::string windowTitle(Display* display, Window window) {
    return textProperty(display, window, "WM_NAME");
}

// Returns the last title seen even when the wait fails, so that a test comparing it shows what the
// title really was.
std::string waitForTitle(Display* display, Window window, const std::string& expected) {
    std::string title;
    waitUntil([&] { return (title = windowTitle(display, window)) == expected; });
    return title;
}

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
    // With the process id this gives each program its own files: the second one started by process
    // 4711 writes to "brickfall-e2e-stderr-4711-2".
    static int started = 0;
    errorFile =
        (std::filesystem::temp_directory_path() /
         ("brickfall-e2e-stderr-" + std::to_string(getpid()) + "-" + std::to_string(++started)))
            .string();
    outputFile = errorFile + "-stdout";
    pid = fork();
    // The child must leave this block through execv or _exit; returning would run a second copy of
    // the tests. _exit also skips the exit handlers and unflushed streams inherited from the test
    // process.
    if (pid == 0) {
        if (chdir(workingFolder.c_str()) != 0)
            _exit(120);
        int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        // An empty standard input: a read ends at once instead of waiting on the terminal.
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, 0);
        useScratchHome();
        // SDL's dummy driver needs no sound device, while its disk driver writes the raw samples
        // to the named file. The last argument of setenv replaces a value inherited from the
        // environment.
        if (audioFile.empty()) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        } else {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
        }
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. The number differs from the 120 for a failed chdir, so
        // waitForExit tells the two apart.
        _exit(121);
    }
}

ProgramUnderTest::~ProgramUnderTest() {
    // A program still running is killed and then waited for, so that no zombie process is left and
    // nothing writes to the files removed below.
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (display)
        XCloseDisplay(display);
    std::filesystem::remove(errorFile);
    std::filesystem::remove(outputFile);
}

bool ProgramUnderTest::waitForWindow(int timeoutMillis) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    // A program that ended without a window is not waited for to the deadline.
    if (!waitUntil([&] { return (window = gameWindowOf(display, pid)) != 0 || !running(); },
                   timeoutMillis) ||
        !window)
        return false;
    // The first frame gets only what is left of the caller's timeout after the search for the
    // window.
    return waitForFirstFrame(display, window, millisUntil(deadline));
}

bool ProgramUnderTest::shows(const std::function<bool(const Screenshot&)>& check,
                             int deadlineMillis) {
    // Each poll takes a fresh shot and the first one to pass ends the wait. That shot is not kept,
    // so a caller's next screenshot() is a later picture.
    return waitUntil([&] { return check(screenshot()); }, deadlineMillis);
}

Screenshot ProgramUnderTest::stillPicture(int deadlineMillis) {
    Screenshot previous, now;
    // Needs at least two shots, as the first is compared with an empty one. Unlike
    // waitForFirstFrame it accepts a black picture, and at the deadline it returns the latest shot
    // even if the picture still moves.
    waitUntil(
        [&] {
            previous = std::move(now);
            now = screenshot();
            return now.rgb == previous.rgb;
        },
        deadlineMillis);
    return now;
}

Screenshot ProgramUnderTest::screenshot() {
    // A fixed place on the screen, not the window's own: columns and rows 32 to 799.
    return screenshotOf({clientLeft, clientTop, 768, 768});
}

ScreenArea ProgramUnderTest::clientArea() {
    return clientAreaOf(display, window);
}

Screenshot ProgramUnderTest::screenshotOf(const ScreenArea& area) {
    Screenshot shot = screenOf(display, area);
    if (shot.rgb.empty())
        throw std::runtime_error("the screen area is not on the screen");
    return shot;
}

Screenshot screenOf(Display* display, const ScreenArea& area) {
    // Through X a GL window reads back black; the root window shows what is on screen.
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.left, area.top,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    // XGetImage fails for an area that reaches past the screen. The result is null rather than the
    // end of the test only because the constructor and gameWindowOf replaced Xlib's error handler.
    if (!image)
        return {};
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
        // Rows may be padded, so each one's start comes from bytes_per_line and not from the
        // width.
        const char* source = image->data + static_cast<std::size_t>(y) * image->bytes_per_line;
        for (int x = 0; x < area.width; ++x) {
            if (direct) {
                const auto* bytes = reinterpret_cast<const unsigned char*>(source + x * 4);
                // The bytes 0x10, 0x20, 0x30 lie in memory as blue, green, red and become
                // 0x302010.
                row[x] = std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[1]) << 8 | bytes[0];
            } else {
                // The mask drops whatever the server keeps above the 24 colour bits, so that
                // pixels compare equal by colour alone.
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
    // Xlib buffers requests. Without the flush the event could stay in this process while the test
    // waits for its effect.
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
    // XTest takes key codes, which depend on the server's keyboard mapping. The event names no
    // window: the server sends it wherever the keyboard focus is, as for a real key.
    KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeKeyEvent(display, escape, True, 0);
    XTestFakeKeyEvent(display, escape, False, 0);
    XFlush(display);
}

// Sends the message a window manager sends when its close button is clicked. The program receives
// it as an event and ends by its own code, unlike with a signal.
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
    // Once waitpid has collected the child, a second call would fail and look like a program still
    // running, so the kept status is asked first.
    if (status != -1)
        return false;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) {
        // A program ended by a signal gets 128 plus its number, as in a shell: SIGKILL, 9, gives
        // 137. Neither form can be -1, which stands for not ended yet.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return false;
    }
    return true;
}

int ProgramUnderTest::waitForExit(int timeoutMillis) {
    // A timeout gives -1 and leaves the program running.
    return waitUntil([&] { return !running(); }, timeoutMillis) ? status : -1;
}

std::string ProgramUnderTest::standardError() {
    // Read anew at each call, so it can be asked for while the program runs. If the child has not
    // created the file yet, the text is empty.
    std::ifstream in(errorFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ProgramUnderTest::standardOutput() {
    // Streams that go to a file are commonly written in blocks, so the text may be complete only
    // after the program has ended.
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
