#!/bin/sh
# Installs what is missing, builds, and runs every test: the unit tests, the
# real-window tests under an Xvfb they start and stop themselves, the unit
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# fuzz targets (clang, with the sanitizers) over their corpora plus a fixed
# number of new inputs each.
set -e
cd "$(dirname "$0")/.."
. scripts/packages.sh
sh scripts/install-packages.sh $BUILD_PACKAGES $TEST_PACKAGES
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKFALL_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRICKFALL_SANITIZE=ON -DBRICKFALL_TESTS=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE real-window

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKFALL_FUZZ=ON -DBRICKFALL_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_level_file fuzz_set_list fuzz_wav fuzz_png
ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz
