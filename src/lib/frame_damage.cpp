/*
 * Finds which parts of a picture need drawing again by comparing a hash per tile with the last
 * finished frame's. The noting calls fold each drawing into the tiles it touches; finishFrame
 * turns the tiles that differ into rectangles, then swaps the two sets of hashes. So beginFrame
 * must run before a frame's first drawing: after the swap, drawing_ holds the hashes of an older
 * frame.
 */
#include "lib/frame_damage.h"

#include <algorithm>

#include "lib/fnv1a.h"

namespace {

constexpr std::uint64_t blackTile = 14695981039346656037ull; // FNV-1a's start

// Continues the hash from the tile's present value, so the same drawings in another order give
// another fingerprint.
std::uint64_t mixed(std::uint64_t tile, std::uint64_t what) {
    Fnv1a hash{tile};
    hash.add(what);
    return hash.hash;
}

} // namespace

void FrameDamage::resize(int width, int height) {
    width_ = width;
    height_ = height;
    // Rounds up so that a partial tile at the edge counts: a width of 100 gives 115 / 16 = 7
    // columns, the last 4 pixels wide.
    columns_ = (width + tileSize - 1) / tileSize;
    rows_ = (height + tileSize - 1) / tileSize;
    auto tiles = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    drawing_.assign(tiles, blackTile);
    kept_.assign(tiles, blackTile);
    rects_.clear();
    rects_.reserve(tiles);
}

void FrameDamage::beginFrame() {
    std::fill(drawing_.begin(), drawing_.end(), blackTile);
}

void FrameDamage::noteDrawing(std::uint64_t what, int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom)
        return;
    // right and bottom are exclusive, hence the - 1: a right of 32 ends in column 1, not 2.
    for (int row = top / tileSize; row <= (bottom - 1) / tileSize; ++row)
        for (int column = left / tileSize; column <= (right - 1) / tileSize; ++column) {
            std::uint64_t& tile = drawing_[static_cast<std::size_t>(row * columns_ + column)];
            tile = mixed(tile, what);
        }
}

void FrameDamage::noteWholePicture(std::uint64_t what) {
    for (std::uint64_t& tile : drawing_)
        tile = mixed(tile, what);
}

const std::vector<PixelRect>& FrameDamage::finishFrame(bool kept) {
    rects_.clear();
    for (int row = 0; row < rows_; ++row) {
        // Rectangles before thisRow came from the rows above; only those
        // reaching this row's top can grow down.
        auto thisRow = rects_.begin() + static_cast<std::ptrdiff_t>(rects_.size());
        for (int column = 0; column < columns_;) {
            auto at = [&](int c) { return static_cast<std::size_t>(row * columns_ + c); };
            if (kept && drawing_[at(column)] == kept_[at(column)]) {
                ++column;
                continue;
            }
            int first = column;
            while (column < columns_ && (!kept || drawing_[at(column)] != kept_[at(column)]))
                ++column;
            PixelRect run{first * tileSize, row * tileSize,
                          std::min(column * tileSize, width_) - first * tileSize,
                          std::min((row + 1) * tileSize, height_) - row * tileSize};
            // The same run on the row above grows down instead.
            auto above = std::find_if(rects_.begin(), thisRow, [&](const PixelRect& r) {
                return r.x == run.x && r.width == run.width && r.y + r.height == run.y;
            });
            if (above != thisRow) {
                above->height += run.height;
            } else {
                // push_back invalidates thisRow when it is the end iterator, so its place is
                // carried over as an index.
                auto index = thisRow - rects_.begin();
                rects_.push_back(run);
                thisRow = rects_.begin() + index;
            }
        }
    }
    std::swap(kept_, drawing_); // beginFrame fills drawing_ anew
    return rects_;
}
