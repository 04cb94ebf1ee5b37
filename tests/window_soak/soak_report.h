// What a soak run found, printed for the reader, and whether it passed.
#pragma once

#include <string>

#include "soak_player.h"

struct SoakResult {
    double plannedSeconds = 0;
    double ranSeconds = 0;
    bool endedEarly = false; // the game was gone before the time was up
    int exitStatus = -1;     // -1: still running after the wait
    double baselineAt = 0;   // seconds into the run of the baseline memory sample
    double baselineMib = 0, endMib = 0, mostMib = 0; // resident memory
    double marginMib = 0; // growth from the baseline to the end that still passes
    InputCounts input;
    long livesLost = 0, levelsStarted = 0; // as the screenshots showed them
    std::string standardError;             // the game's
};

// The first sanitizer report's opening line in `text`, or "" when none.
std::string firstSanitizerReport(const std::string& text);

// Prints the figures and the verdict; true when the run passed.
bool reportRun(const SoakResult& result);
