#!/bin/sh
# Runs every benchmark behind docs/performance.md, one after another, on the
# build in build/ (and a "before" program, if given, side by side with it).
#   sh bench/measure_all.sh [BEFORE-PROGRAM]
# Needs the test packages (sh scripts/test.sh installs them) and, for the
# peer comparison, lbreakouthd (apt-get install lbreakouthd).
set -e
cd "$(dirname "$0")/.."
before="$1"
cmake --build build --target brickfall swap_stamps bare_window pacing_bench startup_bench \
    sound_latency_bench peer_bench pause_cost_bench frame_cost_bench drawing_cost_bench \
    hostile_files_bench editor_effort_bench >/dev/null
programs="now=build/brickfall"
[ -n "$before" ] && programs="before=$before $programs"

echo "## Pacing"
tests/with_xvfb.sh build/bench/pacing_bench --seconds 65 --runs 3 $programs
echo "## Start-up"
tests/with_xvfb.sh build/bench/startup_bench --runs 15 $programs
echo "## Frame cost"
build/bench/frame_cost_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo "## Drawing cost"
for run in 1 2 3; do tests/with_xvfb.sh build/bench/drawing_cost_bench; done
echo "## Sound"
for run in 1 2 3; do SDL_AUDIODRIVER=dummy build/bench/sound_latency_bench 200; done
if [ -x /usr/games/lbreakouthd ]; then
    echo "## Peer"
    tests/with_xvfb.sh build/bench/peer_bench --runs 5 --seconds 20 brickfall=build/brickfall \
        lbreakouthd=/usr/games/lbreakouthd
fi
if [ -n "$before" ]; then
    echo "## CPU in steady play, before and now"
    tests/with_xvfb.sh build/bench/peer_bench --runs 5 --seconds 20 $programs
fi
echo "## Peak memory against the bare window, and what it is made of"
tests/with_xvfb.sh build/bench/peer_bench --runs 3 --seconds 20 $programs \
    "bare=build/bench/bare_window --loop" "bare-textured=build/bench/bare_window --loop --textured"
tests/with_xvfb.sh sh bench/memory_parts.sh --runs 3 $programs \
    "bare=build/bench/bare_window --loop" "bare-textured=build/bench/bare_window --loop --textured"
echo "## Paused against playing"
tests/with_xvfb.sh build/bench/pause_cost_bench --runs 5 --seconds 10 $programs
echo "## Hostile files"
tests/with_xvfb.sh build/bench/hostile_files_bench build/brickfall
echo "## Drawing a level: editor against text"
tests/with_xvfb.sh build/bench/editor_effort_bench
