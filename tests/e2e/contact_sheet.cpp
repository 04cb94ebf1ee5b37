#include "contact_sheet.h"

#include <string>

namespace {

constexpr std::uint32_t gapColour = 0x303030;
constexpr std::uint32_t numberColour = 0xE8E8E8;
constexpr int digitScale = 2; // screen pixels per font pixel
constexpr int numberMargin = 5;

// Digits 0 to 9, three pixels wide and five high, row by row from the top,
// the high bit of each row on the left.
constexpr unsigned char digitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

void put(Screenshot& sheet, int x, int y, std::uint32_t rgb) {
    sheet.rgb[static_cast<std::size_t>(y) * sheet.width + x] = rgb;
}

// Each tile pixel is the mean of a block of picture pixels, channel by channel.
void drawTile(Screenshot& sheet, const Screenshot& picture, int left, int top) {
    int side = picture.width / sheetShrink;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            unsigned sums[3] = {};
            for (int dy = 0; dy < sheetShrink; ++dy)
                for (int dx = 0; dx < sheetShrink; ++dx) {
                    std::uint32_t rgb = picture.at(x * sheetShrink + dx, y * sheetShrink + dy);
                    for (int c = 0; c < 3; ++c)
                        sums[c] += rgb >> (16 - 8 * c) & 0xFF;
                }
            std::uint32_t mean = 0;
            for (int c = 0; c < 3; ++c)
                mean |= (sums[c] / (sheetShrink * sheetShrink)) << (16 - 8 * c);
            put(sheet, left + x, top + y, mean);
        }
}

// The number with its last digit's right edge at `right` and its bottom at `bottom`.
void drawNumber(Screenshot& sheet, int number, int right, int bottom) {
    std::string digits = std::to_string(number);
    int advance = 4 * digitScale;
    int left = right - static_cast<int>(digits.size()) * advance + digitScale;
    int top = bottom - 5 * digitScale;
    for (std::size_t i = 0; i < digits.size(); ++i)
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column) {
                if (!(digitRows[digits[i] - '0'][row] >> (2 - column) & 1))
                    continue;
                for (int dy = 0; dy < digitScale; ++dy)
                    for (int dx = 0; dx < digitScale; ++dx)
                        put(sheet, left + static_cast<int>(i) * advance + column * digitScale + dx,
                            top + row * digitScale + dy, numberColour);
            }
}

} // namespace

Screenshot contactSheet(const std::vector<Screenshot>& pictures) {
    int tile = pictures.empty() ? 0 : pictures.front().width / sheetShrink;
    int rows = (static_cast<int>(pictures.size()) + sheetColumns - 1) / sheetColumns;
    Screenshot sheet;
    sheet.width = sheetColumns * tile + (sheetColumns + 1) * sheetGap;
    sheet.height = rows * tile + (rows + 1) * sheetGap;
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height, gapColour);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        int left = sheetGap + static_cast<int>(i) % sheetColumns * (tile + sheetGap);
        int top = sheetGap + static_cast<int>(i) / sheetColumns * (tile + sheetGap);
        drawTile(sheet, pictures[i], left, top);
        // Bottom right: the first frame of a level has nothing drawn there.
        drawNumber(sheet, static_cast<int>(i) + 1, left + tile - numberMargin,
                   top + tile - numberMargin);
    }
    return sheet;
}
