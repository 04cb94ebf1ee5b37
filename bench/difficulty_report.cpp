// How hard each level of a set is for people: every level started on its
// own, with the lives a game starts with, as `--level N` starts it, and
// played by the human player's three profiles (human_player.h) through the
// real frame loop on the scripted device, many seeds each. Prints, and
// writes with --table, one Markdown row a level: the share of runs cleared
// (by the last block or through the open exit: both end the level), the
// median game seconds to clear (to leave the level), the lives lost per clear, the share of
// a clear's time spent on its last 10 % of blocks, and the median falling
// speed of the ball at a lost life; with --plot, a PNG of the curves across
// the set, one line a profile. Runs are independent games, so they are
// spread over --jobs processes, each its own copy of the game's state.
//
//   build/bench/difficulty_report --jobs 13 --table report.md --plot report.png
//   build/bench/difficulty_report --levels DIR --seeds 50
//   build/bench/difficulty_report --return-speeds --jobs 13
//
// --return-speeds measures instead where each profile stops returning the
// ball: a ball comes down from near the top at a fixed vertical speed, from
// a random place and way, to a paddle at a random place, and the share of
// balls the paddle meets is counted at each speed.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devices/scripted/scripted_device.h"
#include "game/frame_loop.h"
#include "game/start_up.h"
#include "grid_cell.h"
#include "human_player.h"
#include "line_plot.h"
#include "playfield/level_files.h"
#include "soak_folder.h"
#include "state/game_lifetimes.h"
#include "state/game_state.h"

namespace {

constexpr int maxLossesKept = 16;

struct Options {
    std::string levels; // empty: the shipped set
    int seeds = 200;
    int jobs = 1;
    int first = 1; // levels as players count them
    int last = 0;  // 0: the set's last
    double capSeconds = 600;
    std::vector<int> profiles{0, 1, 2};
    std::string table;
    std::string plot;
    bool returnSpeeds = false;
    int trials = 400;
};

// One run, as the worker processes hand it back: plain data in shared memory.
struct RunResult {
    int played = 0; // 1 once the run has ended; 0 marks a worker that died
    int failed = 0; // the level could not be started
    int cleared = 0;
    int blocks = 0;
    std::int64_t millis = 0;     // game time to the clear, or to the end of the run
    std::int64_t dragMillis = 0; // of that, on the last 10 % of the blocks
    int livesLost = 0;
    int losses = 0; // falling speeds kept below
    float lossSpeeds[maxLossesKept] = {};
};

std::uint64_t runSeed(std::uint64_t seed, int level, int profile) {
    // splitmix64 over the three, so neighbouring runs share no stream
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(level) * 1000003 +
                      static_cast<std::uint64_t>(profile) * 7919;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int blocksLastTenth(int blocks) {
    return std::max(1, (blocks + 5) / 10);
}

// A game at level `index` with the lives a game starts with. The window and
// the pictures are made once a process: they are made anew at each start,
// and a process plays thousands of games.
void startGameAt(int index) {
    static bool windowOpen = false;
    resetGameState();
    scripted::reset();
    level = index;
    if (windowOpen) {
        startPlaying();
    } else {
        startGame();
        windowOpen = true;
    }
}

float fallingSpeedOfLastBall() {
    for (const Ball& ball : balls)
        if (!ball.stuck)
            return std::abs(ball.yVel);
    return 0;
}

RunResult playRun(int index, const HumanProfile& profile, std::uint64_t seed,
                  std::int64_t capMillis) {
    RunResult run;
    run.played = 1;
    try {
        startGameAt(index);
    } catch (const ProgramEnded&) {
        run.failed = 1;
        return run;
    }
    run.blocks = blocksLeft;
    int lastTenth = blocksLastTenth(run.blocks);
    std::int64_t lastTenthFrom = -1;
    HumanPlayer player(profile, seed);
    while (level == index && run.millis < capMillis) {
        int millis = player.nextFrame();
        scripted::clock += millis;
        run.millis += millis;
        float deathBefore = deathTimer;
        float speedBefore = balls.count() == 1 ? fallingSpeedOfLastBall() : 0;
        try {
            if (!runFrameUnlessEscape())
                break;
        } catch (const ProgramEnded&) {
            break; // every life lost: the last loss was counted as its death pause began
        }
        scripted::sounds.clear(); // the log would grow by a few entries a frame
        if (deathBefore == 0 && deathTimer > 0) {
            ++run.livesLost;
            if (run.losses < maxLossesKept)
                run.lossSpeeds[run.losses++] = speedBefore;
        }
        // Taking the exit ends the level as its last block would: the exit
        // run's 1.8 s count as the end, as they are the time to leave.
        if (lastTenthFrom < 0 && (level != index || blocksLeft <= lastTenth || escapeTimer > 0))
            lastTenthFrom = run.millis;
    }
    run.cleared = level != index; // by its last block or through the open exit
    if (run.cleared)
        run.dragMillis = run.millis - lastTenthFrom;
    return run;
}

// Runs work(i) for i in [0, count) over `jobs` forked processes, each result
// in memory all of them share. Each process is a game of its own.
template <typename Result, typename Work>
std::vector<Result> runSpread(std::size_t count, int jobs, Work work) {
    std::size_t bytes = std::max<std::size_t>(1, count * sizeof(Result));
    void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::perror("mmap");
        std::exit(1);
    }
    auto* results = static_cast<Result*>(shared);
    for (std::size_t i = 0; i < count; ++i)
        new (&results[i]) Result{};
    std::fflush(nullptr);
    std::vector<pid_t> workers;
    for (int job = 0; job < jobs; ++job) {
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            std::exit(1);
        }
        if (pid == 0) {
            for (std::size_t i = static_cast<std::size_t>(job); i < count;
                 i += static_cast<std::size_t>(jobs))
                results[i] = work(i);
            std::fflush(nullptr);
            _exit(0); // no destructors: the soak folder belongs to the parent
        }
        workers.push_back(pid);
    }
    bool allWell = true;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "difficulty_report: worker %d ended with status %d\n", pid,
                         status);
        allWell = allWell && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::vector<Result> copy(results, results + count);
    munmap(shared, bytes);
    if (!allWell) {
        std::fprintf(stderr, "difficulty_report: a worker process failed\n");
        std::exit(1);
    }
    return copy;
}

