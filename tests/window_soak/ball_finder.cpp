/*
 * Finds balls in a screenshot by comparing it with pictures computed from the ball's image.
 * loadBallTemplate renders the image once at each of 16 quarter-pixel offsets. findBalls then
 * tries those pictures at each pixel position that passes a brightness test, and keeps the close
 * matches. Since one ball matches at several neighbouring positions, the matches are sorted and
 * thinned to one sighting each.
 */
#include "ball_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/platform.h"

namespace {

constexpr int ballSide = 8;    // pixels
constexpr int pictureSide = 9; // pixels
// Per drawn pixel and channel: the ball scores below 7, the paddle's best near 24.
constexpr int meanDistanceLimit = 12;

struct Texel {
    double rgba[4];
};

// Bilinear filtering with the edge clamped, as GL_LINEAR with GL_CLAMP_TO_EDGE does.
Texel sample(const Image& image, double u, double v) {
    auto at = [&](int x, int y, int channel) {
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        return image.frames[0].rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + channel];
    };
    int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
    // The fractions weigh the four neighbours. Floor matters at the edge: u = -0.25 gives texel -1
    // and fraction 0.75, where truncation would give a negative weight.
    double fu = u - u0, fv = v - v0;
    Texel t{};
    for (int c = 0; c < 4; ++c)
        t.rgba[c] = at(u0, v0, c) * (1 - fu) * (1 - fv) + at(u0 + 1, v0, c) * fu * (1 - fv) +
                    at(u0, v0 + 1, c) * (1 - fu) * fv + at(u0 + 1, v0 + 1, c) * fu * fv;
    return t;
}

BallPicture drawnAt(const Image& image, double dx, double dy) {
    BallPicture picture;
    picture.dx = dx;
    picture.dy = dy;
    for (int row = 0; row < pictureSide; ++row)
        for (int column = 0; column < pictureSide; ++column) {
            std::size_t k = static_cast<std::size_t>(row) * pictureSide + column;
            // Pixel centres inside the quad are drawn; texel centres sit at half pixels.
            double cx = column + 0.5 - dx, cy = row + 0.5 - dy;
            // With dx 0.75, column 0 has its centre at -0.25 and is skipped, while column 8 lands
            // at 7.75 and is drawn; with dx 0.25 it is the other way round.
            if (cx < 0 || cx >= ballSide || cy < 0 || cy >= ballSide)
                continue;
            Texel t = sample(image, cx - 0.5, cy - 0.5);
            // Below half alpha the background shows through, so the pixel stays out of the
            // comparison.
            if (t.rgba[3] < 127.5)
                continue;
            picture.drawn[k] = true;
            picture.rgb[k] = std::uint32_t(std::lround(t.rgba[0])) << 16 |
                             std::uint32_t(std::lround(t.rgba[1])) << 8 |
                             std::uint32_t(std::lround(t.rgba[2]));
        }
    return picture;
}

// The largest difference of the three channels, not their sum: 0x102030 against 0x142230 gives 4.
int channelDistance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// The ball's centre texel is white and its neighbours nearly so; only such a
// pixel can stand at (left + 2, top + 2) of a ball drawn from (left, top).
bool bright(std::uint32_t rgb) {
    // Each channel must reach 200, so a strong colour that lacks one channel fails.
    return (rgb >> 16 & 0xFF) >= 0xC8 && (rgb >> 8 & 0xFF) >= 0xC8 && (rgb & 0xFF) >= 0xC8;
}

// Mean distance over the picture's drawn pixels.
double meanDistance(const Screenshot& shot, const BallPicture& picture, int left, int top) {
    int total = 0, count = 0;
    for (int row = 0; row < pictureSide; ++row)
        for (int column = 0; column < pictureSide; ++column) {
            std::size_t k = static_cast<std::size_t>(row) * pictureSide + column;
            if (!picture.drawn[k])
                continue;
            total += channelDistance(shot.at(left + column, top + row), picture.rgb[k]);
            ++count;
        }
    return static_cast<double>(total) / count;
}

struct Candidate {
    double x, y, distance;
};

} // namespace

BallTemplate loadBallTemplate(const std::string& path) {
    setMaskColour(255, 0, 255);
    // The size check matters because drawnAt takes the quad to be ballSide pixels on both axes.
    const Image* image = loadImage(path, defaultImageFlags);
    if (!image || image->width != ballSide || image->height != ballSide)
        throw std::runtime_error(path + ": not an 8 x 8 ball image");
    BallTemplate ball;
    // Offsets stop at 0.75, as a whole pixel more is offset 0 at the next position.
    for (int qy = 0; qy < 4; ++qy)
        for (int qx = 0; qx < 4; ++qx)
            ball.pictures.push_back(drawnAt(*image, qx / 4.0, qy / 4.0));
    return ball;
}

std::vector<BallSighting> findBalls(const Screenshot& shot, const BallTemplate& ball) {
    std::vector<Candidate> candidates;
    // The whole 9 x 9 picture must fit, so no read leaves the screenshot: at width 768 the last
    // left is 759.
    for (int top = 0; top + pictureSide <= shot.height; ++top)
        for (int left = 0; left + pictureSide <= shot.width; ++left) {
            // One pixel read here spares most positions the 16 full comparisons.
            if (!bright(shot.at(left + 2, top + 2)))
                continue;
            for (const BallPicture& picture : ball.pictures) {
                double distance = meanDistance(shot, picture, left, top);
                if (distance <= meanDistanceLimit)
                    candidates.push_back({left + picture.dx, top + picture.dy, distance});
            }
        }
    // Neighbouring alignments of one ball all match: keep the best of each cluster.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    std::vector<BallSighting> balls;
    for (const Candidate& c : candidates) {
        // Candidates come best first, so a later one within 7 pixels on both axes of an accepted
        // ball is dropped: x 100 and 106.75 on one row make one ball, 100 and 107 two. Balls that
        // overlap more closely than that are reported as one.
        bool taken = std::any_of(balls.begin(), balls.end(), [&](const BallSighting& b) {
            return std::abs(b.x - c.x) < ballSide - 1 && std::abs(b.y - c.y) < ballSide - 1;
        });
        if (!taken)
            balls.push_back({c.x, c.y});
    }
    // The order is by match quality, not by position on the screen.
    return balls;
}
