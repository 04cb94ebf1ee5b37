// Files a player's resources folder may hold by accident or by malice: every
// loader refuses them from the file's kind, size or header, with a reason,
// before it reads or allocates much.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <sys/stat.h>
#include <zlib.h>

#include "lib/load_budgets.h"
#include "lib/png_decode.h"
#include "platform/platform.h"
#include "png_writer.h"
#include "write_bytes.h"

namespace fs = std::filesystem;

namespace {

class HostileFiles : public ::testing::Test {
  protected:
    fs::path folder = fs::temp_directory_path() / ("brickfall-hostile-" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The side limit outlives the test that sets it. Left at 32 it would make later tests in
        // the same process refuse wide pictures, such as the 4096-pixel one that loads with the
        // limit at 0.
        setTextureSideLimit(0);
        fs::remove_all(folder);
    }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string path = (folder / name).string();
        writeBytes(path, bytes);
        return path;
    }
};

// PNG stores its integers with the highest byte first: 4097 is appended as 00 00 10 01. The cast
// keeps the low eight bits of each shifted value.
void putBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The signature and an IHDR chunk with a good CRC: all a loader may read
// before it must refuse a picture too large to decode.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length field counts only the chunk's data: 4 bytes of width, 4 of height and the 5
    // single-byte fields.
    putBigEndian(bytes, 13);
    // Marked after the length field because the CRC leaves that field out. It covers the 4-byte
    // type and 13 data bytes, hence the 17 below; the whole result is 33 bytes long.
    std::size_t chunkStart = bytes.size();
    for (char c : std::string("IHDR"))
        bytes.push_back(static_cast<std::uint8_t>(c));
    putBigEndian(bytes, width);
    putBigEndian(bytes, height);
    bytes.insert(bytes.end(), {8, 0, 0, 0, 0}); // 8-bit grey, no interlace
    putBigEndian(bytes, static_cast<std::uint32_t>(crc32(0, bytes.data() + chunkStart, 17)));
    return bytes;
}

} // namespace

TEST_F(HostileFiles, OnlyRegularFilesWithinTheSizeBudgetAreRead) {
    fs::create_directory(folder / "a folder.png");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // A loader that opened it the plain way would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((folder / "fifo.png").c_str(), 0644), 0);
    // The device links never run out of data, so reading until the end would not finish. The kind
    // of file must be judged on the link's target, not on its name or extension.
    fs::create_symlink("/dev/zero", folder / "zero.txt");
    fs::create_symlink("/dev/urandom", folder / "urandom.png");
    // Created empty and then stretched to one byte past the budget, the smallest size that must be
    // refused.
    std::string oversized = write("huge.wav", {});
    fs::resize_file(oversized, maxFileBytes + 1); // sparse: nothing is written
    fs::create_symlink(folder / "missing", folder / "dangling.png");

    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {(folder / "a folder.png").string(), "not a regular file"},
        {(folder / "fifo.png").string(), "not a regular file"}, // and opening it did not wait
        {(folder / "zero.txt").string(), "not a regular file"},
        {(folder / "urandom.png").string(), "not a regular file"},
        {oversized, "larger than the 64 MiB a file may be"},
        {(folder / "dangling.png").string(), "No such file or directory"},
    };
    // Each path goes through all four ways of opening a file, which must agree on the reason.
    // loadFailureReason takes no argument, so it is read straight after each call, before the next
    // one can replace it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(loadImage(c.path, defaultImageFlags), nullptr);
        EXPECT_EQ(loadFailureReason(), c.reason);
        EXPECT_EQ(loadImageStrip(c.path, 32, 16, 0, 8, defaultImageFlags), nullptr);
        EXPECT_EQ(loadFailureReason(), c.reason);
        EXPECT_EQ(loadSound(c.path, 0), nullptr);
        EXPECT_EQ(loadFailureReason(), c.reason);
        EXPECT_EQ(openFile(c.path, 1, 0), nullptr);
        EXPECT_EQ(loadFailureReason(), c.reason);
    }
}

