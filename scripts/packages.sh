# The Debian packages the game builds with, and those its tests add.
BUILD_PACKAGES="g++ cmake ninja-build pkg-config libsdl2-dev libgl-dev libgl1-mesa-dri libpng-dev zlib1g-dev"
# clang and its runtime build the fuzz targets (libFuzzer with the sanitizers);
# Google Benchmark builds the benchmarks, which the test command compiles;
# desktop-file-utils and appstream validate what the install writes;
# clang-format checks the layout of the code.
TEST_PACKAGES="libgtest-dev xvfb xauth libx11-dev libxtst-dev clang libclang-rt-14-dev libbenchmark-dev desktop-file-utils appstream clang-format"
# The browser build: emcc and its node, and what unpacks Debian's zlib and
# libpng sources (scripts/web_sources.sh); its tests add Debian's Chromium,
# which puppeteer-core (from npm, tests/web/package.json) drives. vorbis-tools
# encodes the page's sounds (oggenc, web/sound_files.mjs).
WEB_PACKAGES="emscripten cmake ninja-build dpkg-dev bzip2 xz-utils ca-certificates vorbis-tools"
WEB_TEST_PACKAGES="chromium"
# The Debian package (scripts/package.sh): debhelper and dpkg's build tools;
# lintian checks it. The build's own dependencies are debian/control's.
PACKAGE_PACKAGES="dpkg-dev debhelper lintian"
