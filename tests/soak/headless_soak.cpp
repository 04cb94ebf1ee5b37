// Headless soak: the real frame loop on the scripted device, with the shipped
// levels, driven by a seeded random player and checked after every frame.
// Every shipped level is played: each game after a game over starts on a level
// not yet seen, and the run goes on past --minutes until all have been. A
// failure prints the seed and the frame; the same seed replays the same run.
//
// The long run, an hour of game time for each of two seeds:
//   cmake -S . -B build-hsoak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKFALL_TESTS=ON
//   cmake --build build-hsoak --target headless_soak -j2
//   build-hsoak/tests/soak/headless_soak --seed 1 --minutes 60
//   build-hsoak/tests/soak/headless_soak --seed 2 --minutes 60
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/resource.h>

#include "devices/scripted/scripted_device.h"
#include "game/frame_loop.h"
#include "game/start_up.h"
#include "random_player.h"
#include "soak_folder.h"
#include "soak_invariants.h"
#include "state/game_lifetimes.h"
#include "state/game_state.h"

namespace {

struct Options {
    std::uint64_t seed = 1;
    double minutes = 60; // of game time (the sum of the frames' lengths), at least
};

struct Figures {
    long frames = 0;
    std::int64_t gameMillis = 0;
    std::set<int> levelsVisited;
    int levelsCleared = 0;
    int gamesOver = 0;
    int exitsTaken = 0;
};

// Not a std::exception, so the catch that turns the game's own exceptions
// into failures never swallows it.
struct SoakFailure {
    std::string what;
};

bool parseSeed(const char* text, std::uint64_t& seed) {
    char* end = nullptr;
    errno = 0;
    seed = std::strtoull(text, &end, 10);
    return text[0] >= '0' && text[0] <= '9' && *end == '\0' && errno == 0;
}

bool parseMinutes(const char* text, double& minutes) {
    char* end = nullptr;
    minutes = std::strtod(text, &end);
    return end != text && *end == '\0' && minutes > 0 && minutes < 1e9;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        if (!(name == "--seed" && parseSeed(argv[i + 1], options.seed)) &&
            !(name == "--minutes" && parseMinutes(argv[i + 1], options.minutes)))
            return false;
    }
    return argc % 2 == 1; // every option has its value
}

// After a game over: a fresh game on the next level not yet visited, so
// that every shipped level gets played; once all have been, a random one.
void startNextGame(Figures& figures, RandomPlayer& player) {
    int levels = setList.count();
    int next = player.between(0, levels - 1);
    for (int step = 1; step <= levels; ++step) {
        int candidate = (level + step) % levels;
        if (!figures.levelsVisited.count(candidate)) {
            next = candidate;
            break;
        }
    }
    resetGameState();
    level = next;
    startGame();
}

// One frame of the loop. The game may end in it only by losing its last life,
// which starts the next game.
void runOneFrame(Figures& figures, RandomPlayer& player) {
    int levelBefore = level;
    int blocksBefore = blocksLeft;
    float escapeBefore = escapeTimer;
    try {
        if (!runFrameUnlessEscape())
            throw SoakFailure{"the loop ended though Escape was not pressed"};
    } catch (const ProgramEnded& ended) {
        if (lives >= 0)
            throw SoakFailure{"the program ended with " + std::to_string(lives) + " lives left"};
        if (ended.status != 0)
            throw SoakFailure{"the game over ended with status " + std::to_string(ended.status)};
        ++figures.gamesOver;
        startNextGame(figures, player);
        figures.levelsVisited.insert(level);
        return;
    } catch (const std::exception& error) {
        throw SoakFailure{std::string("an exception left the frame: ") + error.what()};
    }
    if (escapeBefore == 0 && escapeTimer > 0)
        ++figures.exitsTaken;
    // During an exit run the level changes when the run ends, unless bolts had
    // already broken its last block.
    if (level != levelBefore && (escapeBefore == 0 || blocksBefore == 0))
        ++figures.levelsCleared;
    figures.levelsVisited.insert(level);
}

void soak(const Options& options, Figures& figures) {
    RandomPlayer player(options.seed);
    resetGameState();
    scripted::reset();
    startGame();
    figures.levelsVisited.insert(level);
    auto limit = static_cast<std::int64_t>(options.minutes * 60000);
    // Past the asked time until every level has been played, within bounds:
    // games end often enough that four more hours means progress is broken.
    std::int64_t hardLimit = limit + 4 * 3600000;
    while (figures.gameMillis < limit ||
           static_cast<int>(figures.levelsVisited.size()) < setList.count()) {
        if (figures.gameMillis >= hardLimit)
            throw SoakFailure{"only " + std::to_string(figures.levelsVisited.size()) + " of " +
                              std::to_string(setList.count()) + " levels were played"};
        int millis = player.nextFrame();
        scripted::clock += millis;
        figures.gameMillis += millis;
        ++figures.frames;
        float widthBefore = paddleWidth;
        runOneFrame(figures, player);
        std::string broken = brokenInvariant(widthBefore);
        if (!broken.empty())
            throw SoakFailure{broken};
        // The device's sound log would grow with every sound for hours.
        scripted::sounds.clear();
    }
    scripted::pendingKeyHits[quitKey] = 1;
    int presented = scripted::framesPresented;
    if (runFrameUnlessEscape() || scripted::framesPresented != presented)
        throw SoakFailure{"Escape did not end the loop before a frame"};
}

// Mostly the assets: each new game's startGame loads them again, and the
// platform keeps every loaded image and sound for the whole run.
long peakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void printFigures(const Options& options, const Figures& figures, double wallSeconds) {
    std::string visited;
    for (int index : figures.levelsVisited)
        visited += (visited.empty() ? "" : " ") + std::to_string(index);
    std::printf("seed %llu, frames %ld, game time %.1f min, wall time %.1f s, %.0f frames per "
                "wall second, levels visited %zu of %d (%s), levels cleared %d, games over %d, "
                "exits taken %d, peak memory %ld MiB\n",
                static_cast<unsigned long long>(options.seed), figures.frames,
                static_cast<double>(figures.gameMillis) / 60000, wallSeconds,
                static_cast<double>(figures.frames) / wallSeconds, figures.levelsVisited.size(),
                setList.count(), visited.c_str(), figures.levelsCleared, figures.gamesOver,
                figures.exitsTaken, peakMemoryKilobytes() / 1024);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: headless_soak [--seed N] [--minutes M]\n");
        return 2;
    }
    Figures figures;
    auto start = std::chrono::steady_clock::now();
    try {
        SoakFolder folder(BRICKFALL_SHIPPED_RESOURCES);
        soak(options, figures);
    } catch (const SoakFailure& failure) {
        std::printf("FAILED: seed %llu, frame %ld (game time %.3f s): %s\n",
                    static_cast<unsigned long long>(options.seed), figures.frames,
                    static_cast<double>(figures.gameMillis) / 1000, failure.what.c_str());
        return 1;
    }
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    printFigures(options, figures, wall.count());
    return 0;
}
