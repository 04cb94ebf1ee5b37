// loadImage, loadImageStrip and the mask colour they use.
#include <deque>
#include <new>

#include "lib/load_budgets.h"
#include "lib/module_state.h"
#include "platform/file_bytes.h"
#include "platform/image_pixels.h"

namespace {

// clang-format off
#define IMAGE_LOADING_STATE(X)                                                                     \
    X(MaskColour, maskColour, program, {})                                                         \
    X(std::deque<Image>, loadedImages, program, {}) /* held to the end; a deque never moves them */
// clang-format on
BRICKFALL_MODULE_STATE(IMAGE_LOADING_STATE)

constexpr int imageMaskedFlag = 4;

// The game's images are noted in a recording; the interface's are not, and
// the program carries its own copy of each (built_in_files.h).
enum class Source { gameFile, interfaceArt };

// Both steps write to the same `reason`, so whichever fails first is the one reported. `picture`
// is only to be used when this returns true.
bool decodeFile(const std::string& path, DecodedPicture& picture, Source source) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    bool read = source == Source::gameFile ? readFileRecorded(path, bytes, reason)
                                           : readInterfaceFile(path, bytes, reason);
    if (!read || !decodePng(bytes, picture, reason)) {
        setLoadFailureReason(reason);
        return false;
    }
    return true;
}

// A frame the graphics driver could not hold as one texture would draw as nothing.
bool fitsTheDriver(int width, int height) {
    // A limit of 0 or less switches the check off. Otherwise each side is held to it alone: with
    // 4096, a frame of 4096 x 10 passes and one of 4097 x 10 does not.
    int limit = textureSideLimit();
    if (limit <= 0 || (width <= limit && height <= limit))
        return true;
    setLoadFailureReason("a frame of " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels is larger than the graphics driver's limit of " +
                         std::to_string(limit));
    return false;
}

// Takes the pixels out of `cells`, leaving them empty, and returns a pointer into loadedImages:
// the list owns the image, so callers must not delete it. Each cell has to hold width x height
// pixels of four bytes.
Image* keepImage(int width, int height, std::vector<std::vector<std::uint8_t>>& cells,
                 bool hasAlpha, int flags) {
    Image& image = loadedImages.emplace_back();
    image.width = width;
    image.height = height;
    // Masking happens once, here, and writes over the pixels. A picture that came with alpha keeps
    // its own, whatever the flags say.
    for (auto& cell : cells) {
        // Each cell is masked as a picture of its own, so neighbour colours
        // never come from the next frame of a strip.
        if (!hasAlpha && (flags & imageMaskedFlag))
            applyMask(cell, width, height, maskColour);
        image.frames.push_back(ImageFrame{std::move(cell), 0});
    }
    return &image;
}

Image* loadPicture(const std::string& path, int flags, Source source) {
    // Running out of memory while decoding or copying is reported like a bad file, with nullptr
    // and a reason; other exceptions pass through to the caller.
    try {
        DecodedPicture picture;
        if (!decodeFile(path, picture, source) || !fitsTheDriver(picture.width, picture.height))
            return nullptr;
        // A whole picture is handled as a strip of one cell, so both loaders share keepImage.
        std::vector<std::vector<std::uint8_t>> cells(1);
        cells[0] = std::move(picture.rgba);
        // Only the pixels were moved out above; the sizes and hasAlpha can still be read.
        return keepImage(picture.width, picture.height, cells, picture.hasAlpha, flags);
    } catch (const std::bad_alloc&) {
        setLoadFailureReason("out of memory");
        return nullptr;
    }
}

Image* loadStrip(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                 int cellCount, int flags, Source source) {
    try {
        DecodedPicture picture;
        // The cell is measured, not the sheet, because each cell becomes a frame of its own: under
        // a limit of 4096, a sheet 8000 wide cut into cells of 64 x 64 passes.
        if (!decodeFile(path, picture, source) || !fitsTheDriver(cellWidth, cellHeight))
            return nullptr;
        std::vector<std::vector<std::uint8_t>> cells;
        // A firstCell of 2 with a cellCount of 3 needs five whole cells in the sheet; with fewer,
        // no image is kept.
        if (!cutStrip(picture, cellWidth, cellHeight, firstCell, cellCount, cells)) {
            setLoadFailureReason("too few cells for the strip");
            return nullptr;
        }
        return keepImage(cellWidth, cellHeight, cells, picture.hasAlpha, flags);
    } catch (const std::bad_alloc&) {
        setLoadFailureReason("out of memory");
        return nullptr;
    }
}

} // namespace

// Counts for images loaded after the call; those already masked stay as they are. Each value keeps
// its low eight bits, so 256 becomes 0.
void setMaskColour(int red, int green, int blue) {
    maskColour = MaskColour{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                            static_cast<std::uint8_t>(blue)};
}

// This is the live list, not a copy. A later load leaves references to its images good but makes
// iterators invalid, so load nothing while walking it.
const std::deque<Image>& loadedImageList() {
    return loadedImages;
}

Image* loadImage(const std::string& path, int flags) {
    return loadPicture(path, flags, Source::gameFile);
}

Image* loadImageStrip(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                      int cellCount, int flags) {
    return loadStrip(path, cellWidth, cellHeight, firstCell, cellCount, flags, Source::gameFile);
}

// Takes no flags from the caller: defaultImageFlags decides whether the mask applies.
Image* loadInterfaceImage(const std::string& path) {
    return loadPicture(path, defaultImageFlags, Source::interfaceArt);
}

Image* loadInterfaceImageStrip(const std::string& path, int cellWidth, int cellHeight,
                               int cellCount) {
    return loadStrip(path, cellWidth, cellHeight, 0, cellCount, defaultImageFlags,
                     Source::interfaceArt);
}
