/*
 * Runs a program in a child process with a stamping library preloaded, ends it, and gathers what
 * it stamped. The child learns the name of a temporary file from its environment; the parent reads
 * that file only after the child has been waited for, then removes it along with the scratch home.
 * The shorter runStamped forms all end in the one taking a callback. Key presses, a busy core and
 * a median serve the measurements around such runs.
 */
#include "stamp_run.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "scratch_home.h"

long long monotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void pressKey(unsigned long keySymbol) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    KeyCode key = XKeysymToKeycode(display, keySymbol);
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    XFlush(display);
    XCloseDisplay(display);
}

namespace {

// Polls every 10 ms and returns the exit code, or 128 plus the signal number, so a SIGKILL reads
// as 137. A program that outlasts the limit is killed and reaped, and gives -1.
int waitWithin(int pid, int millis) {
    for (int waited = 0; waited < millis; waited += 10) {
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid)
            return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

} // namespace

Stamps runStamped(const std::string& program, const std::string& shim,
                  const std::function<void(int pid)>& whileRunning, bool kill,
                  const std::vector<std::string>& arguments) {
    char pattern[] = "/tmp/brickfall-stamps-XXXXXX";
    int descriptor = mkstemp(pattern);
    // Only the name is needed from here on: the shim opens the file itself.
    close(descriptor);
    std::filesystem::path home = freshScratchHome("stamped");
    Stamps stamps;
    // Taken before fork, so times counted from it include the fork.
    stamps.launched = monotonicNanos();
    int pid = fork();
    if (pid == 0) {
        // Set in the child alone, so the benchmark's own environment stays as it was.
        setenv("LD_PRELOAD", shim.c_str(), 1);
        setenv("BRICKFALL_STAMPS", pattern, 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useScratchHome(home);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> line{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            line.push_back(const_cast<char*>(argument.c_str()));
        line.push_back(nullptr);
        execv(program.c_str(), line.data());
        // Reached only when execv fails; 121 then comes back as the status.
        _exit(121);
    }
    whileRunning(pid);
    if (kill) {
        ::kill(pid, SIGKILL);
        stamps.status = waitWithin(pid, 2000);
    } else {
        // If no display opens, no key is sent, and a program still running is killed after 5 s
        // with status -1.
        pressKey(XK_Escape);
        stamps.status = waitWithin(pid, 5000);
    }
    std::ifstream in(pattern);
    std::string event;
    long long nanos = 0;
    while (in >> event >> nanos) {
        if (event == "swap-entry")
            stamps.swapEntries.push_back(nanos);
        else if (event == "swap-return")
            stamps.swapReturns.push_back(nanos);
        else
            stamps.events.emplace(event, nanos);
    }
    std::remove(pattern);
    std::filesystem::remove_all(home);
    return stamps;
}

Stamps runStamped(const std::string& program, const std::string& shim, int millis, bool kill) {
    // The path is passed whole, so spaces in it don't split it.
    return runStamped(ProgramLine{program, program, {}}, shim, millis, kill);
}

ProgramLine programLineFrom(const char* text) {
    // Only the first '=' divides: "A=run --x=1" gives label A, path run and argument --x=1.
    const char* equals = std::strchr(text, '=');
    ProgramLine program{std::string(text, static_cast<std::size_t>(equals - text)), "", {}};
    std::istringstream words(equals + 1);
    words >> program.path;
    for (std::string word; words >> word;)
        program.arguments.push_back(word);
    return program;
}

Stamps runStamped(const ProgramLine& program, const std::string& shim, int millis, bool kill) {
    return runStamped(
        program.path, shim,
        // The run's length: what the benchmark measures is what the program does in it.
        [millis](int) { std::this_thread::sleep_for(std::chrono::milliseconds(millis)); }, kill,
        program.arguments);
}

int startBusyCore() {
    int pid = fork();
    if (pid == 0) {
        // Volatile keeps the compiler from dropping the endless loop's work.
        volatile unsigned long spin = 0;
        for (;;)
            spin = spin + 1;
    }
    return pid;
}

void stopBusyCore(int pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    // An even count averages the middle two: 1, 2, 4, 9 gives 3.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
