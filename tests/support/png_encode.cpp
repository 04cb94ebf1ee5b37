/*
 * Builds PNG files in memory with libpng and writes bytes to disk. encodePng hands the spec's
 * size, colour type, palette, transparency and rows to libpng, which returns the file piece by
 * piece through a callback into one vector. encodeSimplePng splits packed pixels into 8-bit
 * samples and goes through encodePng.
 */
#include "png_encode.h"

#include <fstream>
#include <png.h>
#include <stdexcept>

namespace {

// The io pointer is the vector given to png_set_write_fn; appending keeps the pieces in file
// order.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

} // namespace

std::vector<std::uint8_t> encodePng(const PngSpec& spec) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error jumps back here with a nonzero result, so this stands before the calls that
    // write.
    if (setjmp(png_jmpbuf(png)))
        throw std::runtime_error("test PNG encoding failed");
    png_set_write_fn(png, &out, appendToVector, nullptr);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Only whole triples count: 7 bytes give two entries and the last byte is ignored.
    for (std::size_t i = 0; i + 2 < spec.paletteRgb.size(); i += 3)
        palette.push_back(
            png_color{spec.paletteRgb[i], spec.paletteRgb[i + 1], spec.paletteRgb[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_color_16 key{};
    if (!spec.transparency.empty()) {
        if (spec.colourType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, spec.transparency.data(),
                         static_cast<int>(spec.transparency.size()), nullptr);
        } else {
            // Samples are stored high byte first: 0x01, 0x02 gives 258.
            auto sample = [&](std::size_t i) {
                return static_cast<png_uint_16>((spec.transparency[i * 2] << 8) |
                                                spec.transparency[i * 2 + 1]);
            };
            if (spec.colourType == PNG_COLOR_TYPE_GRAY)
                key.gray = sample(0);
            else {
                key.red = sample(0);
                key.green = sample(1);
                key.blue = sample(2);
            }
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    // The row length comes from the data, not from width and depth: 12 bytes at height 2 are 6 a
    // row. The height must not be 0.
    std::size_t rowBytes = spec.packedRows.size() / static_cast<std::size_t>(spec.height);
    std::vector<std::uint8_t> rows = spec.packedRows;
    for (int y = 0; y < spec.height; ++y)
        png_write_row(png, rows.data() + y * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::uint8_t>
encodeSimplePng(int width, int height, const std::vector<std::uint32_t>& pixels, bool withAlpha) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colourType = withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    for (std::uint32_t pixel : pixels) {
        // The casts keep the low byte, so 0x11223344 gives 11, 22, 33, and 44 only with alpha.
        spec.packedRows.push_back(static_cast<std::uint8_t>(pixel >> 24));
        spec.packedRows.push_back(static_cast<std::uint8_t>(pixel >> 16));
        spec.packedRows.push_back(static_cast<std::uint8_t>(pixel >> 8));
        if (withAlpha)
            spec.packedRows.push_back(static_cast<std::uint8_t>(pixel));
    }
    return encodePng(spec);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}
