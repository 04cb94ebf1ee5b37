/*
 * Saves a picture directly to a disk file through libpng. The file is opened first, then the
 * header is written, then rows are repacked one at a time into a single reused buffer, and the end
 * chunk closes the image. An unopenable path or a libpng error becomes a std::runtime_error naming
 * the path.
 */
#include "png_writer.h"

#include <cstdio>
#include <png.h>
#include <stdexcept>

void writePng(const std::string& path, const Picture& picture, bool withAlpha) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
        throw std::runtime_error("libpng failed on " + path);
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Sized for four bytes a pixel; without alpha the pixels are packed tighter, so the second
    // pixel starts at byte 3 instead of 4.
    std::vector<png_byte> row(std::size_t(picture.width) * 4);
    for (int y = 0; y < picture.height; ++y) {
        std::size_t out = 0;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
            for (int c = 0; c < (withAlpha ? 4 : 3); ++c)
                row[out++] = p[c];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}
