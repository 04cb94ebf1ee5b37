#!/bin/sh
# Installs what is missing, builds, and starts the game.
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh"
# shellcheck disable=SC2086 # the package lists are words on purpose
need_packages $BUILD_PACKAGES
cmake --preset no-tests >/dev/null
cmake --build --preset no-tests
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "brickfall: no display to open the game window on (DISPLAY is not set); run it from a graphical desktop." >&2
    exit 1
fi
exec ./build/brickfall
