// Real-window soak: the sanitizer-built brickfall under X, played for minutes by
// a random player through real X input, its resident memory sampled, and its
// standard error searched for sanitizer reports.
//
// The ten-minute run, from the repository's top folder (the cmake command is
// one line, configured once):
//   cmake -S . -B build-wsoak -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRICKFALL_SANITIZE=ON
//         -DBRICKFALL_TESTS=ON
//   ninja -C build-wsoak -j2 brickfall window_soak
//   tests/with_xvfb.sh build-wsoak/tests/window_soak/window_soak --seconds 600
// --seed N repeats a run's random choices (the game's timing still varies);
// --verbose prints progress every 10 s and the player's last steps before
// each lost ball.
//
// Exit status 0 when the game ran to the end, left with status 0 on Escape,
// wrote no sanitizer report, and its resident memory grew by at most 8 MiB
// (--rss-margin-mib) from the sample at 60 s (at half time in runs shorter
// than two minutes) to the end; 1 otherwise; 2 for a usage error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "ball_finder.h"
#include "decoy_window.h"
#include "process_memory.h"
#include "program_under_test.h"
#include "soak_player.h"
#include "soak_report.h"

namespace {

struct Options {
    double seconds = 600;
    std::string program = BRICKFALL_PROGRAM;
    std::string suppressions = WINDOW_SOAK_SUPPRESSIONS;
    std::string preload = WINDOW_SOAK_PRELOAD; // the sanitizer runtime, then the no-dlclose shim
    std::string audioFile = "/dev/null"; // the disk driver, so the real mixer runs, into nothing
    double rssMarginMib = 8;
    double exitWaitSeconds = 60; // after Escape: the leak check at exit takes a while
    unsigned seed = std::random_device{}();
    bool verbose = false;
};

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "window_soak: %s\nusage: window_soak [--seconds N] [--program PATH] [--seed N] "
                 "[--rss-margin-mib M] [--suppressions FILE] [--audio-file FILE] [--exit-wait N] "
                 "[--verbose]\n",
                 why);
    std::exit(2);
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (i + 1 >= argc)
            usage(("missing value after " + name).c_str());
        std::string value = argv[++i];
        try {
            if (name == "--seconds")
                options.seconds = std::stod(value);
            else if (name == "--program")
                options.program = value;
            else if (name == "--seed")
                options.seed = static_cast<unsigned>(std::stoul(value));
            else if (name == "--rss-margin-mib")
                options.rssMarginMib = std::stod(value);
            else if (name == "--suppressions")
                options.suppressions = value;
            else if (name == "--exit-wait")
                options.exitWaitSeconds = std::stod(value);
            else if (name == "--audio-file")
                options.audioFile = value;
            else
                usage(("unknown option " + name).c_str());
        } catch (const std::logic_error&) {
            usage(("bad value for " + name).c_str());
        }
    }
    if (options.seconds <= 0)
        usage("--seconds must be above 0");
    return options;
}

// The child inherits these: leaks inside the graphics stack are suppressed by
// file, and undefined behaviour stops the program with its stack. AddressSanitizer
// keeps freed memory in a quarantine to catch uses after free; at its default
// 256 MiB the quarantine fills for minutes and swamps the resident figure, so
// it is held to 16 MiB, several seconds of this program's frees. Options
// already in the environment follow ours, so a run can add to or override them.
void setSanitizerOptions(const Options& options) {
    auto set = [](const char* variable, std::string ours) {
        if (const char* already = std::getenv(variable); already && *already)
            ours += std::string(":") + already;
        setenv(variable, ours.c_str(), 1);
    };
    set("ASAN_OPTIONS", "detect_leaks=1:quarantine_size_mb=16:check_initialization_order=1:"
                        "strict_init_order=1");
    set("LSAN_OPTIONS", "suppressions=" + options.suppressions + ":print_suppressions=0");
    set("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1");
    // Mesa's driver stays mapped to the end: see keep_libraries_loaded.cpp.
    if (!options.preload.empty())
        setenv("LD_PRELOAD", options.preload.c_str(), 1);
}

