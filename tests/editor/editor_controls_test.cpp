// The editor's controls frame by frame on the scripted device: a click and a
// drag paint, the right button empties, keys and the wheel choose the kind,
// Tab mirrors, Ctrl+Z and Ctrl+Y undo and redo, PageDown and Ctrl+N move and
// add, Ctrl+PageDown moves a level, F2 renames it, Delete asks before it
// deletes it, Escape asks twice when something is unsaved, and what the state
// and notice lines say goes stale at the next edit. Then a trial of the level
// leaves its cells as they were, and a locked level says why it is not tried.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "editor/edited_set.h"
#include "editor/editor_controls.h"
#include "editor/level_trial.h"
#include "game/frame_loop.h"
#include "game_fixture.h"

namespace fs = std::filesystem;

namespace {

int cellOf(int column, int row) {
    return column + row * gridColumns;
}

const char* const cornerBlockRow = "000000000000000000000001"; // cell 23, 31

class EditorControlsTest : public GameTest {
  protected:
    EditorScreen screen;
    fs::path setFolder;

    void SetUp() override {
        GameTest::SetUp();
        setFolder = folder / "mine";
        fs::create_directories(setFolder);
        // One block each, in the corner no test paints: a set of empty
        // levels would not be one the editor writes.
        std::ofstream(setFolder / "a.txt") << levelWithRows({{31, cornerBlockRow}});
        std::ofstream(setFolder / "b.txt") << levelWithRows({{31, cornerBlockRow}});
        std::ofstream(setFolder / "setlist.txt") << "a\nb\n";
        std::vector<std::string> notices;
        openEditedSet(setFolder.string(), "mine", notices);
    }