double median(std::vector<double> values) {
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Figures {
    double cleared = 0;       // share of runs
    double clearSeconds = 0;  // median, of the clears
    double livesPerClear = 0; // mean lives lost in a cleared run
    double drag = 0;          // median share of a clear's time on its last 10 %
    double lossSpeed = 0;     // median falling speed at a lost life, every run
};

Figures figuresOf(const std::vector<RunResult>& runs) {
    Figures figures;
    std::vector<double> seconds, drags, speeds;
    int clears = 0;
    int livesInClears = 0;
    for (const RunResult& run : runs) {
        for (int i = 0; i < run.losses; ++i)
            speeds.push_back(run.lossSpeeds[i]);
        if (!run.cleared)
            continue;
        ++clears;
        livesInClears += run.livesLost;
        seconds.push_back(static_cast<double>(run.millis) / 1000);
        drags.push_back(static_cast<double>(run.dragMillis) / static_cast<double>(run.millis));
    }
    figures.cleared = runs.empty() ? 0 : static_cast<double>(clears) / runs.size();
    figures.clearSeconds = median(seconds);
    figures.livesPerClear = clears ? static_cast<double>(livesInClears) / clears : std::nan("");
    figures.drag = median(drags);
    figures.lossSpeed = median(speeds);
    return figures;
}

std::string formatted(double value, const char* format) {
    if (std::isnan(value))
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "a / b / c", one figure a profile.
template <typename Field>
std::string cell(const std::vector<Figures>& perProfile, Field field, const char* format) {
    std::string text;
    for (const Figures& figures : perProfile)
        text += (text.empty() ? "" : " / ") + formatted(field(figures), format);
    return text;
}

void writeAtomically(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::fprintf(stderr, "difficulty_report: cannot write %s\n", temporary.c_str());
            std::exit(1);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "difficulty_report: cannot write %s: %s\n", path.c_str(),
                     error.message().c_str());
        std::exit(1);
    }
}

