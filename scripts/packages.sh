# The Debian packages the game builds with, and those its tests add.
BUILD_PACKAGES="g++ cmake ninja-build pkg-config libsdl2-dev libgl-dev libgl1-mesa-dri libpng-dev zlib1g-dev"
# clang and its runtime build the fuzz targets (libFuzzer with the sanitizers);
# Google Benchmark builds the benchmarks, which the test command compiles;
# desktop-file-utils and appstream validate what the install writes;
# clang-format checks the layout of the code.
TEST_PACKAGES="libgtest-dev xvfb xauth libx11-dev libxtst-dev clang libclang-rt-14-dev libbenchmark-dev desktop-file-utils appstream clang-format"
