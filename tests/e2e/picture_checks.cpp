/*
 * Judges pictures of the running game by counting pixels. The expected images come either from the
 * build's resources folder through the game's own loader, or from PNG bytes built into the program
 * and decoded here. The comparisons mostly return counts, so that a test can expect zero and a
 * failure prints how far off the picture was. Pixels are 0xRRGGBB words, the form in which
 * screenOf delivers them.
 */
#include "picture_checks.h"

#include <X11/Xlib.h>
#include <deque>
#include <stdexcept>

#include "lib/png_decode.h"
#include "platform/built_in_files.h"
#include "program_under_test.h"

const Image* shippedImage(const std::string& name) {
    setMaskColour(255, 0, 255);
    const Image* image = loadImage(builtResources() + "/" + name, defaultImageFlags);
    if (!image)
        throw std::runtime_error("cannot load the shipped " + name);
    return image;
}

const Image* builtInImage(const std::string& name) {
    static std::deque<Image> images; // a deque never moves the images handed out
    std::span<const std::uint8_t> carried = builtInFile("resources/" + name);
    DecodedPicture picture;
    std::string reason;
    if (carried.empty() || !decodePng({carried.begin(), carried.end()}, picture, reason))
        throw std::runtime_error("the program carries no image " + name + " " + reason);
    // Added only after the decode succeeded, so a failure leaves no half-filled entry. Each call
    // adds another image, even for a name asked before, so a check that is polled keeps the
    // pointer in a static.
    Image& image = images.emplace_back();
    image.width = picture.width;
    image.height = picture.height;
    image.frames.push_back(ImageFrame{std::move(picture.rgba), 0});
    return &image;
}

bool pauseSignShown(const Screenshot& shot) {
    static const Image* sign = builtInImage("paused.png");
    return mismatchedPixels(shot, sign, (shot.width - sign->width) / 2,
                            (shot.height - sign->height) / 2, sign->height / 2) == 0;
}

int mismatchedPixels(const Screenshot& shot, const Image* image, int left, int top, int rows) {
    int mismatches = 0;
    for (int y = 0; y < (rows < 0 ? image->height : rows); ++y)
        for (int x = 0; x < image->width; ++x) {
            const std::uint8_t* p =
                &image->frames[0].rgba[(static_cast<std::size_t>(y) * image->width + x) * 4];
            // See-through pixels show whatever lies behind them, and columns past the shot's right
            // edge cannot be seen; neither counts as a mismatch.
            if (p[3] < 128 || left + x >= shot.width)
                continue;
            // Red 255, green 128, blue 0 become 0xFF8000.
            std::uint32_t expected = (std::uint32_t(p[0]) << 16) | (p[1] << 8) | p[2];
            mismatches += shot.at(left + x, top + y) != expected;
        }
    return mismatches;
}

int unevenBlocks(const Screenshot& shot, int factor) {
    int uneven = 0;
    // Only whole blocks are looked at: with a width of 770 and a factor of 4 the last block starts
    // at 764, and the two columns left over are ignored.
    for (int top = 0; top + factor <= shot.height; top += factor)
        for (int left = 0; left + factor <= shot.width; left += factor) {
            bool even = true;
            for (int y = top; y < top + factor && even; ++y)
                for (int x = left; x < left + factor && even; ++x)
                    even = shot.at(x, y) == shot.at(left, top);
            uneven += !even;
        }
    return uneven;
}

Screenshot gamePixels(const Screenshot& shot, int factor) {
    Screenshot game;
    game.width = shot.width / factor;
    game.height = shot.height / factor;
    game.rgb.resize(static_cast<std::size_t>(game.width) * game.height);
    for (int y = 0; y < game.height; ++y)
        for (int x = 0; x < game.width; ++x)
            game.rgb[static_cast<std::size_t>(y) * game.width + x] =
                shot.at(x * factor, y * factor);
    return game;
}

int differingPixels(const Screenshot& a, const Screenshot& b) {
    // The pixels are paired by index, which means the same place only when both shots have the
    // same shape.
    if (a.width != b.width || a.height != b.height)
        throw std::runtime_error("shots of different sizes");
    int differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        differing += a.rgb[i] != b.rgb[i];
    return differing;
}

int paddleLeftEdge(const Screenshot& shot) {
    constexpr int paddleMiddleRow = 708; // the paddle's top at 700, 16 pixels high
    for (int x = 0; x < shot.width; ++x)
        if (shot.at(x, paddleMiddleRow) != 0)
            return x;
    return -1;
}

bool dimmedFrom(std::uint32_t shown, std::uint32_t before) {
    for (int shift : {0, 8, 16}) {
        // A channel of 255 halves to 127, so 127 and 128 both pass; 126 and 129 do not.
        int half = static_cast<int>((before >> shift) & 0xFF) / 2;
        int got = static_cast<int>((shown >> shift) & 0xFF);
        if (got < half || got > half + 1)
            return false;
    }
    return true;
}

ScreenSize screenSize() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        throw std::runtime_error("no X display for the test");
    ScreenSize size{DisplayWidth(display, DefaultScreen(display)),
                    DisplayHeight(display, DefaultScreen(display))};
    XCloseDisplay(display);
    return size;
}

const Screenshot& firstFrameAtScaleOne() {
    // The program runs on the first call only. If that run throws, the static stays uninitialised
    // and the next call tries again.
    static const Screenshot shot = [] {
        ProgramUnderTest game(builtProgram(), "/", "", {"--mute"});
        if (!game.waitForWindow(10000))
            throw std::runtime_error("no window at scale 1: " + game.standardError());
        Screenshot taken = game.screenshot();
        game.pressEscape();
        game.waitForExit(5000);
        return taken;
    }();
    return shot;
}