std::string profileNames(const Options& options, const char* between) {
    std::string names;
    for (int profile : options.profiles)
        names += (names.empty() ? "" : between) + std::string(humanProfiles[profile].name);
    return names;
}

constexpr std::uint32_t profileColours[] = {0x2F6FD0FF, 0x2FA040FF, 0xD04020FF};

int levelReport(const Options& options) {
    if (setList.count() == 0) {
        std::fprintf(stderr, "difficulty_report: the set list names no level\n");
        return 1;
    }
    int last = options.last ? std::min(options.last, setList.count()) : setList.count();
    int levels = last - options.first + 1;
    if (levels <= 0) {
        std::fprintf(stderr, "difficulty_report: no level between %d and %d\n", options.first,
                     last);
        return 1;
    }
    std::size_t profiles = options.profiles.size();
    std::size_t seeds = static_cast<std::size_t>(options.seeds);
    auto capMillis = static_cast<std::int64_t>(options.capSeconds * 1000);
    auto start = std::chrono::steady_clock::now();
    // Seeds outermost, so each worker's share mixes long levels with short ones.
    auto runs = runSpread<RunResult>(
        static_cast<std::size_t>(levels) * profiles * seeds, options.jobs, [&](std::size_t i) {
            std::size_t profile = i % profiles;
            int index = options.first - 1 + static_cast<int>(i / profiles % levels);
            std::uint64_t seed = i / profiles / static_cast<std::size_t>(levels) + 1;
            int kind = options.profiles[profile];
            return playRun(index, humanProfiles[kind], runSeed(seed, index, kind), capMillis);
        });
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

    std::string names = profileNames(options, " / ");
    std::ostringstream table;
    table << "Each cell: " << names << "; " << options.seeds << " seeds a level and profile, "
          << "each run capped at " << options.capSeconds << " s of game time. A level left "
          << "through the open exit counts as cleared, its time as the time to leave it.\n\n"
          << "| level | blocks | cleared | median s to clear | lives lost per clear | "
             "time on the last 10 % | falling px/s at a lost life |\n"
          << "|---|---|---|---|---|---|---|\n";
    std::vector<PlotPanel> panels(2);
    panels[0] = {
        "share of runs cleared with " + std::to_string(startLives) + " spare lives", 1, 4, 2, {}};
    panels[1] = {"median game seconds to clear", 0, 4, 0, {}};
    for (std::size_t profile = 0; profile < profiles; ++profile) {
        std::string name(humanProfiles[options.profiles[profile]].name);
        std::uint32_t colour = profileColours[options.profiles[profile]];
        panels[0].lines.push_back({name, colour, {}});
        panels[1].lines.push_back({name, colour, {}});
    }
    bool failed = false;
    for (int level = 0; level < levels; ++level) {
        std::vector<Figures> perProfile;
        int blocks = 0;
        for (std::size_t profile = 0; profile < profiles; ++profile) {
            std::vector<RunResult> these;
            for (std::size_t seed = 0; seed < seeds; ++seed) {
                const RunResult& run = runs[(seed * static_cast<std::size_t>(levels) +
                                             static_cast<std::size_t>(level)) *
                                                profiles +
                                            profile];
                failed = failed || run.failed || !run.played;
                blocks = run.blocks;
                these.push_back(run);
            }
            perProfile.push_back(figuresOf(these));
            panels[0].lines[profile].values.push_back(perProfile.back().cleared);
            panels[1].lines[profile].values.push_back(perProfile.back().clearSeconds);
            if (!std::isnan(perProfile.back().clearSeconds))
                panels[1].yMax = std::max(panels[1].yMax, perProfile.back().clearSeconds);
        }
        int index = options.first - 1 + level;
        table << "| " << index + 1 << " " << setList.item(index) << " | " << blocks << " | "
              << cell(
                     perProfile, [](const Figures& f) { return f.cleared; }, "%.2f")
              << " | "
              << cell(
                     perProfile, [](const Figures& f) { return f.clearSeconds; }, "%.0f")
              << " | "
              << cell(
                     perProfile, [](const Figures& f) { return f.livesPerClear; }, "%.2f")
              << " | "
              << cell(
                     perProfile, [](const Figures& f) { return f.drag; }, "%.2f")
              << " | "
              << cell(
                     perProfile, [](const Figures& f) { return f.lossSpeed; }, "%.0f")
              << " |\n";
    }
    if (failed) {
        std::fprintf(stderr, "difficulty_report: a level of the set could not be played\n");
        return 1;
    }
    panels[1].yMax = std::ceil(panels[1].yMax / 100) * 100;
    std::fputs(table.str().c_str(), stdout);
    if (!options.table.empty())
        writeAtomically(options.table, table.str());
    if (!options.plot.empty()) {
        std::vector<std::uint8_t> png = plotPng(panels, "level", levels > 15 ? 5 : 1);
        writeAtomically(options.plot, std::string(png.begin(), png.end()));
    }
    unsigned cores = std::thread::hardware_concurrency();
    std::fprintf(stderr,
                 "%zu runs (%d levels x %zu profiles x %d seeds) in %.1f s of wall time, %d jobs, "
                 "%u cores seen\n",
                 runs.size(), levels, profiles, options.seeds, wall.count(), options.jobs, cores);
    return 0;
}

