// Records the golden replays: whole games on the scripted device, steered by
// a seeded player, written by the same recorder the program uses, on the test
// levels in tests/replays/levels with the shipped images and sounds. Each
// game's end state is written to golden.txt; the suite replays every file
// with `brickfall --replay FILE --headless` and expects that line exactly.
//
// After a deliberate change to a rule (or to the shipped images or sounds):
//   cmake --build build --target record_golden_replays
//   build/tests/replays/record_golden_replays tests/replays
// Naming files after the folder records only those, keeping the others and
// their lines in golden.txt as they are (a recording in an older format
// stays one, so the game is seen to still read it). Each game is recorded
// beside its file and takes its name, and golden.txt its new lines, only
// once every game met its goal: a run that fails leaves the folder as it was.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "devices/scripted/scripted_device.h"
#include "game/frame_loop.h"
#include "game/start_up.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "random_player.h"
#include "state/game_digest.h"
#include "state/game_lifetimes.h"
#include "state/game_state.h"

namespace fs = std::filesystem;

namespace {

constexpr int framesAtMost = 60 * 60 * 5; // five minutes of play per attempt

// What the player has done so far in the game being recorded.
struct Progress {
    std::set<int> kindsCaught;
    bool laserFired = false;
    int levelsEntered = 0;
    int framesSinceGoal = -1; // -1 until the goal is met
};

void noteFrame(Progress& progress, const std::vector<PowerUp>& capsulesBefore, int levelBefore,
               int boltsBefore) {
    if (level != levelBefore)
        ++progress.levelsEntered;
    if (lasers.count() > boltsBefore)
        progress.laserFired = true;
    if (level != levelBefore || deathTimer > 0 || escapeTimer > 0)
        return; // lists cleared: a vanished capsule was not caught
    for (const PowerUp& old : capsulesBefore) {
        bool stillFalling = false;
        for (const PowerUp& now : powerUps)
            stillFalling |= now.x == old.x && now.power == old.power;
        if (!stillFalling && old.y > 600 && old.y < 720)
            progress.kindsCaught.insert(old.power);
    }
}

struct Scenario {
    const char* file;
    std::function<bool(const Progress&)> goal; // met: play on a second more, then Escape
    bool missesTheBall;                        // plays to lose: the game ends by itself
    bool pauses = false; // pauses by key and by a lost window, and plays on each time
};

// The pauses of a pausing game, by frame: the pause key, then a click to
// play on; the window lost, then the pause key. The player's own clicks are
// held back while paused, so each pause lasts as planned.
constexpr int pauseKeyFrame = 240, clickOnFrame = 360;
constexpr int windowLostFrame = 900, pauseKeyOnFrame = 1020;

void pauseOrPlayOn(int frame) {
    bool paused = (frame > pauseKeyFrame && frame < clickOnFrame) ||
                  (frame > windowLostFrame && frame < pauseKeyOnFrame);
    if (paused)
        scripted::pendingButtonHits[leftButton] = 0;
    if (frame == pauseKeyFrame || frame == pauseKeyOnFrame)
        scripted::pendingPauseHits = 1;
    if (frame == clickOnFrame)
        scripted::pendingButtonHits[leftButton] = 1;
    if (frame == windowLostFrame)
        scripted::pendingFocusLosses = 1;
}

// Keeps the paddle on the other half of the window from every ball.
void missTheBall() {
    float ballX = balls.count() ? balls.item(0).x : 0;
    scripted::steeringX = ballX < 384 ? 704 : 0;
    scripted::pendingButtonHits[leftButton] = 1;
}

// One attempt: true when the scenario's end was reached and recorded.
bool recordAttempt(const Scenario& scenario, std::uint64_t seed, const fs::path& output) {
    resetGameState();
    scripted::reset();
    recordTo(output.string(), BRICKFALL_VERSION, RecordedOptions{});
    RandomPlayer player(seed);
    Progress progress;
    try {
        startGame();
        for (int frame = 0; frame < framesAtMost; ++frame) {
            std::vector<PowerUp> capsulesBefore(powerUps.begin(), powerUps.end());
            int levelBefore = level, boltsBefore = lasers.count();
            int millis = 16;
            if (scenario.missesTheBall)
                missTheBall();
            else
                millis = player.nextFrame();
            if (scenario.pauses)
                pauseOrPlayOn(frame);
            scripted::clock += millis;
            scripted::sounds.clear();
            if (progress.framesSinceGoal >= 60)
                scripted::pendingKeyHits[quitKey] = 1;
            if (!runFrameUnlessEscape()) {
                finishRecordOrReplay(true);
                return true;
            }
            noteFrame(progress, capsulesBefore, levelBefore, boltsBefore);
            if (progress.framesSinceGoal >= 0)
                ++progress.framesSinceGoal;
            else if (!scenario.missesTheBall && scenario.goal(progress) &&
                     (!scenario.pauses || frame > pauseKeyOnFrame))
                progress.framesSinceGoal = 0;
        }
    } catch (const ProgramEnded&) {
        finishRecordOrReplay(true);
        return scenario.missesTheBall;
    }
    finishRecordOrReplay(false);
    return false;
}

} // namespace

