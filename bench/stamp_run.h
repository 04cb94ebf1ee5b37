// Running a program under test with the stamping shim, and reading back what
// it stamped: shared by the pacing and start-up benchmarks.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct Stamps {
    std::map<std::string, long long> events; // first stamp of each start-up event, ns
    std::vector<long long> swapEntries;      // every swap after the first three, ns
    std::vector<long long> swapReturns;
    long long launched = 0; // just before exec, ns
    int status = -1;
};

long long monotonicNanos();

// Starts `program` with the shim preloaded, SDL's silent audio driver and an
// empty settings folder, lets it run `millis`, then presses Escape (or kills
// it when `kill` is set) and reads its stamps.
Stamps runStamped(const std::string& program, const std::string& shim, int millis, bool kill);

// The same, with `whileRunning` called with the program's process id in place
// of the wait: it acts on the program (keys, samples) and returns to end it.
// `arguments` follow the program's name on its command line.
Stamps runStamped(const std::string& program, const std::string& shim,
                  const std::function<void(int pid)>& whileRunning, bool kill,
                  const std::vector<std::string>& arguments = {});

// A press and release of one key (an X keysym, e.g. XK_p) through XTest, on
// the display the program under test uses.
void pressKey(unsigned long keySymbol);

// A process keeping one core busy until stopBusyCore.
int startBusyCore();
void stopBusyCore(int pid);

double median(std::vector<double> values);

// A program under test as a benchmark's command line names it:
// "LABEL=PROGRAM [ARGUMENT...]", split at its spaces.
struct ProgramLine {
    std::string label, path;
    std::vector<std::string> arguments;
};
ProgramLine programLineFrom(const char* text); // text holds an '='

// Runs `program` as runStamped does for `millis`, with its arguments.
Stamps runStamped(const ProgramLine& program, const std::string& shim, int millis, bool kill);
