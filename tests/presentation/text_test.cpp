#include <array>

#include "game_fixture.h"
#include "presentation/text.h"

namespace {

constexpr int fontCells = 95; // ' ' to '~'
constexpr int questionMarkFrame = '?' - ' ';

// The program's own font, loaded as the game loads it.
class TextTest : public GameTest {
  protected:
    const Image* font = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        font = loadInterfaceImageStrip("resources/font.png", glyphWidth, glyphHeight, fontCells);
        ASSERT_NE(font, nullptr) << loadFailureReason();
    }

    const std::uint8_t* pixel(char character, int x, int y) const {
        const ImageFrame& cell = font->frames[static_cast<std::size_t>(character - ' ')];
        return &cell.rgba[static_cast<std::size_t>(y * glyphWidth + x) * 4];
    }
};

std::vector<int> framesOf(const std::vector<DrawCall>& draws) {
    std::vector<int> frames;
    for (const DrawCall& draw : draws)
        frames.push_back(draw.frame);
    return frames;
}

} // namespace

// ---- drawing ----------------------------------------------------------------

TEST_F(TextTest, EachCharacterDrawsItsGlyphOneAdvanceRightOfTheLast) {
    drawText(font, 100, 40, " Az09~");
    const int expectedFrames[] = {0, 33, 90, 16, 25, 94}; // ' ' and '~' are the strip's ends
    ASSERT_EQ(scripted::draws.size(), std::size(expectedFrames));
    for (std::size_t i = 0; i < std::size(expectedFrames); ++i) {
        const DrawCall& draw = scripted::draws[i];
        EXPECT_EQ(draw.image, font);
        EXPECT_EQ(draw.x, 100.0f + 12.0f * static_cast<float>(i)) << "character " << i;
        EXPECT_EQ(draw.y, 40.0f);
        EXPECT_EQ(draw.frame, expectedFrames[i]) << "character " << i;
    }
}

TEST_F(TextTest, BytesOutsideTheFontDrawAsAQuestionMarkInTheirOwnPlace) {
    const int q = questionMarkFrame;
    struct Case {
        std::string text;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {std::string("a\0b", 3), {65, q, 66}},
        {"\x1f\x7f\t", {q, q, q}}, // just below ' ', just above '~', a control
        {"\xc3\xa9!", {q, q, 1}},  // UTF-8: bytes 128..255, negative as char
        {"\x80\xff", {q, q}},
    };
    for (const Case& c : cases) {
        scripted::draws.clear();
        drawText(font, 0, 0, c.text);
        EXPECT_EQ(framesOf(scripted::draws), c.frames);
        for (std::size_t i = 0; i < scripted::draws.size(); ++i)
            EXPECT_EQ(scripted::draws[i].x, 12.0f * static_cast<float>(i));
    }
}

TEST_F(TextTest, TextWidthIsTheAdvanceDrawTextUses) {
    struct Case {
        std::string text;
        int width;
    };
    const Case cases[] = {{"", 0}, {"A", 12}, {"LEVEL 12 OF 30", 168}, {"\xc3\xa9t\xc3\xa9", 60}};
    for (const Case& c : cases) {
        EXPECT_EQ(textWidth(c.text), c.width) << c.text;
        scripted::draws.clear();
        drawText(font, 7, 0, c.text);
        ASSERT_EQ(static_cast<int>(scripted::draws.size()) * glyphWidth, c.width);
        if (!c.text.empty()) {
            EXPECT_EQ(scripted::draws.back().x + glyphWidth - 7, static_cast<float>(c.width));
        }
    }
}

// ---- the program's font image -------------------------------------------------

TEST_F(TextTest, TheFontIsSixteenBySixCellsOf12By20WithOnlyClearOrOpaquePixels) {
    const Image* sheet = loadInterfaceImage("resources/font.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width, 16 * 12);
    EXPECT_EQ(sheet->height, 6 * 20);
    ASSERT_EQ(font->frames.size(), 95u);
    EXPECT_EQ(font->width, 12);
    EXPECT_EQ(font->height, 20);
    // The game draws text masked: any other alpha would show as a ragged edge.
    for (std::size_t cell = 0; cell < font->frames.size(); ++cell)
        for (std::size_t i = 3; i < font->frames[cell].rgba.size(); i += 4) {
            int alpha = font->frames[cell].rgba[i];
            ASSERT_TRUE(alpha == 0 || alpha == 255) << "cell " << cell << " byte " << i;
        }
}

// Each font pixel is 2 x 2, one pixel in from the cell's top left, in a light
// colour, with a dark copy one pixel to the lower right showing where the
// glyph leaves it uncovered; the rest of the cell is clear. A blank font, a
// glyph in the wrong cell or moved in its cell fails here. Capitals and
// digits stand on the seventh row; g, p, q, y, j and the comma hang below it,
// so a lower-case bowl at the height of o never reads as a 9 ("9uit").
TEST_F(TextTest, GlyphsAreInTheirCellsWithTheirShadowAndNothingElse) {
    struct Case {
        char character;
        std::array<const char*, 9> rows;
    };
    const Case cases[] = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", ".....", "....."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##..", ".....", "....."}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###.", ".....", "....."}},
        {'q', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"}},
        {'g', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
        {'p', {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
        {'y', {".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
        {'j', {"...#.", ".....", "..##.", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
        {',', {".....", ".....", ".....", ".....", ".....", ".....", "..#..", "..#..", ".#..."}},
        {' ', {".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        auto ink = [&](int x, int y) {
            int column = (x - 1) / 2, row = (y - 1) / 2;
            return x >= 1 && y >= 1 && column < 5 && row < 9 && c.rows[row][column] == '#';
        };
        for (int y = 0; y < glyphHeight; ++y)
            for (int x = 0; x < glyphWidth; ++x) {
                const std::uint8_t* p = pixel(c.character, x, y);
                int brightness = (p[0] + p[1] + p[2]) / 3;
                SCOPED_TRACE(std::string("'") + c.character + "' at " + std::to_string(x) + ", " +
                             std::to_string(y));
                if (ink(x, y)) {
                    EXPECT_EQ(p[3], 255);
                    EXPECT_GE(brightness, 160);
                } else if (ink(x - 1, y - 1)) {
                    EXPECT_EQ(p[3], 255);
                    EXPECT_LE(brightness, 60);
                } else {
                    EXPECT_EQ(p[3], 0);
                }
            }
    }
}
