// What a frame changed, told from what it drew. The picture is cut into
// tiles, and each tile gets a fingerprint of every drawing that touched it,
// in order, from a black start. A tile whose fingerprint is the one the kept
// picture was drawn with holds the same pixels already; only the others are
// drawn again, each clipped to its tiles, with every drawing that touches
// them replayed in order, so each pixel ends as a whole frame would leave it.
#pragma once

#include <cstdint>
#include <vector>

// Pixels [x, x + width) x [y, y + height), rows counted from the top.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class FrameDamage {
  public:
    static constexpr int tileSize = 16; // pixels each way

    // A picture of this size; nothing of it is kept yet.
    void resize(int width, int height);
    // A frame begins, from black.
    void beginFrame();
    // A drawing, named by `what` (the same for the same pixels drawn the
    // same way), covering [left, right) x [top, bottom); clipped to the picture.
    void noteDrawing(std::uint64_t what, int left, int top, int right, int bottom);
    // A drawing over the whole picture (the dimming under the pause sign).
    void noteWholePicture(std::uint64_t what);
    // The rectangles to draw again: where this frame differs from the
    // picture last finished, when `kept` (the target still holds that
    // picture), else all of it. This frame is then the one kept. Runs of
    // tiles along a row are one rectangle, and equal runs on rows below it
    // join it.
    const std::vector<PixelRect>& finishFrame(bool kept);

  private:
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<std::uint64_t> drawing_; // this frame's fingerprint per tile
    std::vector<std::uint64_t> kept_;    // the last finished frame's
    std::vector<PixelRect> rects_;
};
