#!/bin/sh
# The tests that watch the real program (in a window, on the sound device,
# installed, in Chromium) run while two CPU-bound processes take the machine's
# time beside them, as on a busy desktop or build farm: a test that waits a
# fixed time instead of for what it means fails here. The load is stopped
# however the run ends. Needs the default preset's build (scripts/test.sh
# makes it) and, for the browser, what scripts/web_test.sh installs.
#   sh scripts/test_under_load.sh [LOADS]     (2 CPU-bound processes unless given)
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh"
loads=${1:-2}
[ -x build/brickfall ] || { echo "test_under_load: build the default preset first" >&2; exit 1; }

load_pids=""
install_prefix=$(mktemp -d)
stop_load() {
    for pid in $load_pids; do kill "$pid" 2>/dev/null || true; done
    for pid in $load_pids; do wait "$pid" 2>/dev/null || true; done
    load_pids=""
    rm -rf "$install_prefix"
}
trap stop_load EXIT
trap 'stop_load; exit 130' INT TERM

i=0
while [ "$i" -lt "$loads" ]; do
    # A busy loop in a shell of its own: all the CPU it is given, no memory.
    sh -c 'while :; do :; done' &
    load_pids="$load_pids $!"
    i=$((i + 1))
done
echo "test_under_load: $loads CPU-bound processes running beside the tests"

started=$(date +%s)
# The real-window, e2e and device tests, then the sound device's and the
# install's checks, one after another so the load is theirs alone.
ctest --test-dir build --output-on-failure -L 'real-window'
ctest --test-dir build --output-on-failure -R '^(device_audio_tests|device_input_tests|install_validates)$'
cmake --install build --prefix "$install_prefix" >/dev/null
tests/with_xvfb.sh build/tests/installed_game_check "$install_prefix/bin/brickfall"
sh scripts/web_test.sh
echo "test_under_load: every test passed under load in $(($(date +%s) - started)) s"
