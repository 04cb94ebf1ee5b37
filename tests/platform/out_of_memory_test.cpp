// Allocation failure while loading: the loader gives none with the reason
// "out of memory" (so the game names the file), and frees what it held.
// This program replaces the global allocator, so it is a test binary of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "platform.h"
#include "png_encode.h"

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

std::vector<std::uint8_t> monoWav(int rate, int frames) {
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(frames * 2);
    b.resize(b.size() + frames * 2, 0x10);
    return b;
}

} // namespace

TEST(OutOfMemory, ALoaderThatCannotAllocateGivesNoneAndSaysWhy) {
    std::string picture = writeTemp(
        "big.png",
        encodeSimplePng(512, 512, std::vector<std::uint32_t>(512 * 512, 0x123456FF), false));
    std::string strip = writeTemp(
        "strip.png",
        encodeSimplePng(256, 16, std::vector<std::uint32_t>(256 * 16, 0x123456FF), false));
    std::string sound = writeTemp("long.wav", monoWav(8000, 8000 * 5));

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
