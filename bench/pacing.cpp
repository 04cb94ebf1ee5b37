// Frame pacing of the real program in a real window, measured from outside:
// a preloaded shim stamps every buffer swap's entry and return on the
// monotonic clock. Each interval is compared with its slot of the 16/17/17 ms
// pattern; every 600 frames are compared with 10 s of the wall clock.
//
//   cmake --build build --target pacing_bench swap_stamps
//   tests/with_xvfb.sh build/bench/pacing_bench [--seconds 65] [--runs 3] "LABEL=PROGRAM
//   [ARGUMENT...]" ...
//
// Each run measures every program idle, then with another process keeping
// one core busy; the table gives the median over the runs of each figure.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "stamp_run.h"

namespace {

// The three slots add up to 50 ms, which makes exactly 60 frames a second in whole milliseconds.
constexpr double slotPattern[3] = {16.0, 17.0, 17.0}; // ms
// Left out of both the intervals and the spans: about the first second at 60 frames a second.
constexpr std::size_t warmUpFrames = 60;

// All stay 0 when a run gave too few stamps for a single interval.
struct IntervalFigures {
    double withinOne = 0, withinHalf = 0; // shares of intervals, %
    double p99 = 0;                       // ms off the slot
    double worst = 0;                     // ms, longest interval
};

// Takes stamps in nanoseconds, oldest first. It needs at least 62 of them to yield one interval,
// as the first 60 are skipped.
IntervalFigures intervalsOf(const std::vector<long long>& stamps) {
    std::vector<double> lengths;
    for (std::size_t i = warmUpFrames; i + 1 < stamps.size(); ++i)
        lengths.push_back((stamps[i + 1] - stamps[i]) / 1e6);
    IntervalFigures figures;
    if (lengths.empty())
        return figures;
    // The pattern's phase is whichever fits best: a late frame keeps it.
    std::vector<double> bestOff;
    // Which slot the first measured interval belongs to is unknown, so all three are tried.
    // Lengths 17, 17, 16 are off by 1 + 0 + 1 = 2 ms at phase 0, but by nothing at phase 1, which
    // wins. One phase then holds for the whole run.
    for (int phase = 0; phase < 3; ++phase) {
        std::vector<double> off;
        for (std::size_t i = 0; i < lengths.size(); ++i)
            off.push_back(std::abs(lengths[i] - slotPattern[(i + phase) % 3]));
        double total = 0, bestTotal = 0;
        for (double o : off)
            total += o;
        for (double o : bestOff)
            bestTotal += o;
        // The empty check lets phase 0 in, when there is no earlier total to beat; on a tie the
        // earlier phase stays.
        if (bestOff.empty() || total < bestTotal)
            bestOff = off;
    }
    // Both limits are inclusive, and an interval within half a millisecond counts in both shares.
    std::size_t one = 0, half = 0;
    for (double o : bestOff) {
        one += o <= 1.0;
        half += o <= 0.5;
    }
    figures.withinOne = 100.0 * one / bestOff.size();
    figures.withinHalf = 100.0 * half / bestOff.size();
    std::sort(bestOff.begin(), bestOff.end());
    // The index always stays below the size: 200 intervals give 198, the second largest, while up
    // to 100 intervals give the largest itself.
    figures.p99 = bestOff[bestOff.size() * 99 / 100];
    // Taken from the raw lengths, so this is a whole interval and not a distance from its slot.
    figures.worst = *std::max_element(lengths.begin(), lengths.end());
    return figures;
}

// `worst` is the span furthest from 10 s in either direction, so it can be shorter than the
// median.
struct SpanFigures {
    double median = 0, worst = 0; // ms for 600 frames
};

SpanFigures spansOf(const std::vector<long long>& stamps) {
    std::vector<double> spans;
    // Spans lie end to end, and a remainder too short for a full one is dropped: 3900 stamps,
    // about 65 s, give 6 spans. 600 frames are 200 rounds of the 50 ms pattern, hence the 10000 ms
    // compared with below.
    for (std::size_t i = warmUpFrames; i + 600 < stamps.size(); i += 600)
        spans.push_back((stamps[i + 600] - stamps[i]) / 1e6);
    SpanFigures figures;
    figures.median = median(spans);
    // Only a starting candidate for the loop; with no spans the result is 0.
    figures.worst = spans.empty() ? 0 : spans[0];
    for (double span : spans)
        if (std::abs(span - 10000) > std::abs(figures.worst - 10000))
            figures.worst = span;
    return figures;
}

// `entry` and `exit` hold the same figures, taken from the swaps' entry stamps and from their
// return stamps.
struct RunFigures {
    IntervalFigures entry, exit;
    SpanFigures spans;
    std::size_t frames = 0;
};

// Each run adds one element to `idle` and one to `busy`.
struct Program {
    ProgramLine line;
    std::vector<RunFigures> idle, busy;
};

void printRow(const char* load, const Program& program, const std::vector<RunFigures>& runs) {
    // Takes the median of each figure separately, so the numbers in one row may come from
    // different runs.
    auto med = [&](auto field) {
        std::vector<double> values;
        for (const RunFigures& run : runs)
            values.push_back(field(run));
        return median(values);
    };
    std::printf(
        "| %s | %s | %.0f | %.1f %% | %.1f %% | %.2f ms | %.1f ms | %.1f %% | %.1f %% | "
        "%.2f ms | %.1f ms | %.1f ms | %.1f ms |\n",
        program.line.label.c_str(), load, med([](auto& r) { return double(r.frames); }),
        med([](auto& r) { return r.entry.withinOne; }),
        med([](auto& r) { return r.entry.withinHalf; }), med([](auto& r) { return r.entry.p99; }),
        med([](auto& r) { return r.entry.worst; }), med([](auto& r) { return r.exit.withinOne; }),
        med([](auto& r) { return r.exit.withinHalf; }), med([](auto& r) { return r.exit.p99; }),
        med([](auto& r) { return r.exit.worst; }), med([](auto& r) { return r.spans.median; }),
        med([](auto& r) { return r.spans.worst; }));
}

} // namespace

