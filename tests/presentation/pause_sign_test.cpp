#include "game_fixture.h"
#include "presentation/pause_sign.h"
#include "presentation/pause_sign_layout.h"
#include "presentation/text.h"

namespace {

constexpr float signLeft = (768 - 352) / 2; // 208
constexpr float signTop = (768 - 128) / 2;  // 320

// The program's own sign and font, loaded as the game loads them.
class PauseSignTest : public GameTest {
  protected:
    const Image* sign = nullptr;
    const Image* font = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        sign = loadInterfaceImage("resources/paused.png");
        font = loadInterfaceImageStrip("resources/font.png", glyphWidth, glyphHeight, 95);
        ASSERT_NE(sign, nullptr) << loadFailureReason();
        ASSERT_NE(font, nullptr) << loadFailureReason();
    }

    const std::uint8_t* pixel(int x, int y) const {
        return &sign->frames[0].rgba[static_cast<std::size_t>(y * sign->width + x) * 4];
    }
    // The colour at (x, y) as 0xRRGGBBAA, to compare pixels whole.
    std::uint32_t colourAt(int x, int y) const {
        const std::uint8_t* p = pixel(x, y);
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
               p[3];
    }
};

// A line of text read back from the draws: where it starts, and what the
// glyph frames spell. Fails the test unless its glyphs run one advance apart.
struct Line {
    float x = 0, y = 0;
    std::string text;
};

std::vector<Line> linesDrawn(const std::vector<DrawCall>& draws, const Image* font) {
    std::vector<Line> lines;
    for (const DrawCall& draw : draws) {
        if (draw.image != font)
            continue;
        if (lines.empty() || lines.back().y != draw.y)
            lines.push_back(Line{draw.x, draw.y, ""});
        Line& line = lines.back();
        EXPECT_EQ(draw.x, line.x + glyphWidth * static_cast<float>(line.text.size()));
        line.text += static_cast<char>(' ' + draw.frame);
    }
    return lines;
}

} // namespace

// ---- drawing ----------------------------------------------------------------

TEST_F(PauseSignTest, TheSignIsCentredAndEachLineCentredOnIt) {
    struct Case {
        int levelNumber, levelCount;
        const char* levelLine;
    };
    const Case cases[] = {
        {12, 30, "LEVEL 12 OF 30"}, // an even number of characters
        {1, 30, "LEVEL 1 OF 30"},   // an odd number
        {30, 30, "LEVEL 30 OF 30"},
        {7, 150, "LEVEL 7 OF 150"}, // a set of the player's own may be long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelLine);
        scripted::draws.clear();
        drawPauseSign(sign, font, c.levelNumber, c.levelCount);
        ASSERT_FALSE(scripted::draws.empty());
        const DrawCall& panel = scripted::draws[0];
        EXPECT_EQ(panel.image, sign);
        EXPECT_EQ(panel.x, signLeft);
        EXPECT_EQ(panel.y, signTop);
        EXPECT_EQ(panel.frame, 0);

        std::vector<Line> lines = linesDrawn(scripted::draws, font);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, c.levelLine);
        EXPECT_EQ(lines[0].y, signTop + pauseSignLevelLineY);
        EXPECT_EQ(lines[1].text, "CLICK OR P TO PLAY  F1 HELP");
        EXPECT_EQ(lines[1].y, signTop + pauseSignHintLineY);
        for (const Line& line : lines) {
            float leftMargin = line.x - signLeft;
            float rightMargin = signLeft + 352 - (line.x + textWidth(line.text));
            EXPECT_EQ(leftMargin, rightMargin) << line.text;
        }
    }
    // One case in numbers: 14 glyphs are 168 pixels, (352 - 168) / 2 = 92 in.
    scripted::draws.clear();
    drawPauseSign(sign, font, 12, 30);
    EXPECT_EQ(linesDrawn(scripted::draws, font)[0].x, signLeft + 92);
}

TEST_F(PauseSignTest, WithAGamepadPluggedInTheSignNamesItsButtons) {
    drawPauseSign(sign, font, 3, 30, true);
    std::vector<Line> lines = linesDrawn(scripted::draws, font);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "START TO PLAY  Y OR F1 HELP");
    EXPECT_LE(textWidth(lines[1].text), 352 - 2 * 8) << "inside the sign's rounded edge";
}

// ---- the shipped sign -------------------------------------------------------

TEST_F(PauseSignTest, TheSignIsARoundedOpaquePanelOfEvenSides) {
    ASSERT_EQ(sign->width, 352);
    ASSERT_EQ(sign->height, 128);
    EXPECT_EQ(pauseSignWidth, sign->width) << "the layout the tool and the game share";
    EXPECT_EQ(pauseSignHeight, sign->height);
    for (int y = 0; y < sign->height; ++y)
        for (int x = 0; x < sign->width; ++x) {
            int alpha = pixel(x, y)[3];
            ASSERT_TRUE(alpha == 0 || alpha == 255) << x << ", " << y << ": drawn masked";
        }
    for (auto [x, y] : {std::pair{0, 0}, {351, 0}, {0, 127}, {351, 127}})
        EXPECT_EQ(pixel(x, y)[3], 0) << "corner " << x << ", " << y;
    for (auto [x, y] : {std::pair{176, 0}, {0, 64}, {351, 64}, {176, 127}, {176, 100}})
        EXPECT_EQ(pixel(x, y)[3], 255) << "edge or middle " << x << ", " << y;
}

// The game writes its two lines into the sign, so under them the art must
// be one dark colour a row, as wide as a long line: no letter, no frame.
// And PAUSED above them.
TEST_F(PauseSignTest, TheTextRowsArePlainDarkFillWithTheWordAbove) {
    constexpr int longestLine = 24 * glyphWidth;
    int from = (sign->width - longestLine) / 2, to = from + longestLine;
    for (int lineTop : {pauseSignLevelLineY, pauseSignHintLineY})
        for (int y = lineTop; y < lineTop + glyphHeight; ++y) {
            std::uint32_t fill = colourAt(from, y);
            const std::uint8_t* p = pixel(from, y);
            EXPECT_EQ(p[3], 255) << "row " << y;
            EXPECT_LE((p[0] + p[1] + p[2]) / 3, 80)
                << "row " << y << ": light text needs dark fill";
            for (int x = from; x < to; ++x)
                ASSERT_EQ(colourAt(x, y), fill) << "at " << x << ", " << y;
        }
    int wordRows = 0;
    for (int y = 0; y < pauseSignLevelLineY; ++y) {
        bool plain = true;
        for (int x = from; x < to; ++x)
            plain = plain && colourAt(x, y) == colourAt(from, y);
        wordRows += !plain;
    }
    EXPECT_GE(wordRows, 7 * 6) << "PAUSED, seven font pixels of six tall";
}