    // One frame of the controls with the pointer over the middle of a cell.
    EditorRequest frameAt(int column, int row) {
        scripted::cursorX = column * cellWidth + cellWidth / 2;
        scripted::cursorY = row * cellHeight + cellHeight / 2;
        return readEditorControls(screen);
    }
    EditorRequest pressKey(int key, bool control = false) {
        scripted::pendingKeyHits[static_cast<std::size_t>(key)] = 1;
        scripted::keysHeld[virtualKeyControl] = control;
        EditorRequest request = readEditorControls(screen);
        scripted::keysHeld[virtualKeyControl] = false;
        return request;
    }
    // Text typed within one frame, as a keyboard brings it: each key down and
    // up (counted, with no order among keys; Shift for capitals and '_') and
    // the text itself, in order.
    EditorRequest typeInOneFrame(const std::string& text) {
        for (char c : text) {
            if (c == '\b')
                continue; // typeText presses it
            int key = std::isalpha(static_cast<unsigned char>(c))
                          ? std::toupper(static_cast<unsigned char>(c))
                      : c == '-' || c == '_' ? 0xBD
                      : c == '.'             ? 0xBE
                                             : c; // digits and space are their codes
            KeyModifiers shift{.shift = std::isupper(static_cast<unsigned char>(c)) || c == '_'};
            keyChanged(key, true, shift);
            keyChanged(key, false, shift);
        }
        scripted::typeText(text);
        return readEditorControls(screen);
    }
    int cell(int column, int row) const {
        return currentLevel().cells[static_cast<std::size_t>(cellOf(column, row))];
    }
    // Blocks but the fixture's own in the corner.
    int paintedCells() const {
        return countBlocks(currentLevel().cells).blocks - (cell(23, 31) != 0 ? 1 : 0);
    }
    std::string setListOnDisk() const {
        std::ifstream list(setFolder / "setlist.txt");
        return std::string((std::istreambuf_iterator<char>(list)),
                           std::istreambuf_iterator<char>());
    }
};

TEST_F(EditorControlsTest, AClickPaintsItsCellEvenWhenLetGoWithinTheFrame) {
    scripted::pendingButtonHits[leftMouseButton] = 1; // pressed and already up
    frameAt(3, 4);
    EXPECT_EQ(cell(3, 4), 1);
    EXPECT_EQ(paintedCells(), 1);
    EXPECT_TRUE(setUnsaved());
}

TEST_F(EditorControlsTest, ADragPaintsEveryCellItCrossesAsOneStroke) {
    pressKey('5');
    scripted::pendingButtonHits[leftMouseButton] = 1;
    scripted::buttonsHeld[leftMouseButton] = true;
    frameAt(2, 10);
    frameAt(9, 10); // seven cells on in one frame
    frameAt(9, 14); // and down
    scripted::buttonsHeld[leftMouseButton] = false;
    frameAt(9, 14);
    for (int column = 2; column <= 9; ++column)
        EXPECT_EQ(cell(column, 10), 5) << column;
    for (int row = 11; row <= 14; ++row)
        EXPECT_EQ(cell(9, row), 5) << row;
    EXPECT_EQ(paintedCells(), 12);
    pressKey('Z', true);
    EXPECT_EQ(paintedCells(), 0); // the whole drag, at once
    pressKey('Y', true);
    EXPECT_EQ(paintedCells(), 12);
    pressKey('Z'); // without Ctrl, nothing
    EXPECT_EQ(paintedCells(), 12);
}

TEST_F(EditorControlsTest, AStrokeEndsWhereItsButtonCameUpNotWhereThePointerWentOn) {
    // The frame reads the release late: the pointer is already at the next
    // drag's start, row 20, and the stroke must not run on to it.
    scripted::pendingButtonHits[leftMouseButton] = 1;
    scripted::buttonsHeld[leftMouseButton] = true;
    frameAt(2, 10);
    scripted::buttonsHeld[leftMouseButton] = false;
    scripted::releasedAt = {5 * cellWidth + 4, 10 * cellHeight + 4};
    frameAt(5, 20);
    for (int column = 2; column <= 5; ++column)
        EXPECT_EQ(cell(column, 10), 1) << column;
    EXPECT_EQ(paintedCells(), 4) << "nothing past the cell where the button came up";
}

TEST_F(EditorControlsTest, RightEmptiesAndMirrorPaintsBothSides) {
    pressKey(9); // Tab
    EXPECT_TRUE(screen.mirrored);
    scripted::pendingButtonHits[leftMouseButton] = 1;
    frameAt(1, 0);
    EXPECT_EQ(cell(1, 0), 1);
    EXPECT_EQ(cell(22, 0), 1);
    pressKey(9);
    scripted::pendingButtonHits[rightMouseButton] = 1;
    frameAt(22, 0);
    EXPECT_EQ(cell(1, 0), 1);
    EXPECT_EQ(cell(22, 0), 0);
}

TEST_F(EditorControlsTest, KeysTheWheelAndThePaletteChooseTheKind) {
    pressKey('7');
    EXPECT_EQ(screen.chosenKind, 7);
    pressKey(0x60 + 2); // keypad 2
    EXPECT_EQ(screen.chosenKind, 2);
    scripted::pendingWheelTurns = -3; // towards the player: on along the palette
    readEditorControls(screen);
    EXPECT_EQ(screen.chosenKind, 5);
    scripted::pendingWheelTurns = 6; // and back, round past 0
    readEditorControls(screen);
    EXPECT_EQ(screen.chosenKind, 9);
    scripted::cursorX = 80 + 64 * 4 + 10; // kind 4's cell in the palette
    scripted::cursorY = 530;
    scripted::pendingButtonHits[leftMouseButton] = 1;
    readEditorControls(screen);
    EXPECT_EQ(screen.chosenKind, 4);
    EXPECT_EQ(paintedCells(), 0);
}

TEST_F(EditorControlsTest, PageDownMovesAndCtrlNAddsAfterTheCurrentLevel) {
    pressKey(34); // PageDown
    EXPECT_EQ(currentLevel().name, "b");
    pressKey(34); // past the end stays on the last
    EXPECT_EQ(editedSet.current, 1);
    pressKey(33); // PageUp
    pressKey('N', true);
    EXPECT_EQ(editedSet.current, 1);
    EXPECT_EQ(currentLevel().name, "level3");
    scripted::pendingButtonHits[leftMouseButton] = 1;
    frameAt(0, 0); // a block, so the set list names it
    pressKey('S', true);
    EXPECT_EQ(screen.status, "saved");
    EXPECT_EQ(setListOnDisk(), "a\nlevel3\nb\n");
}

TEST_F(EditorControlsTest, EscapeQuitsAtOnceOnlyWhenNothingIsUnsaved) {
    EXPECT_EQ(pressKey(virtualKeyEscape), EditorRequest::quit);
    scripted::pendingButtonHits[leftMouseButton] = 1;
    frameAt(0, 0);
    EXPECT_EQ(pressKey(virtualKeyEscape), EditorRequest::none);
    EXPECT_TRUE(screen.unsavedSign);
    EXPECT_EQ(pressKey('5'), EditorRequest::none); // any other key: back to editing
    EXPECT_FALSE(screen.unsavedSign);
    EXPECT_EQ(screen.chosenKind, 1); // and the key did nothing else
    pressKey(virtualKeyEscape);
    EXPECT_EQ(pressKey(virtualKeyEscape), EditorRequest::quit);
    EXPECT_TRUE(setUnsaved()); // quit without saving, as asked
}

TEST_F(EditorControlsTest, CtrlSOnTheSignSavesAndQuits) {
    scripted::pendingButtonHits[leftMouseButton] = 1;
    frameAt(0, 0);
    pressKey(virtualKeyEscape);
    EXPECT_EQ(pressKey('S', true), EditorRequest::quit);
    EXPECT_FALSE(setUnsaved());
}

TEST_F(EditorControlsTest, CtrlPageDownAndUpMoveTheLevelThroughTheSet) {
    pressKey(34, true); // Ctrl+PageDown: a goes after b, and stays on the screen
    EXPECT_EQ(editedSet.current, 1);
    EXPECT_EQ(currentLevel().name, "a");
    EXPECT_EQ(screen.status, "moved to 2 of 2");
    pressKey(34, true);
    EXPECT_EQ(editedSet.current, 1);
    EXPECT_EQ(screen.status, "already the last level");
    EXPECT_TRUE(setUnsaved());
    pressKey('S', true);
    EXPECT_EQ(setListOnDisk(), "b\na\n");
    pressKey(33, true); // Ctrl+PageUp
    EXPECT_EQ(editedSet.current, 0);
    EXPECT_EQ(currentLevel().name, "a");
}

// Letters typed while naming are the name's, never commands (T would try
// the level, N with Ctrl add one).
TEST_F(EditorControlsTest, F2TypesANameThatEnterKeepsAndEscapeDrops) {
    pressKey(0x71); // F2
    ASSERT_TRUE(screen.naming);
    EXPECT_EQ(screen.typedName, "a");
    EXPECT_EQ(typeInOneFrame("tower-2_X"), EditorRequest::none);
    EXPECT_EQ(screen.typedName, "tower-2_X");
    EXPECT_EQ(currentLevel().name, "a") << "nothing renamed before Enter";
    pressKey(13); // Enter
    EXPECT_FALSE(screen.naming);
    EXPECT_EQ(currentLevel().name, "tower-2_X");
    EXPECT_EQ(screen.status, "renamed from a");
    pressKey('Z', true);
    EXPECT_EQ(screen.status, "nothing to undo") << "the Shift of the name's X is no Ctrl+Shift+Z";
    pressKey('S', true);
    EXPECT_EQ(setListOnDisk(), "tower-2_X\nb\n");
    EXPECT_TRUE(fs::exists(setFolder / "tower-2_X.txt"));
    EXPECT_FALSE(fs::exists(setFolder / "a.txt"));

    // A name the set has: said why, and the name stays open to mend.
    pressKey(0x71);
    typeInOneFrame("b");
    pressKey(13);
    EXPECT_TRUE(screen.naming);
    EXPECT_EQ(screen.notice, "cannot name it b: the set has a level named b already");
    EXPECT_EQ(pressKey(virtualKeyEscape), EditorRequest::none) << "Escape ends the naming only";
    EXPECT_FALSE(screen.naming);
    EXPECT_EQ(currentLevel().name, "tower-2_X");
}

// A fast typist's keys come within one frame, where key presses are counts
// with no order: the name is the text typed, in the order typed, Backspace
// among it. The first character typed replaces the old name; a Backspace
// first edits it instead.
TEST_F(EditorControlsTest, F2TakesTheNameInTheOrderTypedAndTypingReplacesTheOldName) {
    struct Case {
        std::string typed; // in one frame
        std::string name;
    };
    const Case cases[] = {
        {"pyr", "pyr"},
        {"level", "level"},
        {"levle\b\bel", "level"},
        {"\bz", "z"}, // "a" erased, then z
    };
    for (const Case& c : cases) {
        pressKey(0x71);
        typeInOneFrame(c.typed);
        EXPECT_EQ(screen.typedName, c.name) << c.typed;
        pressKey(virtualKeyEscape);
    }
    pressKey(0x71);
    typeInOneFrame("castle");
    pressKey(13);
    ASSERT_EQ(currentLevel().name, "castle");
    pressKey(0x71);
    typeInOneFrame("\b\b");
    typeInOneFrame("on"); // a later frame: on from what is left
    EXPECT_EQ(screen.typedName, "caston");
    typeInOneFrame("\b\b\b\b\b\b\b");
    EXPECT_EQ(screen.typedName, "") << "no further than the name's start";
}

TEST_F(EditorControlsTest, DeleteAsksFirstAndOnlyASecondDeleteTakesTheLevelOut) {
    pressKey(46); // Delete
    EXPECT_TRUE(screen.deleteSign);
    pressKey('5'); // any other key: back, and it does nothing else
    EXPECT_FALSE(screen.deleteSign);
    EXPECT_EQ(screen.chosenKind, 1);
    pressKey(46);
    EXPECT_EQ(pressKey(virtualKeyEscape), EditorRequest::none) << "Escape goes back, not out";
    EXPECT_FALSE(screen.deleteSign);
    EXPECT_EQ(editedSet.levels.size(), 2u);

    pressKey(46);
    pressKey(46);
    EXPECT_FALSE(screen.deleteSign);
    ASSERT_EQ(editedSet.levels.size(), 1u);
    EXPECT_EQ(currentLevel().name, "b");
    EXPECT_TRUE(fs::exists(setFolder / "a.txt")) << "the file waits for Ctrl+S";
    pressKey('S', true);
    EXPECT_EQ(setListOnDisk(), "b\n");
    EXPECT_FALSE(fs::exists(setFolder / "a.txt"));

    pressKey(46);
    pressKey(46);
    EXPECT_EQ(editedSet.levels.size(), 1u);
    EXPECT_EQ(screen.notice,
              "cannot delete b: the set's only level stays: a set names at least one");
}

// The state line says one thing at a time: "saved" goes at the next stroke,
// when the level is unsaved again; a notice goes at the next edit or level.
TEST_F(EditorControlsTest, WhatTheStateAndNoticeLinesSayGoesAtTheNextEditOrLevelChange) {
    screen.notice = "mine/c.txt: cannot be read; left as it is";
    scripted::pendingButtonHits[leftMouseButton] = 1;
    frameAt(1, 1);
    EXPECT_EQ(screen.notice, "");
    pressKey('S', true);
    EXPECT_EQ(screen.status, "saved");
    scripted::pendingButtonHits[leftMouseButton] = 1;
    frameAt(1, 1); // painted already: no edit, the word stays true
    EXPECT_EQ(screen.status, "saved");
    scripted::pendingButtonHits[leftMouseButton] = 1;
    frameAt(2, 1);
    EXPECT_EQ(screen.status, "");
    EXPECT_TRUE(currentLevel().unsaved());
    screen.notice = "a notice";
    pressKey(34); // PageDown
    EXPECT_EQ(screen.notice, "");
}

// A level with a byte the editor cannot write back is shown as the game
// reads it, and F5 and F2 on it say why they do nothing.
TEST_F(EditorControlsTest, ALockedLevelShowsItsCellsAndSaysWhyItIsNotTriedOrRenamed) {
    std::ofstream(setFolder / "b.txt") << levelWithRows({{2, "11111111111x111111111111"}});
    std::vector<std::string> notices;
    openEditedSet(setFolder.string(), "mine", notices);
    pressKey(34);
    ASSERT_FALSE(currentLevel().locked.empty());
    EXPECT_EQ(countBlocks(currentLevel().cells).blocks, 24) << "the stray x is a plain block";
    EXPECT_EQ(pressKey(0x74), EditorRequest::none); // F5
    EXPECT_EQ(screen.notice, "cannot play it here: " + currentLevel().locked);
    pressKey(0x71); // F2
    EXPECT_FALSE(screen.naming);
    EXPECT_EQ(screen.notice, "cannot rename it: the editor leaves this level's file alone");
}

// What the trial's frames saw, taken after each present.
int trialFrames = 0;
int blocksInPlay = -1;
bool paddleDrawn = false;

void watchTheTrial() {
    ++trialFrames;
    scripted::clock += 16;
    blocksInPlay = blocksLeft;
    for (const DrawCall& draw : scripted::draws)
        paddleDrawn = paddleDrawn || draw.image == paddleImage;
    if (trialFrames >= 200) // past the serve pause: the ball is in play
        scripted::pendingKeyHits[virtualKeyEscape] = 1;
}

TEST_F(EditorControlsTest, ATrialPlaysTheCellsInMemoryAndLeavesThemAsTheyWere) {
    scripted::pendingButtonHits[leftMouseButton] = 1;
    frameAt(5, 5);                                      // unsaved: the file holds one block
    EXPECT_EQ(pressKey(0x74), EditorRequest::tryLevel); // F5
    LevelCells before = currentLevel().cells;
    trialFrames = 0; // the watch's counts, afresh for each run of the test
    blocksInPlay = -1;
    paddleDrawn = false;
    scripted::afterPresent = watchTheTrial;
    tryLevel(currentLevel(), "mine/a.txt");
    EXPECT_EQ(trialFrames, 200);
    EXPECT_EQ(blocksInPlay, 2); // the painted block too, not the file's one alone
    EXPECT_TRUE(paddleDrawn);
    EXPECT_EQ(currentLevel().cells, before);
    EXPECT_EQ(setList.count(), 0); // the game's state put back
}

TEST_F(EditorControlsTest, TheGameOverOfATrialGoesToItsHandlerNotTheProgramsEnd) {
    struct Over {};
    handleGameOverWith([] { throw Over{}; });
    lives = 0;
    deathTimer = 0.001f;
    EXPECT_THROW(frame(), Over);
    handleGameOverWith(nullptr);
    deathTimer = 0.001f;
    lives = 0;
    EXPECT_THROW(frame(), ProgramEnded);
}

} // namespace
