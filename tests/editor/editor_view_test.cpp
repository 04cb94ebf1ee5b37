// What the level editor shows, read back from the scripted device's log of
// draws: the lines of text (a long one cut with its end marked), the mark on
// the pointed cell and its mirror, the sign over a dimmed screen, and which
// palette box a point is in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "editor/edited_set.h"
#include "editor/editor_layout.h"
#include "editor/editor_view.h"
#include "game/start_up.h"
#include "game_fixture.h"
#include "presentation/interface_art.h"
#include "presentation/pause_sign_layout.h"
#include "presentation/text.h"

namespace fs = std::filesystem;

namespace {

class EditorView : public GameTest {
  protected:
    EditorScreen screen;

    void SetUp() override {
        GameTest::SetUp();
        fs::path set = folder / "mine";
        fs::create_directories(set);
        std::ofstream(set / "a.txt") << levelText({});
        std::ofstream(set / "b.txt") << levelText({});
        std::ofstream(set / "setlist.txt") << "a\nb\n";
        std::vector<std::string> notices;
        openEditedSet(set.string(), "mine", notices);
        openGameWindow();
        loadEditorArt();
    }

    // The text drawn on the line at `top`, read back glyph by glyph.
    static std::string lineAt(int top) {
        std::vector<std::pair<float, char>> glyphs;
        for (const DrawCall& draw : scripted::draws)
            if (draw.image == fontImage && draw.y == static_cast<float>(top))
                glyphs.emplace_back(draw.x, static_cast<char>(' ' + draw.frame));
        std::sort(glyphs.begin(), glyphs.end());
        std::string text;
        for (const auto& glyph : glyphs)
            text += glyph.second;
        return text;
    }
    // The cells marked as pointed at, by the marks' places.
    static std::vector<int> pointedCells() {
        std::vector<int> cells;
        for (const DrawCall& draw : scripted::draws)
            if (draw.image && draw.image->width == editorMarkWidth && draw.frame == pointedCellMark)
                cells.push_back(static_cast<int>(draw.x + editorMarkInset) / cellWidth +
                                static_cast<int>(draw.y + editorMarkInset) / cellHeight *
                                    gridColumns);
        std::sort(cells.begin(), cells.end());
        return cells;
    }
};

} // namespace

// A set another editor has open saves nothing: the level line says so where
// it says whether the level is saved.
TEST_F(EditorView, TheLevelLineOfASetOpenReadOnlySaysSo) {
    editedSet.readOnly = true;
    drawEditor(screen);
    EXPECT_EQ(lineAt(levelLineTop), "level 1 of 2: a  (no block: not in the set list, read-only)");
    currentLevel().cells[static_cast<std::size_t>(cellIndex(1, 1))] = 1;
    drawEditor(screen);
    EXPECT_EQ(lineAt(levelLineTop), "level 1 of 2: a  (unsaved, read-only)");
    currentLevel().savedCells = currentLevel().cells;
    currentLevel().onDisk = true;
    currentLevel().diskName = "a";
    drawEditor(screen);
    EXPECT_EQ(lineAt(levelLineTop), "level 1 of 2: a  (read-only)");
}

TEST_F(EditorView, TheLinesSayWhereTheLevelIsWhatItHoldsAndALongLineIsCutWithItsEndMarked) {
    currentLevel().cells[static_cast<std::size_t>(cellIndex(1, 1))] = 1;
    screen.status = "saved mine/a.txt";
    drawEditor(screen);
    EXPECT_EQ(lineAt(levelLineTop), "level 1 of 2: a  (unsaved)");
    EXPECT_EQ(lineAt(countsLineTop).substr(0, 18), "blocks 1  capsules");
    EXPECT_EQ(lineAt(stateLineTop), "mirror off  saved mine/a.txt");
    EXPECT_EQ(lineAt(noticeLineTop), "");

    constexpr std::size_t fits = (768 - 2 * editorTextLeft) / glyphWidth;
    screen.status = "saved " + std::string(200, 'x');
    drawEditor(screen);
    std::string state = lineAt(stateLineTop);
    EXPECT_EQ(state.size(), fits);
    EXPECT_EQ(state.substr(state.size() - 3), "...");
    EXPECT_EQ(state.substr(0, 18), "mirror off  saved ");

    // A save's failure goes on to a second line, so its reason shows.
    screen.notice = "mine/level2.txt: cannot write it: No space left on device; the edits "
                    "are kept, not saved";
    drawEditor(screen);
    EXPECT_EQ(lineAt(noticeLineTop) + " " + lineAt(noticeSecondLineTop), screen.notice);
    EXPECT_LE(lineAt(noticeLineTop).size(), fits);
}

