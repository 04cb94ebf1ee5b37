#include "screen_reading.h"

#include <algorithm>

#include "grid_cell.h"

namespace {

constexpr int clientSide = 768; // pixels
constexpr int cellWidth = 32;   // a capsule is a cell wide and starts at its block's left
constexpr int paddleTop = 700;
constexpr int exitLeft = 686; // the exit arrow's 48 x 32 image is drawn at (686, 686)

bool lit(std::uint32_t rgb) {
    return rgb != 0;
}

} // namespace

// A capsule's body is solid 4 to 27 pixels from its left on every row but the
// last: two lit pixels 16 apart on one row are wider than a ball or a bolt,
// and below the blocks nothing else that wide is drawn above the paddle's top
// but the exit arrow. From its top at 700 on, a capsule is lost among the
// paddle's rows; by then it has been seen, and caught or not, for 100 pixels.
std::vector<CapsuleSighting> findLowCapsules(const Screenshot& shot) {
    std::vector<CapsuleSighting> capsules;
    bool arrow = exitShown(shot);
    for (int left = 0; left < clientSide; left += cellWidth) {
        if (arrow && left + 24 >= exitLeft)
            break;
        for (int y = 600; y < paddleTop; ++y) {
            if (lit(shot.at(left + 8, y)) && lit(shot.at(left + 24, y))) {
                capsules.push_back({left, y});
                break;
            }
        }
    }
    return capsules;
}

int countLifeIcons(const Screenshot& shot) {
    // 28 x 8 icons in a row from (20, 730), 36 pixels apart.
    int icons = 0;
    while (20 + icons * 36 + 14 < clientSide && lit(shot.at(20 + icons * 36 + 14, 734)))
        ++icons;
    return icons;
}

bool exitShown(const Screenshot& shot) {
    // Three solid points of the arrow, two of them above the paddle's top.
    return lit(shot.at(700, 697)) && lit(shot.at(714, 690)) && lit(shot.at(714, 712));
}

std::array<bool, 768> readBlocks(const Screenshot& shot) {
    std::array<bool, 768> blocks{};
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 24; ++column) {
            // The block image is shades of brown at its centre: red over green over blue.
            std::uint32_t rgb = shot.at(column * cellWidth + 16, row * 16 + 8);
            unsigned red = rgb >> 16 & 0xFF, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
            blocks[static_cast<std::size_t>(cellIndex(column, row))] =
                red >= 100 && red > green && green > blue && blue < 60;
        }
    return blocks;
}

int paddleWidthShown(const Screenshot& shot) {
    // The paddle's row 8 is solid end to end; the longest lit run on it is the paddle.
    int longest = 0, run = 0;
    for (int x = 0; x < clientSide; ++x) {
        run = lit(shot.at(x, paddleTop + 8)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return std::clamp(longest, 64, 128);
}
