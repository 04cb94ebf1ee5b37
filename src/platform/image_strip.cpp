/*
 * Copies a run of equal cells out of a decoded RGBA picture, counted left to right and then down,
 * into one tightly packed buffer each.
 */
#include "platform/image_pixels.h"

#include <cstring>

bool cutStrip(const DecodedPicture& picture, int cellWidth, int cellHeight, int firstCell,
              int cellCount, std::vector<std::vector<std::uint8_t>>& cells) {
    if (cellWidth <= 0 || cellHeight <= 0 || firstCell < 0 || cellCount <= 0)
        return false;
    long across = picture.width / cellWidth;
    long down = picture.height / cellHeight;
    // A cell wider or taller than the picture makes the product 0 and fails here, so the divisions
    // by across below never divide by zero.
    if (across * down < static_cast<long>(firstCell) + cellCount)
        return false;

    cells.assign(static_cast<std::size_t>(cellCount), {});
    std::size_t rowBytes = static_cast<std::size_t>(cellWidth) * 4;
    for (int k = 0; k < cellCount; ++k) {
        // With 3 cells across, cell 4 is column 1 of row 1; leftover pixels at the right edge
        // belong to no cell.
        long cell = firstCell + k;
        long left = cellWidth * (cell % across);
        long top = cellHeight * (cell / across);
        std::vector<std::uint8_t>& out = cells[static_cast<std::size_t>(k)];
        out.resize(rowBytes * cellHeight);
        for (int y = 0; y < cellHeight; ++y) {
            const std::uint8_t* source =
                &picture.rgba[((top + y) * static_cast<long>(picture.width) + left) * 4];
            std::memcpy(&out[y * rowBytes], source, rowBytes);
        }
    }
    return true;
}