TEST_F(HostileFiles, PicturesOverTheBudgetAreRefusedFromTheirHeader) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
        const char* reason;
    };
    // The cases separate the two limits. 4097 x 1 breaks only the side limit, with just 4097
    // pixels, while 4096 x 4096 keeps to it but has 16,777,216 pixels. The last height is 2^31 -
    // 1, the largest a PNG header may state.
    const Case cases[] = {
        {"16000 x 16000 grey", 16000, 16000,
         "image too large: 16000 x 16000 pixels (at most 4096 a side and 4 megapixels in all)"},
        {"4097 wide", 4097, 1,
         "image too large: 4097 x 1 pixels (at most 4096 a side and 4 megapixels in all)"},
        {"4096 x 4096: over 4 megapixels", 4096, 4096,
         "image too large: 4096 x 4096 pixels (at most 4096 a side and 4 megapixels in all)"},
        {"largest side, 2^31 down", 1, 0x7fffffff,
         "image too large: 1 x 2147483647 pixels (at most 4096 a side and 4 megapixels in all)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedPicture picture;
        std::string reason;
        // No pixel data follows the header, so a decoder that went on past it would report a
        // damaged file and not the size.
        EXPECT_FALSE(decodePng(pngHeaderOnly(c.width, c.height), picture, reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_TRUE(picture.rgba.empty());
    }
    // At the budget's edge a whole picture still loads.
    Image* wide = loadImage(
        write("wide.png",
              encodeSimplePng(4096, 2, std::vector<std::uint32_t>(8192, 0x102030FF), false)),
        defaultImageFlags);
    // Exactly 4096 wide and 8192 pixels in all: the side limit includes its own value.
    ASSERT_NE(wide, nullptr) << loadFailureReason();
    EXPECT_EQ(wide->width, 4096);
}

TEST_F(HostileFiles, DamagedOrForeignPicturesAreRefusedWithAReason) {
    std::vector<std::uint8_t> good =
        encodeSimplePng(4, 4, std::vector<std::uint32_t>(16, 0x112233FF), false);
    std::vector<std::uint8_t> badCrc = good;
    // A PNG ends with an IEND chunk of 12 bytes (length, type and CRC, no data), so the 13th byte
    // from the end is the last one before it.
    badCrc[good.size() - 13] ^= 0xff; // the last byte of the IDAT chunk's CRC
    std::vector<std::uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0, 1};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reasonStart;
    };
    // Signature and IHDR take the first 33 bytes, so a cut at 40 leaves a good header and 7 bytes
    // of the next chunk. The header-only case is within the size budget and fails only for want of
    // pixel data.
    const Case cases[] = {
        {"zero bytes", {}, "not a PNG file"},
        {"a JPEG named .png", jpeg, "not a PNG file"},
        {"a bad CRC", badCrc, "undecodable PNG: "},
        {"cut in the middle", {good.begin(), good.begin() + 40}, "undecodable PNG: "},
        {"only the header", pngHeaderOnly(4, 4), "undecodable PNG: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadImage(write("bad.png", c.bytes), defaultImageFlags), nullptr);
        // rfind with position 0 can match only at the start, so this is a prefix test. What
        // follows "undecodable PNG: " is left open.
        EXPECT_EQ(loadFailureReason().rfind(c.reasonStart, 0), 0u) << loadFailureReason();
    }
    setMaskColour(255, 0, 255);
    Image* tiny =
        loadImage(write("tiny.png", encodeSimplePng(1, 1, {0xFF00FFFF}, false)), defaultImageFlags);
    ASSERT_NE(tiny, nullptr) << "1 x 1 is a picture like any other";
    EXPECT_EQ(tiny->frames[0].rgba[3], 0) << "and its one magenta pixel is masked";
}

TEST_F(HostileFiles, AFrameLargerThanTheDriversTexturesIsRefused) {
    setTextureSideLimit(32);
    // Only the width, 64, is over the limit of 32; the height of 8 is within it. One side too long
    // is enough to refuse a frame.
    std::string wide = write(
        "wide.png", encodeSimplePng(64, 8, std::vector<std::uint32_t>(64 * 8, 0x102030FF), false));
    EXPECT_EQ(loadImage(wide, defaultImageFlags), nullptr);
    EXPECT_EQ(loadFailureReason(),
              "a frame of 64 x 8 pixels is larger than the graphics driver's limit of 32");
    // A strip wider than the limit is fine: each 32 x 16 cell is its own texture.
    std::string strip =
        write("strip.png",
              encodeSimplePng(256, 16, std::vector<std::uint32_t>(256 * 16, 0x102030FF), false));
    EXPECT_NE(loadImageStrip(strip, 32, 16, 0, 8, defaultImageFlags), nullptr)
        << loadFailureReason();
}