// golden.txt's lines by file, as they stand.
std::map<std::string, std::string> goldenLines(const fs::path& target) {
    std::map<std::string, std::string> lines;
    std::ifstream golden(target / "golden.txt");
    for (std::string line; std::getline(golden, line);)
        if (!line.empty() && line[0] != '#')
            lines[line.substr(0, line.find('\t'))] = line;
    return lines;
}

// Where a game is recorded before it takes its file's place: beside it, so
// the rename stays in one folder and the file is never seen half written.
fs::path besideItsFile(const fs::path& file) {
    return file.parent_path() / (file.filename().string() + ".new");
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: record_golden_replays tests/replays [FILE...]\n");
        return 2;
    }
    std::set<std::string> only(argv + 2, argv + argc); // empty: every scenario
    fs::path target = fs::absolute(argv[1]);
    fs::path work = fs::temp_directory_path() / ("brickfall-golden-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "resources");
    for (const auto& entry : fs::directory_iterator(BRICKFALL_SHIPPED_RESOURCES))
        if (entry.path().extension() == ".png" || entry.path().extension() == ".wav")
            fs::copy_file(entry.path(), work / "resources" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(target / "levels"))
        fs::copy_file(entry.path(), work / "resources" / entry.path().filename());
    fs::current_path(work);

    const Scenario scenarios[] = {
        {"clears-a-level.bfr", [](const Progress& p) { return p.levelsEntered >= 1; }, false},
        {"every-capsule-and-the-laser.bfr",
         [](const Progress& p) {
             return p.kindsCaught.size() == static_cast<std::size_t>(capsuleKindCount) &&
                    p.laserFired;
         },
         false},
        {"game-over.bfr", nullptr, true},
        {"pauses-and-plays-on.bfr", [](const Progress& p) { return p.levelsEntered >= 1; }, false,
         true},
    };
    std::map<std::string, std::string> kept = goldenLines(target);
    std::string golden =
        "# file, then the end state `brickfall --replay FILE --headless` must print\n";
    std::vector<std::string> recordedFiles; // each beside its file until all are made
    std::string failure;
    try {
        for (const Scenario& scenario : scenarios) {
            if (!only.empty() && !only.count(scenario.file)) {
                golden += kept[scenario.file] + '\n';
                continue;
            }
            fs::path made = besideItsFile(target / scenario.file);
            recordedFiles.push_back(scenario.file);
            bool recorded = false;
            for (std::uint64_t seed = 1; seed <= 500 && !recorded; ++seed)
                recorded = recordAttempt(scenario, seed, made);
            if (!recorded) {
                failure = std::string(scenario.file) + ": no seed reached the end of the scenario";
                break;
            }
            std::string summary = gameSummary(framesPresented());
            golden += std::string(scenario.file) + '\t' + summary + '\n';
            std::printf("%s: %s (%ju bytes)\n", scenario.file, summary.c_str(),
                        static_cast<std::uintmax_t>(fs::file_size(made)));
        }
    } catch (const std::exception& error) { // a recording that cannot be written, a broken level
        failure = error.what();
    }
    fs::current_path(target);
    fs::remove_all(work);
    if (!failure.empty()) {
        for (const std::string& file : recordedFiles) {
            fs::remove(besideItsFile(target / file));
            fs::remove(besideItsFile(target / file).string() + ".partial");
        }
        std::fprintf(stderr, "%s; the golden replays are left as they were\n", failure.c_str());
        return 1;
    }
    // Every game met its goal: the recordings take their names, then
    // golden.txt, which pins what they play, its new lines.
    for (const std::string& file : recordedFiles)
        fs::rename(besideItsFile(target / file), target / file);
    std::string why = replaceFileAtomically((target / "golden.txt").string(), golden, 0755);
    if (!why.empty()) {
        std::fprintf(stderr, "%s: %s\n", (target / "golden.txt").c_str(), why.c_str());
        return 1;
    }
    return 0;
}
