// Every shipped level can be cleared: each level of the shipped set list is
// started on its own (a fresh game with `level` set to it) and played by the
// aiming player through the real loop on the scripted clock and pointer until
// its last block breaks. The exit never counts: the player does not take it,
// and a level left through it fails. Prints one line a level, name, blocks
// and game seconds to clear, and fails when any level is not cleared within
// the bound, when the game ends, or when a rule of the game state breaks.
//
//   cmake --build build --target level_clearing
//   build/tests/soak/level_clearing --seed 1
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "aiming_player.h"
#include "devices/scripted/scripted_device.h"
#include "game/frame_loop.h"
#include "game/start_up.h"
#include "soak_folder.h"
#include "soak_invariants.h"
#include "state/game_lifetimes.h"
#include "state/game_state.h"

namespace {

// Game time a level may take. For seeds 1 to 40 the player's slowest clear
// of any shipped level took 290 s (the median level about two minutes), so
// twice that leaves room for unlucky seeds, while a level that cannot be
// cleared (a block nothing reaches, a ball that never comes down) ends here.
constexpr std::int64_t clearBoundMillis = 10 * 60 * 1000;

struct LevelRun {
    std::string name;
    int blocks = 0;
    std::int64_t millis = 0; // game time played
    int livesSpent = 0;      // last balls lost
    std::string failure;     // empty when cleared
};

int blocksInGrid() {
    return static_cast<int>(
        std::count_if(std::begin(grid), std::end(grid), [](int cell) { return cell > 0; }));
}

// One frame of the real loop; a failure's description, or empty.
std::string playOneFrame(AimingPlayer& player, LevelRun& run) {
    int millis = player.nextFrame();
    scripted::clock += millis;
    run.millis += millis;
    float widthBefore = paddleWidth;
    float deathBefore = deathTimer;
    int levelBefore = level;
    int blocksBefore = blocksInGrid();
    // Each ball and each bolt breaks one block a frame at most.
    int breakers = balls.count() + lasers.count();
    try {
        if (!runFrameUnlessEscape())
            return "the loop ended though Escape was not pressed";
    } catch (const ProgramEnded&) {
        return "every life was lost with " + std::to_string(blocksLeft) + " blocks left";
    }
    if (deathBefore == 0 && deathTimer > 0)
        ++run.livesSpent;
    if (escapeTimer > 0)
        return "the level was left through the exit";
    if (level != levelBefore && blocksBefore > breakers)
        return "the next level came with " + std::to_string(blocksBefore) +
               " blocks left and only " + std::to_string(breakers) +
               " balls and bolts to break them";
    // The sound log would grow by a few entries a frame.
    scripted::sounds.clear();
    return brokenInvariant(widthBefore);
}

LevelRun playLevel(int index, std::uint64_t seed) {
    resetGameState();
    scripted::reset();
    level = index;
    startGame();
    LevelRun run;
    run.name = setList.item(index);
    run.blocks = blocksLeft;
    AimingPlayer player(seed);
    while (level == index && run.failure.empty()) {
        if (run.millis >= clearBoundMillis)
            run.failure = std::to_string(blocksLeft) + " blocks left when the time ran out";
        else
            run.failure = playOneFrame(player, run);
    }
    return run;
}

bool parseSeed(int argc, char** argv, std::uint64_t& seed) {
    if (argc == 1)
        return true;
    if (argc != 3 || std::string(argv[1]) != "--seed")
        return false;
    char* end = nullptr;
    errno = 0;
    seed = std::strtoull(argv[2], &end, 10);
    return argv[2][0] >= '0' && argv[2][0] <= '9' && *end == '\0' && errno == 0;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    if (!parseSeed(argc, argv, seed)) {
        std::fprintf(stderr, "usage: level_clearing [--seed N]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    int levels = 0;
    int cleared = 0;
    std::int64_t slowest = 0;
    try {
        SoakFolder folder(BRICKFALL_SHIPPED_RESOURCES);
        // The set list is read by each level's start, the first included.
        for (int index = 0; index == 0 || index < setList.count(); ++index) {
            ++levels;
            LevelRun run = playLevel(index, seed);
            std::printf("%-20s blocks %3d  %s %6.1f s of game time  lives spent %d%s%s\n",
                        run.name.c_str(), run.blocks,
                        run.failure.empty() ? "cleared in" : "FAILED after",
                        static_cast<double>(run.millis) / 1000, run.livesSpent,
                        run.failure.empty() ? "" : ": ", run.failure.c_str());
            if (run.failure.empty()) {
                ++cleared;
                slowest = std::max(slowest, run.millis);
            }
        }
    } catch (const std::exception& error) {
        std::printf("FAILED: %s\n", error.what());
        return 1;
    }
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::printf("seed %llu: %d of %d levels cleared, the slowest in %.1f s of game time (bound "
                "%.0f s), wall time %.1f s\n",
                static_cast<unsigned long long>(seed), cleared, levels,
                static_cast<double>(slowest) / 1000, static_cast<double>(clearBoundMillis) / 1000,
                wall.count());
    return cleared == levels ? 0 : 1;
}