const char* const usage =
    "usage: pacing_bench [--seconds S] [--runs R] \"LABEL=PROGRAM [ARGUMENT...]\"...\n";

// Results go to standard output and progress to standard error, so the table can be redirected
// alone. Bad arguments return 2 before anything is measured.
int main(int argc, char** argv) {
    int seconds = 65, runs = 3;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, fails this test and ends in the usage message.
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (std::strchr(argv[i], '='))
            programs.push_back({programLineFrom(argv[i]), {}, {}});
        else {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (programs.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::string shim = BRICKFALL_SWAP_STAMPS;
    // Runs are the outer loop, so each program's measurements are spread over the whole session
    // and a slow drift of the machine touches all programs, idle and busy, rather than one.
    for (int run = 0; run < runs; ++run) {
        for (bool busy : {false, true}) {
            for (Program& program : programs) {
                // The spinner lives for one measurement only and is stopped before the next, so
                // idle measurements never share the machine with it.
                int spinner = busy ? startBusyCore() : 0;
                Stamps stamps = runStamped(program.line, shim, seconds * 1000, false);
                if (busy)
                    stopBusyCore(spinner);
                // The spans and the frame count come from the entry stamps; the return stamps
                // serve only the second set of interval figures.
                RunFigures figures{intervalsOf(stamps.swapEntries), intervalsOf(stamps.swapReturns),
                                   spansOf(stamps.swapEntries), stamps.swapEntries.size()};
                (busy ? program.busy : program.idle).push_back(figures);
                std::fprintf(stderr, "run %d %s %s: %zu frames, %.1f %% within 1 ms\n", run + 1,
                             program.line.label.c_str(), busy ? "busy" : "idle", figures.frames,
                             figures.entry.withinOne);
            }
        }
    }
    std::printf("Medians of %d runs of %d s each; intervals after the first %zu frames.\n\n", runs,
                seconds, warmUpFrames);
    // These thirteen columns must keep the order in which printRow prints its values.
    std::printf("| program | load | frames | entry ±1 ms | entry ±0.5 ms | entry p99 off | entry "
                "max | return ±1 ms | return ±0.5 ms | return p99 off | return max | 600 "
                "frames, median | 600 frames, worst |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Program& program : programs) {
        printRow("idle", program, program.idle);
        printRow("one core busy", program, program.busy);
    }
    return 0;
}
