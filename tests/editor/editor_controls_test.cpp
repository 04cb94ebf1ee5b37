// The editor's controls frame by frame on the scripted device: a click and a
// drag paint, the right button empties, keys and the wheel choose the kind,
// Tab mirrors, Ctrl+Z and Ctrl+Y undo and redo, PageDown and Ctrl+N move and
// add, and Escape asks twice when something is unsaved. Then a trial of the
// level leaves its cells as they were.
#include <gtest/gtest.h>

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

class EditorControlsTest : public GameTest {
  protected:
    EditorScreen screen;
    fs::path setFolder;

    void SetUp() override {
        GameTest::SetUp();
        setFolder = folder / "mine";
        fs::create_directories(setFolder);
        std::ofstream(setFolder / "a.txt") << levelText({});
        std::ofstream(setFolder / "b.txt") << levelText({});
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
    int cell(int column, int row) const {
        return currentLevel().cells[static_cast<std::size_t>(cellOf(column, row))];
    }
    int paintedCells() const { return countBlocks(currentLevel().cells).blocks; }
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
    pressKey('S', true);
    EXPECT_EQ(screen.status, "saved");
    std::ifstream list(setFolder / "setlist.txt");
    std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "a\nlevel3\nb\n");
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
    frameAt(5, 5);                                      // unsaved: the file is still empty
    EXPECT_EQ(pressKey(0x74), EditorRequest::tryLevel); // F5
    LevelCells before = currentLevel().cells;
    trialFrames = 0; // the watch's counts, afresh for each run of the test
    blocksInPlay = -1;
    paddleDrawn = false;
    scripted::afterPresent = watchTheTrial;
    tryLevel(currentLevel(), "mine/a.txt");
    EXPECT_EQ(trialFrames, 200);
    EXPECT_EQ(blocksInPlay, 1); // the painted block, not the file's empty level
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
