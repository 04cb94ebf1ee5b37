#include "editor/editor_controls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor/edited_set.h"
#include "editor/editor_layout.h"
#include "lib/printable_text.h"

namespace {

constexpr int virtualKeyTab = 9;
constexpr int virtualKeyPageUp = 33;
constexpr int virtualKeyPageDown = 34;
constexpr int virtualKeyF5 = 0x74;
constexpr int virtualKeyNumpad0 = 0x60;

// The pointer's place last frame while a stroke is painted, so a fast drag
// paints every cell it crossed, not only those it was over at a frame's start.
int strokeButton = 0; // the button painting: leftMouseButton, rightMouseButton, 0 none
int lastX = 0, lastY = 0;
// The click that took the UNSAVED sign away is no stroke, however long it is held.
bool clickAnsweredSign = false;

int cellAt(int x, int y) {
    if (x < 0 || x >= windowWidth || y < 0 || y >= editorGridBottom)
        return -1;
    return x / cellWidth + y / cellHeight * gridColumns;
}

void paintAt(int x, int y, std::uint8_t kind, bool mirrored) {
    int cell = cellAt(x, y);
    if (cell < 0)
        return;
    paintCell(currentLevel(), cell, kind);
    if (mirrored)
        paintCell(currentLevel(), mirroredCell(cell), kind);
}

void paintColumnRow(int column, int row, std::uint8_t kind, bool mirrored) {
    if (column >= 0 && column < gridColumns && row >= 0 && row < gridRows)
        paintAt(column * cellWidth, row * cellHeight, kind, mirrored);
}

int floorDivision(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Walks the cells the segment between the two pixels' centres passes
// through, one line of cells at a time: a cell it clips only at a corner is
// crossed too, and samples along it would miss it.
void paintAlong(int x0, int y0, int x1, int y1, std::uint8_t kind, bool mirrored) {
    int column = floorDivision(x0, cellWidth), row = floorDivision(y0, cellHeight);
    int lastColumn = floorDivision(x1, cellWidth), lastRow = floorDivision(y1, cellHeight);
    int stepX = x1 > x0 ? 1 : -1, stepY = y1 > y0 ? 1 : -1;
    // How far along the segment, as a fraction of it, the next column and row lines are.
    auto firstLine = [](int from, int to, int index, int side) {
        if (to == from)
            return 2.0;
        int line = to > from ? (index + 1) * side : index * side;
        return (line - (from + 0.5)) / (to - from);
    };
    double nextX = firstLine(x0, x1, column, cellWidth);
    double nextY = firstLine(y0, y1, row, cellHeight);
    double spanX = x1 == x0 ? 0 : static_cast<double>(cellWidth) / std::abs(x1 - x0);
    double spanY = y1 == y0 ? 0 : static_cast<double>(cellHeight) / std::abs(y1 - y0);
    paintColumnRow(column, row, kind, mirrored);
    while (column != lastColumn || row != lastRow) {
        bool across = column != lastColumn && (row == lastRow || nextX <= nextY);
        bool down = row != lastRow && (column == lastColumn || nextY <= nextX);
        if (across && down) // through a corner: the cell beside it is touched too
            paintColumnRow(column + stepX, row, kind, mirrored);
        if (across) {
            column += stepX;
            nextX += spanX;
        }
        if (down) {
            row += stepY;
            nextY += spanY;
        }
        paintColumnRow(column, row, kind, mirrored);
    }
}

// Left paints the chosen kind, right empties; a click shorter than a frame
// is seen as a press with the button already up, and still paints its cell.
void paint(EditorScreen& screen, int x, int y) {
    int leftPresses = mouseButtonHit(leftMouseButton);
    int rightPresses = mouseButtonHit(rightMouseButton);
    bool leftHeld = mouseButtonHeld(leftMouseButton);
    bool rightHeld = mouseButtonHeld(rightMouseButton);
    if (clickAnsweredSign) {
        clickAnsweredSign = leftHeld || rightHeld;
        return;
    }
    if (strokeButton == 0) {
        // A stroke starts where its button went down.
        int button = leftPresses ? leftMouseButton : rightPresses ? rightMouseButton : 0;
        lastX = button ? buttonPressX(button) : x;
        lastY = button ? buttonPressY(button) : y;
        if ((leftPresses || leftHeld) && cellAt(lastX, lastY) >= 0)
            strokeButton = leftMouseButton;
        else if ((rightPresses || rightHeld) && cellAt(lastX, lastY) >= 0)
            strokeButton = rightMouseButton;
        else if (leftPresses)
            if (int kind = paletteKindAt(lastX, lastY); kind >= 0)
                screen.chosenKind = kind;
    }
    if (strokeButton != 0) {
        auto kind =
            static_cast<std::uint8_t>(strokeButton == leftMouseButton ? screen.chosenKind : 0);
        paintAlong(lastX, lastY, x, y, kind, screen.mirrored);
        lastX = x;
        lastY = y;
        bool held = strokeButton == leftMouseButton ? leftHeld : rightHeld;
        if (!held) {
            endStroke(currentLevel());
            strokeButton = 0;
        }
    }
}

void chooseKindByKeys(EditorScreen& screen) {
    for (int kind = 0; kind < paletteKinds; ++kind)
        if (keyHit('0' + kind) + keyHit(virtualKeyNumpad0 + kind) > 0)
            screen.chosenKind = kind;
    // Towards the player goes on along the palette, as a list scrolls down.
    int turned = wheelTurned();
    screen.chosenKind = ((screen.chosenKind - turned) % paletteKinds + paletteKinds) % paletteKinds;
}

void goToLevel(int index, EditorScreen& screen) {
    endStroke(currentLevel());
    strokeButton = 0;
    editedSet.current = std::clamp(index, 0, static_cast<int>(editedSet.levels.size()) - 1);
    screen.status.clear();
}

// Every key the editor knows, read whether it is used this frame or not, so
// a press never waits for a later frame to act.
bool anyEditorKey() {
    int presses = keyHit(virtualKeyTab) + keyHit(virtualKeyPageUp) + keyHit(virtualKeyPageDown) +
                  keyHit(virtualKeyF5) + keyHit('T') + keyHit('Z') + keyHit('Y') + keyHit('N') +
                  keyHit(' ');
    for (int kind = 0; kind < paletteKinds; ++kind)
        presses += keyHit('0' + kind) + keyHit(virtualKeyNumpad0 + kind);
    return presses > 0;
}

// Ctrl with a letter; the letter's presses are read either way, so one
// pressed without Ctrl does not act later.
int controlPresses(int letter, bool control) {
    int presses = keyHit(letter);
    return control ? presses : 0;
}

std::string undone(bool done) {
    return done ? "undone" : "nothing to undo";
}

std::string redone(bool done) {
    return done ? "redone" : "nothing to redo";
}

// Escape again quits without saving; Ctrl+S saves and quits (or, when the
// save fails, says so and goes back to the editor); any other key or a click
// goes back to the editor.
EditorRequest answerUnsavedSign(EditorScreen& screen, bool control) {
    bool escape = keyHit(virtualKeyEscape) > 0;
    bool save = controlPresses('S', control) > 0;
    bool clicked = mouseButtonHit(leftMouseButton) + mouseButtonHit(rightMouseButton) > 0;
    bool otherKey = anyEditorKey();
    wheelTurned();
    if (escape)
        return EditorRequest::quit;
    if (save && saveAndSay(screen))
        return EditorRequest::quit;
    if (save || clicked || otherKey)
        screen.unsavedSign = false;
    clickAnsweredSign = clicked;
    return EditorRequest::none;
}

} // namespace

void resetEditorControls() {
    strokeButton = 0;
    lastX = lastY = 0;
    clickAnsweredSign = false;
}

bool saveAndSay(EditorScreen& screen) {
    std::string problem = saveEditedSet();
    if (problem.empty()) {
        screen.status = "saved";
        screen.notice.clear();
        return true;
    }
    screen.status = "NOT SAVED";
    screen.notice = "cannot save " + problem;
    std::fprintf(stderr, "brickfall: %s\n", printableText(screen.notice).c_str());
    std::fflush(stderr);
    return false;
}

EditorRequest readEditorControls(EditorScreen& screen) {
    int x = cursorX(), y = cursorY();
    screen.pointedCell = cellAt(x, y);
    bool control = keyHeld(virtualKeyControl);
    if (screen.unsavedSign)
        return answerUnsavedSign(screen, control);
    if (keyHit(virtualKeyEscape)) {
        endStroke(currentLevel());
        if (!setUnsaved())
            return EditorRequest::quit;
        screen.unsavedSign = true;
        return EditorRequest::none;
    }
    paint(screen, x, y);
    chooseKindByKeys(screen);
    // Keys pressed twice within a frame act twice.
    if (keyHit(virtualKeyTab) % 2 == 1)
        screen.mirrored = !screen.mirrored;
    if (int moves = keyHit(virtualKeyPageDown) - keyHit(virtualKeyPageUp); moves != 0)
        goToLevel(editedSet.current + moves, screen);
    bool shift = keyHeld(virtualKeyShift);
    for (int n = controlPresses('Z', control); n > 0; --n)
        screen.status =
            shift ? redone(redoStroke(currentLevel())) : undone(undoStroke(currentLevel()));
    for (int n = controlPresses('Y', control); n > 0; --n)
        screen.status = redone(redoStroke(currentLevel()));
    for (int n = controlPresses('N', control); n > 0; --n) {
        goToLevel(editedSet.current, screen);
        addLevelAfterCurrent();
        screen.status = "new level " + currentLevel().name;
    }
    if (controlPresses('S', control) > 0)
        saveAndSay(screen);
    bool tryIt = keyHit(virtualKeyF5) + keyHit('T') > 0;
    if (tryIt && currentLevel().locked.empty()) {
        endStroke(currentLevel());
        strokeButton = 0;
        return EditorRequest::tryLevel;
    }
    return EditorRequest::none;
}