double mib(long kib) {
    return static_cast<double>(kib) / 1024;
}

struct MemorySamples {
    double baselineAt = 60; // seconds; half the run when the run is shorter than two minutes
    long baseline = -1;     // KiB
    long last = -1;
    long most = -1;

    void take(int pid, double now) {
        long kib = residentKib(pid);
        if (kib < 0)
            return;
        if (baseline < 0 && now >= baselineAt)
            baseline = kib;
        last = kib;
        most = std::max(most, kib);
    }
};

void printProgress(double now, const MemorySamples& memory, const SoakPlayer& player) {
    std::printf("  %4.0f s: RSS %.1f MiB, balls seen %d, spare lives shown %d, lives lost %ld, "
                "levels started %ld, %ld screenshots\n",
                now, mib(memory.last), player.ballsSeen(), player.livesShown(), player.livesLost(),
                player.levelsStarted(), player.counts().screenshots);
    std::fflush(stdout);
}

// Plays the game for the run's time, sampling its memory every 2 s, then
// presses Escape and waits for it to end.
SoakResult runSoak(const Options& options) {
    BallTemplate ballTemplate = loadBallTemplate(
        (std::filesystem::path(options.program).parent_path() / "resources" / "ball.png").string());
    auto start = std::chrono::steady_clock::now();
    ProgramUnderTest game(options.program, "/", options.audioFile);
    if (!game.waitForWindow(30000))
        throw std::runtime_error("no game window within 30 s\n" + game.standardError());
    DecoyWindow decoy;
    SoakPlayer player(game, decoy, ballTemplate, options.seed, start);
    player.explainLosses(options.verbose);
    MemorySamples memory;
    memory.baselineAt = std::min(60.0, options.seconds / 2);

    SoakResult result;
    double nextSample = 0, nextReport = 10;
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    while ((result.ranSeconds = elapsed()) < options.seconds) {
        if (!game.running()) {
            result.endedEarly = true;
            break;
        }
        player.step();
        if (result.ranSeconds >= nextSample) {
            memory.take(game.processId(), result.ranSeconds);
            nextSample += 2;
        }
        if (options.verbose && result.ranSeconds >= nextReport) {
            printProgress(result.ranSeconds, memory, player);
            nextReport += 10;
        }
    }
    if (!result.endedEarly) {
        memory.take(game.processId(), result.ranSeconds);
        player.settle();
        // SDL reports the focus coming back after a wait of its own, and the
        // game then forgets the keys pressed before it: Escape again until taken.
        waitUntil(
            [&] {
                game.pressEscape();
                return game.waitForExit(250) != -1;
            },
            static_cast<int>(options.exitWaitSeconds * 1000));
    }
    result.exitStatus = game.waitForExit(
        result.endedEarly ? 1000 : static_cast<int>(options.exitWaitSeconds * 1000));

    result.plannedSeconds = options.seconds;
    result.baselineAt = memory.baselineAt;
    result.baselineMib = mib(memory.baseline);
    result.endMib = mib(memory.last);
    result.mostMib = mib(memory.most);
    result.marginMib = options.rssMarginMib;
    result.input = player.counts();
    result.livesLost = player.livesLost();
    result.levelsStarted = player.levelsStarted();
    result.standardError = game.standardError();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    Options options = parseOptions(argc, argv);
    if (!std::filesystem::exists(options.suppressions))
        usage(("no suppressions file " + options.suppressions).c_str());
    setSanitizerOptions(options);
    std::printf("window_soak: seed %u, %.0f s, program %s\n", options.seed, options.seconds,
                options.program.c_str());
    std::fflush(stdout);
    try {
        return reportRun(runSoak(options)) ? 0 : 1;
    } catch (const std::exception& error) {
        std::printf("FAIL: %s\n", error.what());
        return 1;
    }
}
