/*
 * Encodes PNG images into a byte vector in memory. The simple form builds a PngSpec from whole
 * pixels, the spec form turns its packed rows into a row source, and both end in the overload that
 * takes one. That overload owns the palette, output and libpng structures, while runEncode makes
 * the libpng calls in the order the format needs and reports failure as false.
 */
#include "png_writer.h"

#include <png.h>
#include <stdexcept>

namespace {

// libpng's two structures, freed on every way out.
struct PngWriteStructs {
    // Declared before info because members initialise in that order and info is created from it. A
    // null info therefore covers either creation failing.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~PngWriteStructs() { png_destroy_write_struct(&png, &info); }
};

// libpng calls this for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void setTransparency(png_structp png, png_infop info, const PngSpec& spec) {
    if (spec.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_tRNS(png, info, spec.transparency.data(),
                     static_cast<int>(spec.transparency.size()), nullptr);
        return;
    }
    // Reads the i-th 16-bit sample, high byte first: bytes 0x01, 0x02 give 258. A key that is too
    // short throws from at().
    auto sample = [&](std::size_t i) {
        return static_cast<png_uint_16>((spec.transparency.at(i * 2) << 8) |
                                        spec.transparency.at(i * 2 + 1));
    };
    png_color_16 key{};
    if (spec.colourType == PNG_COLOR_TYPE_GRAY) {
        key.gray = sample(0);
    } else {
        key.red = sample(0);
        key.green = sample(1);
        key.blue = sample(2);
    }
    png_set_tRNS(png, info, nullptr, 0, &key);
}

// Holds only plain locals, so libpng's longjmp on an error skips no destructor;
// the palette lives in the caller.
bool runEncode(png_structp png, png_infop info, const PngSpec& spec,
               std::vector<png_color>& palette, const PngRowSource& row,
               std::vector<std::uint8_t>* out) {
    // Any later libpng error jumps back here with a nonzero value; returning false lets encodePng
    // throw after an ordinary return.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendToVector, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width),
                 static_cast<png_uint_32>(spec.height), spec.bitDepth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette goes in before the transparency, whose alphas refer to its entries by position.
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!spec.transparency.empty())
        setTransparency(png, info, spec);
    if (spec.gamma != 0)
        png_set_gAMA_fixed(png, info, spec.gamma);
    png_write_info(png, info);
    // Seven passes for Adam7, otherwise one. Full rows are handed over in every pass, and libpng
    // picks out the pixels that pass needs.
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < spec.height; ++y)
            png_write_row(png, row(y));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> encodePng(const PngSpec& spec, const PngRowSource& row) {
    std::vector<png_color> palette;
    // Takes whole RGB triples only; one or two leftover bytes are ignored.
    for (std::size_t i = 0; i + 2 < spec.paletteRgb.size(); i += 3)
        palette.push_back(
            png_color{spec.paletteRgb[i], spec.paletteRgb[i + 1], spec.paletteRgb[i + 2]});
    std::vector<std::uint8_t> out;
    PngWriteStructs structs;
    if (!structs.info || !runEncode(structs.png, structs.info, spec, palette, row, &out))
        throw std::runtime_error("libpng could not write the PNG");
    return out;
}

std::vector<std::uint8_t> encodePng(const PngSpec& spec) {
    // Row length is derived from the data, so packedRows must hold equal rows and height must not
    // be zero: 18 bytes over 3 rows gives 6 each.
    std::size_t rowBytes = spec.packedRows.size() / static_cast<std::size_t>(spec.height);
    return encodePng(spec, [&](int y) { return spec.packedRows.data() + y * rowBytes; });
}

std::vector<std::uint8_t>
encodeSimplePng(int width, int height, const std::vector<std::uint32_t>& pixels, bool withAlpha) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colourType = withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    spec.packedRows.reserve(pixels.size() * (withAlpha ? 4 : 3));
    // Shifting fixes the byte order on any machine: 0x11223344 is stored as 11 22 33, then 44 only
    // with alpha.
    for (std::uint32_t pixel : pixels) {
        spec.packedRows.push_back(static_cast<std::uint8_t>(pixel >> 24));
        spec.packedRows.push_back(static_cast<std::uint8_t>(pixel >> 16));
        spec.packedRows.push_back(static_cast<std::uint8_t>(pixel >> 8));
        if (withAlpha)
            spec.packedRows.push_back(static_cast<std::uint8_t>(pixel));
    }
    return encodePng(spec);
}
