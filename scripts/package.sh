#!/bin/sh
# Installs what is missing and builds the Debian package:
# build-deb/brickfall_VERSION_ARCH.deb, with its -dbgsym beside it.
#
#   sh scripts/package.sh
#   sudo apt install ./build-deb/brickfall_*.deb
#
# dpkg-buildpackage writes its results into the parent of the tree it builds,
# so it builds a copy in build-deb/source: the tree and its parent stay clean.
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh"
# shellcheck disable=SC2086 # the package lists are words on purpose
need_packages $PACKAGE_PACKAGES $BUILD_PACKAGES
out=build-deb
rm -rf "$out"
mkdir -p "$out/source"
tar --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=node_modules -cf - . |
    tar -xf - -C "$out/source"
(cd "$out/source" && dpkg-buildpackage -us -uc -b)
rm -rf "$out/source"
ls "$out"/brickfall_*.deb
