// Allocation failure while loading: the loader gives none with the reason
// "out of memory" (so the game names the file), and frees what it held.
// This program replaces the global allocator, so it is a test binary of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "platform/platform.h"
#include "png_writer.h"
#include "wav_writer.h"
#include "write_bytes.h"

namespace {

std::size_t largestAllowed = static_cast<std::size_t>(-1); // bytes one allocation may ask for

} // namespace

void* operator new(std::size_t bytes) {
    if (bytes > largestAllowed)
        throw std::bad_alloc();
    if (void* memory = std::malloc(bytes ? bytes : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

std::string writeTemp(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("brickfall-oom-" + std::to_string(getpid()) + "-" + name))
                           .string();
    writeBytes(path, bytes);
    return path;
}

} // namespace

TEST(OutOfMemory, ALoaderThatCannotAllocateGivesNoneAndSaysWhy) {
    std::string picture = writeTemp(
        "big.png",
        encodeSimplePng(512, 512, std::vector<std::uint32_t>(512 * 512, 0x123456FF), false));
    std::string strip = writeTemp(
        "strip.png",
        encodeSimplePng(256, 16, std::vector<std::uint32_t>(256 * 16, 0x123456FF), false));
    std::string sound =
        writeTemp("long.wav", encodeWav(std::vector<std::int16_t>(8000 * 5, 0x1010), 8000));

    // Each file reads in well under 256 kB; what it decodes or converts to does not.
    largestAllowed = 256 * 1024;
    EXPECT_EQ(loadImage(picture, defaultImageFlags), nullptr);
    EXPECT_EQ(loadFailureReason(), "out of memory");
    EXPECT_EQ(loadSound(sound, 0), nullptr);
    EXPECT_EQ(loadFailureReason(), "out of memory");
    largestAllowed = 1024; // the strip's file itself
    EXPECT_EQ(loadImageStrip(strip, 32, 16, 0, 8, defaultImageFlags), nullptr);
    EXPECT_EQ(loadFailureReason(), "out of memory");

    largestAllowed = static_cast<std::size_t>(-1);
    EXPECT_NE(loadImage(picture, defaultImageFlags), nullptr) << "and with memory it loads";
    EXPECT_NE(loadSound(sound, 0), nullptr);
    for (const std::string& path : {picture, strip, sound})
        std::filesystem::remove(path);
}
