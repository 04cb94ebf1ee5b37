// One frame of the game's own steps (runFrame) on the scripted device, which
// only logs draws and sounds: time and heap allocations per frame for the
// first shipped level in play and for crowded fields.
//
//   cmake --build build --target frame_cost_bench
//   build/bench/frame_cost_bench
//
// (Google Benchmark's flags apply, e.g. --benchmark_repetitions=3.)
//
// Frames are 17, 17, 16 ms in turn, in the play phase with the paddle still.
// Every 32 frames (about half a second of play) the case's state is put back
// outside the timing, so every timed frame is one of the same 32: no ball
// reaches the paddle or the bottom, and only the full grid's ball breaks a
// block (one a round), as "broken/frame" and "lost/frame" show. The same 32
// frames run once before timing, so lists and logs have their working size.
// "allocs/frame" counts every global operator new inside the timed frames; a
// steady frame makes none. With BRICKFALL_TRACE_ALLOCATIONS=1 the first few
// print their stacks; the (+0x...) offsets go to addr2line -f -C -i -e <program>.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "bench_scenes.h"
#include "counting_allocator.h"
#include "devices/scripted/scripted_device.h"
#include "game/frame_loop.h"
#include "game/start_up.h"
#include "state/game_state.h"

namespace {

constexpr int framesPerRound = 32;
constexpr int frameMillis[3] = {17, 17, 16}; // 60 frames a second in whole milliseconds

// The play phase from the scene's first frame, with the device's logs emptied
// (they keep their capacity) and the paddle held where it starts.
void enterPlay(const Scene& scene) {
    enterScene(scene);
    startDelay = 0;
    scripted::steeringX = 300;
    scripted::pendingButtonHits.fill(0);
    scripted::pendingKeyHits.fill(0);
    scripted::sounds.clear(); // never emptied by the device
    lastMillis = scripted::clock;
}

void runRoundFrame(int frameInRound) {
    scripted::clock += frameMillis[frameInRound % 3];
    runFrame();
}

struct RoundChanges {
    double blocksBroken = 0;
    double ballsLost = 0;

    void add(const Scene& scene) {
        blocksBroken += static_cast<double>(blockCount(scene) - blocksLeft);
        ballsLost += static_cast<double>(static_cast<int>(scene.balls.size()) - balls.count());
    }
};

void measureFrames(benchmark::State& state, const Scene& scene) {
    enterPlay(scene);
    for (int frame = 0; frame < framesPerRound; ++frame)
        runRoundFrame(frame);
    enterPlay(scene);
    runRoundFrame(0);
    auto drawsInFirstFrame = static_cast<double>(scripted::draws.size());
    enterPlay(scene);

    RoundChanges changes;
    int frame = 0;
    std::int64_t before = allocations::counted();
    allocations::startCounting();
    for (auto _ : state) {
        if (frame == framesPerRound) {
            allocations::stopCounting();
            state.PauseTiming();
            changes.add(scene);
            enterPlay(scene);
            frame = 0;
            state.ResumeTiming();
            allocations::startCounting();
        }
        runRoundFrame(frame++);
    }
    allocations::stopCounting();
    changes.add(scene);

    auto perFrame = benchmark::Counter::kAvgIterations;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations::counted() - before), perFrame);
    state.counters["broken/frame"] = benchmark::Counter(changes.blocksBroken, perFrame);
    state.counters["lost/frame"] = benchmark::Counter(changes.ballsLost, perFrame);
    state.counters["draws"] = drawsInFirstFrame;
}

struct Case {
    std::string name;
    Scene scene;
};

// Level 0 as startGame leaves it, in play: the served ball released and
// half-way up the field.
Scene firstLevelInPlay() {
    Scene scene = currentScene();
    scene.balls = {freeBall(356, 600, 300, -300)};
    return scene;
}

std::vector<Case> cases() {
    Scene firstLevel = firstLevelInPlay();
    Scene fullGrid = firstLevel;
    fillGrid(fullGrid);
    std::vector<Case> list = {{"first level one ball", firstLevel}, {"full grid", fullGrid}};
    for (int count : {64, 256, 1024}) {
        Scene crowded = firstLevel;
        crowded.balls.clear();
        addFlyingBalls(crowded, count);
        list.push_back({std::to_string(count) + " balls", crowded});
    }
    Scene capsules = firstLevel;
    addFallingCapsules(capsules, 32);
    list.push_back({"32 capsules", capsules});
    Scene bolts = firstLevel;
    addRisingBolts(bolts, 16);
    list.push_back({"16 bolts", bolts});
    return list;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    // The build folder holds resources/ beside the program.
    if (chdir(BRICKFALL_BUILD_DIR) != 0) {
        std::perror(BRICKFALL_BUILD_DIR);
        return 1;
    }
    scripted::reset();
    scripted::sounds.reserve(1 << 16);
    try {
        startGame();
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    for (Case& benchCase : cases())
        benchmark::RegisterBenchmark(benchCase.name.c_str(), measureFrames, benchCase.scene)
            ->Unit(benchmark::kNanosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
