// The program: the options, the platform's start-up, the game's, then frames
// until Escape; a recording or replay is closed and checked as the run ends.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "command_line.h"
#include "frame_loop.h"
#include "game_digest.h"
#include "platform.h"
#include "start_up.h"

namespace {

bool replaying = false;
bool runFailed = false; // an error was reported: no end mark, no summary

// A message may carry a level name read from a file; its control bytes are
// shown as \xNN so a crafted set list cannot drive the user's terminal.
std::string printable(const char* message) {
    std::string shown;
    for (const char* c = message; *c; ++c) {
        auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += *c;
        }
    }
    return shown;
}

// Runs however the game ends: Escape, the loss of the last life (which exits
// from inside the frame), or an error.
void endOfRun() {
    std::string problem = finishRecordOrReplay(!runFailed);
    if (runFailed)
        return;
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", printable(problem.c_str()).c_str());
        std::fflush(stderr);
        _exit(2);
    }
    if (replaying) {
        std::printf("%s\n", gameSummary(framesPresented()).c_str());
        std::fflush(stdout);
    }
}

// Files named on the command line are the user's, relative to where the
// program was started, not to the program's own folder it moves into.
std::string fromStartFolder(const std::string& path) {
    return std::filesystem::absolute(path).string();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string problem;
    if (!parseCommandLine(argc, argv, options, problem)) {
        std::fprintf(stderr, "brickfall: %s\n", printable(problem.c_str()).c_str());
        return 2;
    }
    try {
        if (!options.recordPath.empty())
            recordTo(fromStartFolder(options.recordPath), BRICKFALL_VERSION);
        if (!options.replayPath.empty()) {
            replayFrom(fromStartFolder(options.replayPath), options.headless);
            replaying = true;
        }
        std::atexit(endOfRun);
        startPlatform();
        startGame();
        while (runFrameUnlessEscape()) {
        }
    } catch (const TapeError& error) {
        runFailed = true;
        std::fprintf(stderr, "%s\n", printable(error.what()).c_str());
        return 2;
    } catch (const std::exception& error) {
        runFailed = true;
        std::fprintf(stderr, "%s\n", printable(error.what()).c_str());
        return 255;
    }
    return 0;
}
