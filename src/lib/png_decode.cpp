#include "lib/png_decode.h"

#include <array>
#include <csetjmp>
#include <cstring>
#include <new>
#include <png.h>

#include "lib/load_budgets.h"
#include "lib/module_state.h"

// libpng's row reader rather than its simplified one (png_image_*), which
// would shift stored colours, and with them the mask colour: it applies a
// gAMA chunk and takes 16-bit samples without one to be linear. Since the
// 2025 security fixes (in Debian's 1.6.39 too) it also garbles Adam7-interlaced
// 16-bit files. And it stops after the last row, so a file cut before IEND
// would load.

namespace {

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

// libpng's two structures, freed on every way out: a decode error, a refusal
// or an allocation failure thrown past them.
struct PngReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void readFromMemory(png_structp png, png_bytep target, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->size - reader->position < length)
        png_error(png, "file ends too early");
    std::memcpy(target, reader->data + reader->position, length);
    reader->position += length;
}

// Written just before each read: never put back.
using PngErrorText = std::array<char, 200>;
#define PNG_DECODE_STATE(X) X(PngErrorText, lastPngError, program, {})
BRICKFALL_MODULE_STATE(PNG_DECODE_STATE)

void onPngError(png_structp png, png_const_charp message) {
    std::snprintf(lastPngError.data(), lastPngError.size(), "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

bool withinBudget(png_uint_32 width, png_uint_32 height) {
    png_uint_32 sideLimit = static_cast<png_uint_32>(maxImageSide);
    return width <= sideLimit && height <= sideLimit &&
           static_cast<long>(width) * static_cast<long>(height) <= maxImagePixels;
}

png_uint_32 bigEndian32(const std::uint8_t* p) {
    return (static_cast<png_uint_32>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The size the header declares, read before libpng sees the file, so the
// refusal can say what it was. A file whose first chunk is not IHDR is left
// for libpng to reject.
bool headerOverBudget(const std::vector<std::uint8_t>& bytes, std::string& reason) {
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    png_uint_32 width = bigEndian32(bytes.data() + 16);
    png_uint_32 height = bigEndian32(bytes.data() + 20);
    if (withinBudget(width, height))
        return false;
    reason = "image too large: " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels (at most " + std::to_string(maxImageSide) + " a side and " +
             std::to_string(maxImagePixels / mebi) + " megapixels in all)";
    return true;
}

// Holds only plain locals so that a longjmp out of libpng skips no destructor;
// the buffers live in the caller.
bool runDecode(png_structp png, png_infop info, MemoryReader* reader, DecodedPicture& out,
               std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, reader, readFromMemory);
    // libpng refuses a larger header itself, before it allocates a row.
    png_set_user_limits(png, static_cast<png_uint_32>(maxImageSide),
                        static_cast<png_uint_32>(maxImageSide));
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (!withinBudget(width, height))
        png_error(png, "image too large");

    out.hasAlpha =
        (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!out.hasAlpha)
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    rows.resize(height);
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
    if (headerOverBudget(bytes, reason))
        return false;
    PngReadStructs structs;
    structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    structs.info = structs.png ? png_create_info_struct(structs.png) : nullptr;
    if (!structs.info) {
        reason = "out of memory";
        return false;
    }
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    std::vector<png_bytep> rows;
    bool decoded = false;
    try {
        decoded = runDecode(structs.png, structs.info, &reader, out, rows);
        if (!decoded)
            reason = std::string("undecodable PNG: ") + lastPngError.data();
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
    }
    if (!decoded)
        out = DecodedPicture{};
    return decoded;
}
