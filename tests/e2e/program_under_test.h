// The real brickfall program under the test's X server: started as a child
// process, found by its window, driven with XTest input, watched through
// screenshots of the root window.
#pragma once

#include <X11/Xlib.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Screenshot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB, window client pixels
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// A rectangle of the screen, in screen pixels.
struct ScreenArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// How long a test waits for what it means before it calls it missing: far
// beyond what the program needs, so a busy machine only makes the test slower.
constexpr int showDeadlineMillis = 10000;

// Polls `condition` until it holds, or the deadline passes: false then.
// Tests wait for what they mean this way, never for a fixed time.
bool waitUntil(const std::function<bool()>& condition, int deadlineMillis = showDeadlineMillis);

class ProgramUnderTest {
  public:
    // Starts `program` in `workingFolder` with `arguments`, its audio going to
    // `audioFile` through the disk driver, or to SDL's silent dummy driver when
    // `audioFile` is empty.
    ProgramUnderTest(const std::string& program, const std::string& workingFolder,
                     const std::string& audioFile, const std::vector<std::string>& arguments = {});
    ~ProgramUnderTest();

    // The window found and a whole frame shown in it (see waitForFirstFrame).
    bool waitForWindow(int timeoutMillis);
    // Looks at the window (at the game's usual place) until `check` holds for
    // what it shows; false when it did not by the deadline.
    bool shows(const std::function<bool(const Screenshot&)>& check,
               int deadlineMillis = showDeadlineMillis);
    // The picture once two looks a poll apart see it the same (a paddle let
    // go has stopped, say); the last look when it never held still.
    Screenshot stillPicture(int deadlineMillis = showDeadlineMillis);
    // The window's client area as it is on the screen now, for a 768 x 768
    // window at the game's usual place.
    Screenshot screenshot();
    // Where the window's client area is and how large, as the X server has it:
    // for a window of another size or place (a scale, a full screen).
    ScreenArea clientArea();
    // Any part of the screen as it is now.
    Screenshot screenshotOf(const ScreenArea& area);
    void movePointer(int clientX, int clientY);
    void movePointerOnScreen(int screenX, int screenY);
    void click(int button = 1); // 1 left, 2 middle, 3 right, as X numbers them
    void pressButton(int button, bool down);
    void pressEscape();
    // What a window manager sends for the close box or Alt+F4.
    void sendCloseRequest();
    // As Ctrl-C (SIGINT) or kill (SIGTERM) from a terminal.
    void sendSignal(int signalNumber);
    // The exit status, or -1 if it is still running after the timeout.
    int waitForExit(int timeoutMillis);
    bool running();
    std::string standardError();
    std::string standardOutput();
    int processId() const { return pid; }
    Window windowId() const { return window; } // 0 until waitForWindow finds it

  private:
    Display* display = nullptr;
    Window window = 0;
    int pid = -1;
    int status = -1;
    std::string errorFile;
    std::string outputFile;
};

// The top-level window of the program with process id `pid` (its
// _NET_WM_PID), once the game has titled it "Brickfall..."; 0 until then.
// Matched by process, not title alone, so a window of a program that is
// still closing is never taken for it.
Window gameWindowOf(Display* display, int pid);
// The same, waited for until it shows its first frame; 0 at the timeout.
Window waitForGameWindow(Display* display, int pid, int timeoutMillis);
// A whole frame on the screen: something lit in the window's client area,
// and the same picture in two looks a poll apart (the first frames of the
// game, a replay or the editor hold still). False at the deadline.
bool waitForFirstFrame(Display* display, Window window, int deadlineMillis);

// Any part of the screen as it is now; empty when the area is not all on the screen.
Screenshot screenOf(Display* display, const ScreenArea& area);

// Where a window's client area is and how large, as the X server has it.
ScreenArea clientAreaOf(Display* display, Window window);

// The bytes of a window's text property, such as WM_NAME or _NET_WM_NAME;
// "" when it has none.
std::string textProperty(Display* display, Window window, const char* name);

// The title the game gave its window: WM_NAME, which holds it in UTF-8.
std::string windowTitle(Display* display, Window window);
// The title once it is `expected`, waited for up to the deadline; else the
// last one seen.
std::string waitForTitle(Display* display, Window window, const std::string& expected);

// What the program should run for a case like another working folder.
std::string builtProgram();
std::string builtResources();
void sleepMillis(int millis);
