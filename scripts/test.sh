#!/bin/sh
# Installs what is missing, builds, and runs every test: the unit tests, the
# real-window tests under an Xvfb they start and stop themselves, the unit
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# fuzz targets (clang, with the sanitizers) over their corpora plus a fixed
# number of new inputs each, the browser build played in Chromium, and last
# the Debian package built, installed, run and purged (as root, or through sudo).
# The tests that watch the real program run twice: as they are, and again
# with two CPU-bound processes beside them (scripts/test_under_load.sh), so a
# test that waits a fixed time instead of for what it means cannot stay.
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh"
use_scratch_home
# shellcheck disable=SC2086 # the package lists are words on purpose
need_packages $BUILD_PACKAGES $TEST_PACKAGES
jobs=$(nproc)

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

sh scripts/web_test.sh
sh scripts/test_under_load.sh

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"

sh scripts/package_test.sh
