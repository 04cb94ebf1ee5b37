// What a paused game costs against one in play: the real program's CPU over
// a span of steady play (serving on its first level, the ball on the paddle,
// every frame drawn) and over as long paused (P pressed through XTest), as a
// share of one core; and, with --editor, the level editor left alone on an
// empty set as long (`PROGRAM --edit` a scratch folder), which has nothing
// new to draw either. The swaps the preloaded shim stamped in each span show
// the pause took: about 60 a second in play, none while the still picture is
// held. The X server's CPU over the same spans is given beside the game's
// when the benchmark runs under tests/with_xvfb.sh, since every swap is also
// work for it.
//
//   cmake --build build --target pause_cost_bench swap_stamps
//   tests/with_xvfb.sh build/bench/pause_cost_bench [--runs 5] [--seconds 10] [--editor]
//   LABEL=PROGRAM ...
//
// Each run starts the program afresh and lets it settle for 5 s; odd runs
// measure play first and then the pause, even runs the other way round, so a
// drift over the program's life weighs on both alike. CPU is counted in clock
// ticks (10 ms): over 10 s one tick is 0.1 % of a core.
#include <X11/keysym.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "process_cpu.h"
#include "stamp_run.h"

namespace {

constexpr int settleSeconds = 5;          // start-up, the first frames and their slow drawing
constexpr int pictureSettleMillis = 1000; // the paused picture drawn and held, or play resumed

struct Span {
    long long begin = 0, end = 0; // monotonic, ns
    double gameCpu = 0;           // seconds
    double serverCpu = 0;         // seconds; 0 without a server of our own
};

// CPU is measured over spans of time after start-up's own transient, so the
// settling is a span too: the first frames' slow drawing is no part of either figure.
void letStartUpPass() {
    std::this_thread::sleep_for(std::chrono::seconds(settleSeconds)); // time is what is measured
}

Span measureSpan(int pid, int server, int seconds) {
    Span span;
    double gameBefore = cpuSeconds(pid);
    double serverBefore = server ? cpuSeconds(server) : 0;
    span.begin = monotonicNanos();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    span.end = monotonicNanos();
    span.gameCpu = cpuSeconds(pid) - gameBefore;
    span.serverCpu = server ? cpuSeconds(server) - serverBefore : 0;
    return span;
}

struct SpanFigures {
    double gameShare = 0, serverShare = 0; // of one core, %
    double swapsPerSecond = 0;
};

SpanFigures figuresOf(const Span& span, const std::vector<long long>& swapEntries) {
    double seconds = (span.end - span.begin) / 1e9;
    int swaps = 0;
    for (long long entry : swapEntries)
        swaps += entry >= span.begin && entry < span.end;
    return {100.0 * span.gameCpu / seconds, 100.0 * span.serverCpu / seconds, swaps / seconds};
}

struct Run {
    SpanFigures playing, paused, editorIdle;
};

Run measureRun(const std::string& program, int server, int seconds, bool pauseFirst) {
    Span playing, paused;
    auto pauseOrPlay = [] {
        pressKey(XK_p);
        std::this_thread::sleep_for(std::chrono::milliseconds(pictureSettleMillis));
    };
    Stamps stamps = runStamped(
        program, BRICKFALL_SWAP_STAMPS,
        [&](int pid) {
            letStartUpPass();
            if (pauseFirst) {
                pauseOrPlay();
                paused = measureSpan(pid, server, seconds);
                pauseOrPlay();
                playing = measureSpan(pid, server, seconds);
            } else {
                playing = measureSpan(pid, server, seconds);
                pauseOrPlay();
                paused = measureSpan(pid, server, seconds);
            }
        },
        false);
    return {figuresOf(playing, stamps.swapEntries), figuresOf(paused, stamps.swapEntries), {}};
}

// The editor on an empty set of a scratch folder, left alone for `seconds`
// after it settled, then quit with Escape (a new empty level is no change to save).
SpanFigures measureIdleEditor(const std::string& program, int server, int seconds) {
    std::filesystem::path set = std::filesystem::temp_directory_path() / "brickfall-idle-editor";
    std::filesystem::remove_all(set);
    std::filesystem::create_directories(set);
    Span idle;
    Stamps stamps =
        runStamped(program, BRICKFALL_SWAP_STAMPS,
                   [&](int pid) {
                       letStartUpPass();
                       idle = measureSpan(pid, server, seconds);
                   },
                   false, {"--edit", set.string()}); // Escape quits it, its stamps written out
    std::filesystem::remove_all(set);
    return figuresOf(idle, stamps.swapEntries);
}

struct Program {
    std::string label, path;
    std::vector<Run> runs;
};

double medianOf(const std::vector<Run>& runs, double (*field)(const Run&)) {
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(field(run));
    return median(values);
}

void printRow(const Program& program, bool withServer) {
    const std::vector<Run>& r = program.runs;
    double playing = medianOf(r, [](const Run& run) { return run.playing.gameShare; });
    double paused = medianOf(r, [](const Run& run) { return run.paused.gameShare; });
    std::printf("| %s | %.1f %% | %.1f %% | %.2f × |", program.label.c_str(), playing, paused,
                playing > 0 ? paused / playing : 0.0);
    if (withServer)
        std::printf(" %.1f %% | %.1f %% |",
                    medianOf(r, [](const Run& run) { return run.playing.serverShare; }),
                    medianOf(r, [](const Run& run) { return run.paused.serverShare; }));
    std::printf(" %.1f | %.1f |\n",
                medianOf(r, [](const Run& run) { return run.playing.swapsPerSecond; }),
                medianOf(r, [](const Run& run) { return run.paused.swapsPerSecond; }));
}

void printEditorRow(const Program& program) {
    const std::vector<Run>& r = program.runs;
    std::printf("| %s | %.1f %% | %.1f %% | %.1f |\n", program.label.c_str(),
                medianOf(r, [](const Run& run) { return run.paused.gameShare; }),
                medianOf(r, [](const Run& run) { return run.editorIdle.gameShare; }),
                medianOf(r, [](const Run& run) { return run.editorIdle.swapsPerSecond; }));
}

int usage() {
    std::fprintf(stderr,
                 "usage: pause_cost_bench [--runs R] [--seconds S] [--editor] LABEL=PROGRAM...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5, seconds = 10;
    bool editor = false;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--editor"))
            editor = true;
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else if (const char* equals = std::strchr(argv[i], '='))
            programs.push_back(
                {std::string(argv[i], static_cast<std::size_t>(equals - argv[i])), equals + 1, {}});
        else
            return usage();
    }
    if (programs.empty() || runs < 1 || seconds < 1)
        return usage();
    int server = siblingXServer();
    for (int run = 0; run < runs; ++run)
        for (Program& program : programs) {
            Run figures = measureRun(program.path, server, seconds, run % 2 == 1);
            if (editor) {
                figures.editorIdle = measureIdleEditor(program.path, server, seconds);
                std::fprintf(stderr, "run %d %s: editor idle %.1f %% CPU, %.1f swaps/s\n", run + 1,
                             program.label.c_str(), figures.editorIdle.gameShare,
                             figures.editorIdle.swapsPerSecond);
            }
            program.runs.push_back(figures);
            std::fprintf(stderr,
                         "run %d %s: playing %.1f %% CPU, %.1f swaps/s; paused %.1f %% CPU, "
                         "%.1f swaps/s\n",
                         run + 1, program.label.c_str(), figures.playing.gameShare,
                         figures.playing.swapsPerSecond, figures.paused.gameShare,
                         figures.paused.swapsPerSecond);
        }
    std::printf("Medians of %d runs; CPU over %d s of each, as a share of one core.\n\n", runs,
                seconds);
    std::printf("| program | CPU, playing | CPU, paused | paused to playing |");
    if (server)
        std::printf(" X server CPU, playing | X server CPU, paused |");
    std::printf(" swaps a second, playing | swaps a second, paused |\n|---|---|---|---|");
    if (server)
        std::printf("---|---|");
    std::printf("---|---|\n");
    for (const Program& program : programs)
        printRow(program, server != 0);
    if (editor) {
        std::printf("\n| program | CPU, paused | CPU, editor idle | swaps a second, editor idle |\n"
                    "|---|---|---|---|\n");
        for (const Program& program : programs)
            printEditorRow(program);
    }
    return 0;
}
