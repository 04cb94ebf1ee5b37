/*
 * Turns a finished run's figures into printed lines and a pass or fail verdict. The game's
 * standard error is searched for the earliest sanitizer marker, and the line holding it counts
 * against the run along with the exit status and the memory growth. Checks don't stop at the first
 * failure, so one run can print several reasons.
 */
#include "soak_report.h"

#include <cstdio>

std::string firstSanitizerReport(const std::string& text) {
    std::size_t first = std::string::npos;
    // npos is the largest size_t, so a marker that isn't found never wins the minimum.
    for (const char* marker : {"ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"})
        first = std::min(first, text.find(marker));
    if (first == std::string::npos)
        return "";
    // With "a\nb runtime error: x\n" the marker is at 4 and the newline before it at 1, so 18
    // characters are taken from 2. Without a closing newline the count is huge and substr stops at
    // the text's end.
    std::size_t lineStart = text.rfind('\n', first);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    return text.substr(lineStart, text.find('\n', first) - lineStart);
}

bool reportRun(const SoakResult& r) {
    const InputCounts& in = r.input;
    std::printf("seconds run: %.1f of %.0f\n", r.ranSeconds, r.plannedSeconds);
    std::printf("RSS at %.0f s: %.1f MiB\n", r.baselineAt, r.baselineMib);
    std::printf("RSS at end: %.1f MiB, max %.1f MiB, growth %+.1f MiB (margin %.1f MiB)\n",
                r.endMib, r.mostMib, r.endMib - r.baselineMib, r.marginMib);
    std::printf("input: %ld pointer moves, %ld clicks (left %ld, middle %ld, right %ld), %ld drags "
                "out of the window, %ld excursions outside it, %ld wanders, %ld focus changes, "
                "%ld screenshots, %ld capsule chases, %ld exits taken\n",
                in.moves, in.clicks[1] + in.clicks[2] + in.clicks[3], in.clicks[1], in.clicks[2],
                in.clicks[3], in.drags, in.excursions, in.wanders, in.focusChanges, in.screenshots,
                in.capsuleChases, in.exitsTaken);
    std::printf("play: %ld lives lost, %ld new levels started, %ld shots past the blocks\n",
                r.livesLost, r.levelsStarted, in.shotsPastBlocks);
    std::printf("exit status: %d%s\n", r.exitStatus,
                r.endedEarly ? " (the game ended before Escape)" : " (after Escape)");
    std::string report = firstSanitizerReport(r.standardError);
    std::printf("sanitizer report: %s\n", report.empty() ? "none" : report.c_str());

    bool passed = true;
    auto fail = [&](const char* why) {
        std::printf("FAIL: %s\n", why);
        passed = false;
    };
    if (r.endedEarly)
        fail(r.exitStatus == 0 ? "the game ended on its own: the player lost every ball"
                               : "the game died before the end");
    else if (r.exitStatus != 0)
        fail("the exit status after Escape was not 0");
    if (!report.empty())
        fail("a sanitizer reported a fault");
    // A baseline never sampled stays at -1 KiB, which arrives here just below zero.
    if (r.baselineMib <= 0)
        fail("no memory sample at the baseline time");
    else if (!r.endedEarly && r.endMib - r.baselineMib > r.marginMib)
        fail("resident memory grew by more than the margin");
    if (!passed && !r.standardError.empty())
        std::printf("---- the game's standard error ----\n%s", r.standardError.c_str());
    if (passed)
        std::printf("PASS\n");
    std::fflush(stdout);
    return passed;
}
