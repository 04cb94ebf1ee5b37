#!/bin/sh
# Installs what is missing, builds, and starts the game.
set -e
cd "$(dirname "$0")/.."
. scripts/packages.sh
sh scripts/install-packages.sh $BUILD_PACKAGES
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKFALL_TESTS=OFF >/dev/null
cmake --build build
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "brickfall: no display to open the game window on (DISPLAY is not set); run it from a graphical desktop." >&2
    exit 1
fi
exec ./build/brickfall
