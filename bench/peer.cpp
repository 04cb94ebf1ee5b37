// The whole program against a peer: CPU share and peak resident memory in
// steady play, each program run in turn in the same session, alternating,
// with the same silent sound driver. CPU is the process's user + system time
// over a window that starts after the first seconds of start-up.
//
//   sudo apt-get install lbreakouthd     # a mature brick-breaking game from Debian
//   cmake --build build --target peer_bench
//   tests/with_xvfb.sh build/bench/peer_bench [--runs 5] [--seconds 20]
//       brickfall=build/brickfall lbreakouthd=/usr/games/lbreakouthd   (one line)
//
// The first program is compared with each of the others as a ratio.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "process_cpu.h"
#include "scratch_home.h"
#include "stamp_run.h"

namespace {

double peakMiB(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

struct Sample {
    double cpuShare = 0; // of one core, %
    double peak = 0;     // MiB
};

Sample measure(const std::string& command, int warmUpSeconds, int seconds) {
    std::filesystem::path home = std::filesystem::temp_directory_path() /
                                 ("brickfall-peer-home-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    int pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1); // a peer may write its settings there
        useScratchHome(home);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    std::this_thread::sleep_for(std::chrono::seconds(warmUpSeconds));
    double cpuBefore = cpuSeconds(pid);
    long long before = monotonicNanos();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    Sample sample;
    sample.cpuShare = 100.0 * (cpuSeconds(pid) - cpuBefore) / ((monotonicNanos() - before) / 1e9);
    sample.peak = peakMiB(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(home);
    return sample;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5, seconds = 20;
    std::vector<std::pair<std::string, std::string>> programs;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else if (const char* equals = std::strchr(argv[i], '='))
            programs.emplace_back(std::string(argv[i], static_cast<std::size_t>(equals - argv[i])),
                                  equals + 1);
    }
    if (programs.size() < 2) {
        std::fprintf(stderr,
                     "usage: peer_bench [--runs R] [--seconds S] LABEL=COMMAND LABEL=COMMAND...\n");
        return 2;
    }
    std::vector<std::vector<double>> cpu(programs.size()), peak(programs.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t p = 0; p < programs.size(); ++p) {
            Sample sample = measure(programs[p].second, 5, seconds);
            cpu[p].push_back(sample.cpuShare);
            peak[p].push_back(sample.peak);
            std::fprintf(stderr, "run %d %s: %.1f %% CPU, %.1f MiB\n", run + 1,
                         programs[p].first.c_str(), sample.cpuShare, sample.peak);
        }
    std::printf(
        "Medians of %d runs; CPU over %d s after 5 s of start-up, as a share of one core.\n\n",
        runs, seconds);
    std::printf("| program | CPU | peak RSS | CPU ratio, %s to it | memory ratio "
                "|\n|---|---|---|---|---|\n",
                programs[0].first.c_str());
    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("| %s | %.1f %% | %.1f MiB | %.2f | %.2f |\n", programs[p].first.c_str(),
                    median(cpu[p]), median(peak[p]), median(cpu[0]) / median(cpu[p]),
                    median(peak[0]) / median(peak[p]));
    return 0;
}