TEST_F(EditorView, ThePointedCellIsMarkedItsMirrorTooWhenMirroringAndNoneOnALockedLevel) {
    screen.pointedCell = cellIndex(2, 3);
    drawEditor(screen);
    EXPECT_EQ(pointedCells(), std::vector<int>{cellIndex(2, 3)});
    screen.mirrored = true;
    drawEditor(screen);
    EXPECT_EQ(pointedCells(), (std::vector<int>{cellIndex(2, 3), cellIndex(21, 3)}));
    currentLevel().locked = "not a level file";
    drawEditor(screen);
    EXPECT_EQ(pointedCells(), std::vector<int>{});
    EXPECT_EQ(lineAt(noticeLineTop), "not editable: not a level file");
}

TEST_F(EditorView, TheUnsavedAndDeleteSignsAreDrawnOverADimmedScreen) {
    drawEditor(screen);
    EXPECT_EQ(scripted::screenDims, 0);
    screen.unsavedSign = true;
    drawEditor(screen);
    EXPECT_EQ(scripted::screenDims, 1);
    screen.unsavedSign = false;
    screen.deleteSign = true;
    drawEditor(screen);
    EXPECT_EQ(scripted::screenDims, 1);
    EXPECT_EQ(lineAt((windowHeight - pauseSignHeight) / 2 + pauseSignLevelLineY), "a")
        << "the sign names the level";
}

// The level line says what a save would do with the level, one thing at a
// time; the state line holds the name being typed; a notice of the moment
// comes before a locked level's standing reason.
TEST_F(EditorView, TheLinesSayOneThingAtATime) {
    drawEditor(screen);
    EXPECT_EQ(lineAt(levelLineTop), "level 1 of 2: a  (no block: not in the set list)");
    currentLevel().cells[0] = 3;
    currentLevel().savedCells = currentLevel().cells; // as if just saved
    screen.status = "saved";
    drawEditor(screen);
    EXPECT_EQ(lineAt(levelLineTop), "level 1 of 2: a");
    EXPECT_EQ(lineAt(stateLineTop), "mirror off  saved");

    screen.naming = true;
    screen.typedName = "tow";
    drawEditor(screen);
    EXPECT_EQ(lineAt(stateLineTop), "name: tow_  Enter keeps, Esc cancels");

    currentLevel().locked = "line 3: a byte that is no digit";
    screen.notice = "cannot play it here: line 3: a byte that is no digit";
    drawEditor(screen);
    EXPECT_EQ(lineAt(noticeLineTop), screen.notice);
    screen.notice.clear();
    drawEditor(screen);
    EXPECT_EQ(lineAt(noticeLineTop), "not editable: line 3: a byte that is no digit");
}