// One falling ball, from near the top at `speed` pixels a second downwards;
// true when the paddle meets it.
bool returnsBall(const HumanProfile& profile, float speed, std::uint64_t seed) {
    startGameAt(0);
    std::mt19937_64 random(seed);
    // A field with one block, in the top corner out of the ball's way, so
    // the level neither ends nor turns the ball.
    std::fill(std::begin(grid), std::end(grid), 0);
    grid[cellIndex(0, 0)] = 1;
    blocksLeft = 1;
    powerUps.clear();
    startDelay = 0;
    balls.clear();
    double degrees = std::uniform_real_distribution<double>(215, 325)(random);
    Ball ball;
    ball.x = std::uniform_real_distribution<float>(40, 720)(random);
    ball.y = 120;
    ball.xVel = static_cast<float>(std::cos(degrees * 3.14159265358979323846 / 180) * 400);
    ball.yVel = speed;
    ball.magnitude = speed;
    ball.image = ballImage;
    balls.append(ball);
    paddleX = std::uniform_real_distribution<float>(0, windowWidth - paddleWidth)(random);
    scripted::steeringX = static_cast<int>(paddleX);
    HumanPlayer player(profile, seed);
    player.handX = paddleX;
    for (int frame = 0; frame < 10 * framesPerSecond; ++frame) {
        scripted::clock += player.nextFrame();
        runFrameUnlessEscape();
        scripted::sounds.clear();
        if (balls.count() == 0 || deathTimer > 0)
            return false;
        if (balls.item(0).yVel < 0)
            return true;
    }
    return false;
}

int returnSpeeds(const Options& options) {
    std::vector<float> speeds;
    for (int speed = 200; speed <= 3000; speed += 100)
        speeds.push_back(static_cast<float>(speed));
    std::size_t profiles = options.profiles.size();
    std::size_t trials = static_cast<std::size_t>(options.trials);
    auto start = std::chrono::steady_clock::now();
    auto returned =
        runSpread<int>(speeds.size() * profiles * trials, options.jobs, [&](std::size_t i) {
            std::size_t profile = i % profiles;
            std::size_t speed = i / profiles % speeds.size();
            std::uint64_t seed = i / profiles / speeds.size() + 1;
            int kind = options.profiles[profile];
            return returnsBall(humanProfiles[kind], speeds[speed],
                               runSeed(seed, static_cast<int>(speed), kind))
                       ? 1
                       : 0;
        });
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::ostringstream table;
    table << "Share of balls returned, " << options.trials
          << " balls a speed and profile.\n\n| falling px/s | " << profileNames(options, " | ")
          << " |\n|---|";
    for (std::size_t profile = 0; profile < profiles; ++profile)
        table << "---|";
    table << "\n";
    std::vector<std::vector<double>> shares(profiles);
    for (std::size_t speed = 0; speed < speeds.size(); ++speed) {
        table << "| " << speeds[speed] << " |";
        for (std::size_t profile = 0; profile < profiles; ++profile) {
            int count = 0;
            for (std::size_t trial = 0; trial < trials; ++trial)
                count += returned[(trial * speeds.size() + speed) * profiles + profile];
            shares[profile].push_back(static_cast<double>(count) / trials);
            table << " " << formatted(shares[profile].back(), "%.2f") << " |";
        }
        table << "\n";
    }
    table << "\nWhere returns fall below half:";
    for (std::size_t profile = 0; profile < profiles; ++profile) {
        std::string where = "above " + formatted(speeds.back(), "%.0f");
        for (std::size_t speed = 1; speed < speeds.size(); ++speed) {
            double before = shares[profile][speed - 1];
            double after = shares[profile][speed];
            if (before >= 0.5 && after < 0.5) {
                double t = (before - 0.5) / (before - after);
                where =
                    formatted(speeds[speed - 1] + t * (speeds[speed] - speeds[speed - 1]), "%.0f") +
                    " px/s";
                break;
            }
        }
        table << (profile ? ";" : "") << " " << humanProfiles[options.profiles[profile]].name << " "
              << where;
    }
    table << ".\n";
    std::fputs(table.str().c_str(), stdout);
    if (!options.table.empty())
        writeAtomically(options.table, table.str());
    std::fprintf(stderr, "%zu balls in %.1f s of wall time, %d jobs\n", returned.size(),
                 wall.count(), options.jobs);
    return 0;
}

