/*
 * Turns the bytes of a PNG held in memory into 8-bit RGBA pixels through libpng. decodePng checks
 * the signature, creates the libpng structures and destroys them on each path, while runDecode
 * does the reading between. libpng pulls its input through readFromMemory, and a failure at any
 * point there jumps back to the setjmp in runDecode, with its message left in lastPngError for
 * decodePng to report.
 */
#include "png_decode.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace {

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

void readFromMemory(png_structp png, png_bytep target, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // position never passes size, so this subtraction cannot wrap, where position + length could.
    if (reader->size - reader->position < length)
        png_error(png, "file ends too early");
    std::memcpy(target, reader->data + reader->position, length);
    reader->position += length;
}

char lastPngError[200];

void onPngError(png_structp png, png_const_charp message) {
    std::snprintf(lastPngError, sizeof lastPngError, "%s", message);
    // libpng requires that an error handler does not return; the 1 makes setjmp in runDecode
    // return a second time, as true.
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Holds only plain locals so that a longjmp out of libpng skips no destructor;
// the buffers live in the caller.
bool runDecode(png_structp png, png_infop info, MemoryReader* reader, DecodedPicture& out,
               std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, reader, readFromMemory);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    // At the limit the pixels take 16384 * 16384 * 4 bytes, 1 GiB.
    if (width > 16384 || height > 16384)
        png_error(png, "image too large");

    out.hasAlpha =
        (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Expansion already gives tRNS pictures an alpha channel, so only the rest get an opaque one;
    // either way a pixel ends up four bytes wide, as the row pointers below assume.
    if (!out.hasAlpha)
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    rows.resize(height);
    // The rows point into out.rgba, which must not be resized until the image is read. At width 3,
    // row 2 starts at byte 24.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = out.rgba.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool decodePng(const std::vector<std::uint8_t>& bytes, DecodedPicture& out, std::string& reason) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        reason = "not a PNG file";
        return false;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        reason = "out of memory";
        return false;
    }
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    std::vector<png_bytep> rows;
    bool decoded = runDecode(png, info, &reader, out, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        reason = std::string("undecodable PNG: ") + lastPngError;
        // A failure midway can leave sizes and half-filled pixels behind.
        out = DecodedPicture{};
    }
    return decoded;
}