// Every line of keys is drawn, each whole; every line of text (with a notice
// on two lines) stands at least 19 pixels below the one above, the rows a
// glyph's ink takes with its descenders (its shadow takes the 20th), and
// well clear of the paddle band, above it or below it, and of the window's
// edge.
TEST_F(EditorView, TheLinesFitAroundThePaddleBandWithAMarginAndClearOfEachOther) {
    screen.notice = std::string(50, 'n') + " " + std::string(30, 'g');
    drawEditor(screen);
    std::string keys;
    for (int k = 0; k < helpLineCount; ++k)
        keys += lineAt(helpLinesTop + k * editorLineSpacing) + "\n";
    for (const char* key : {"Ctrl+S", "Ctrl+PgUp/PgDn", "F2 rename", "Del delete", "F5 or T"})
        EXPECT_NE(keys.find(key), std::string::npos) << key << " in\n" << keys;
    std::vector<float> tops;
    for (const DrawCall& draw : scripted::draws)
        if (draw.image == fontImage && draw.y > static_cast<float>(paletteLabelTop))
            tops.push_back(draw.y);
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    ASSERT_EQ(tops.size(), 5u + helpLineCount) << "level, counts, state, two of notice, keys";
    for (std::size_t i = 1; i < tops.size(); ++i)
        EXPECT_GE(tops[i] - tops[i - 1], glyphHeight - 1) << "line at " << tops[i];
    for (float top : tops) {
        SCOPED_TRACE("line at " + std::to_string(top));
        if (top < paddleTop)
            EXPECT_LE(top + glyphHeight + 8, paddleTop) << "clear of the band";
        else
            EXPECT_GE(top, paddleBandBottom + 8) << "clear of the band";
        EXPECT_LE(top + glyphHeight + 8, windowHeight) << "clear of the window's edge";
    }
}

TEST_F(EditorView, APointIsInAPaletteBoxOrInNone) {
    struct Case {
        int x, y, kind;
    };
    const Case cases[] = {
        {paletteLeft, paletteTop, 0},
        {paletteLeft - editorMarkInset, paletteTop - editorMarkInset, 0}, // the mark's corner
        {paletteLeft + 9 * paletteSpacing + 10, paletteLabelTop, 9},
        {paletteLeft + 3 * paletteSpacing + 1, paletteLabelTop + glyphHeight - 1, 3},
        {paletteLeft - editorMarkInset - 1, paletteTop, -1}, // left of the first
        {paletteLeft + editorMarkWidth, paletteTop, -1},     // between two boxes
        {paletteLeft + 10 * paletteSpacing, paletteTop, -1}, // past the last
        {paletteLeft, paletteTop - editorMarkInset - 1, -1}, // above
        {paletteLeft, paletteLabelTop + glyphHeight, -1},    // below the digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(paletteKindAt(c.x, c.y), c.kind) << c.x << ", " << c.y;
}

// An editor left alone holds its frame, as a paused game does; whatever it
// shows changing, or a window that lost its picture, draws it again.
TEST_F(EditorView, AFrameThatWouldShowTheSameIsHeldAndAnyChangeDrawsAgain) {
    struct Change {
        const char* what;
        void (*make)(EditorScreen&);
    };
    const Change changes[] = {
        {"the pointer on another cell", [](EditorScreen& s) { s.pointedCell = 5; }},
        {"another kind chosen", [](EditorScreen& s) { s.chosenKind = 4; }},
        {"a status line", [](EditorScreen& s) { s.status = "saved"; }},
        {"a cell painted", [](EditorScreen&) { currentLevel().cells[7] = 2; }},
        {"the level renamed", [](EditorScreen&) { currentLevel().name = "c"; }},
        {"the next level", [](EditorScreen&) { editedSet.current = 1; }},
        {"the window's picture lost", [](EditorScreen&) { scripted::pictureKept = false; }},
        {"a level tried in play", [](EditorScreen&) { forgetEditorPicture(); }},
    };
    drawEditor(screen);
    for (const Change& change : changes) {
        int presented = scripted::framesPresented, held = scripted::framesHeld;
        drawEditor(screen);
        EXPECT_EQ(scripted::framesPresented, presented) << "before " << change.what;
        EXPECT_EQ(scripted::framesHeld, held + 1) << "before " << change.what;
        change.make(screen);
        drawEditor(screen);
        EXPECT_EQ(scripted::framesPresented, presented + 1) << change.what;
        scripted::pictureKept = true;
    }
}