bool wholeNumber(const char* text, int& value, int least) {
    char* end = nullptr;
    long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < least || number > 1000000)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool profilesNamed(const std::string& list, std::vector<int>& profiles) {
    profiles.clear();
    std::stringstream names(list);
    std::string name;
    while (std::getline(names, name, ',')) {
        auto found = std::find_if(humanProfiles.begin(), humanProfiles.end(),
                                  [&](const HumanProfile& p) { return p.name == name; });
        if (found == humanProfiles.end())
            return false;
        profiles.push_back(static_cast<int>(found - humanProfiles.begin()));
    }
    return !profiles.empty();
}

int defaultJobs() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return 1;
}

bool parse(int argc, char** argv, Options& options) {
    options.jobs = defaultJobs();
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool fine = true;
        if (option == "--return-speeds") {
            options.returnSpeeds = true;
            continue;
        }
        if (!value)
            return false;
        ++i;
        if (option == "--levels")
            options.levels = value;
        else if (option == "--seeds")
            fine = wholeNumber(value, options.seeds, 1);
        else if (option == "--trials")
            fine = wholeNumber(value, options.trials, 1);
        else if (option == "--jobs")
            fine = wholeNumber(value, options.jobs, 1);
        else if (option == "--first")
            fine = wholeNumber(value, options.first, 1);
        else if (option == "--last")
            fine = wholeNumber(value, options.last, 1);
        else if (option == "--cap") {
            int seconds = 0;
            fine = wholeNumber(value, seconds, 1);
            options.capSeconds = seconds;
        } else if (option == "--profiles")
            fine = profilesNamed(value, options.profiles);
        else if (option == "--table")
            options.table = value;
        else if (option == "--plot")
            options.plot = value;
        else
            return false;
        if (!fine)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: difficulty_report [--levels DIR] [--seeds N] [--jobs N] [--first N] "
                     "[--last N] [--cap SECONDS] [--profiles new,casual,skilled] [--table FILE] "
                     "[--plot FILE]\n"
                     "       difficulty_report --return-speeds [--trials N] [--jobs N] "
                     "[--profiles ...] [--table FILE]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    // The output files are named from where the program was started.
    for (std::string* path : {&options.table, &options.plot})
        if (!path->empty())
            *path = fs::absolute(*path).string();
    std::string levels = options.levels.empty() ? "" : fs::absolute(options.levels).string();
    try {
        SoakFolder folder(BRICKFALL_SHIPPED_RESOURCES);
        if (!levels.empty())
            useLevelFolder(levels, options.levels);
        resetGameState();
        scripted::reset();
        try {
            readSetList();
        } catch (const ProgramEnded&) {
            std::fprintf(stderr, "difficulty_report: the set list cannot be read\n");
            return 1;
        }
        return options.returnSpeeds ? returnSpeeds(options) : levelReport(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "difficulty_report: %s\n", error.what());
        return 1;
    }
}
