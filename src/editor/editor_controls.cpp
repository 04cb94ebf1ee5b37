#include "editor/editor_controls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor/edited_set.h"
#include "editor/editor_layout.h"
#include "lib/module_state.h"
#include "lib/printable_text.h"

namespace {

constexpr int virtualKeyTab = 9;
constexpr int virtualKeyEnter = 13;
constexpr int virtualKeyPageUp = 33;
constexpr int virtualKeyPageDown = 34;
constexpr int virtualKeyDelete = 46;
constexpr int virtualKeyF2 = 0x71;
constexpr int virtualKeyF5 = 0x74;
constexpr int virtualKeyNumpad0 = 0x60;
constexpr int lastVirtualKey = 0xFF; // the codes keyHit speaks run 1 to 255

// The pointer's place last frame while a stroke is painted, so a fast drag
// paints every cell it crossed, not only those it was over at a frame's start;
// and the click that took the UNSAVED sign away, no stroke however long it is held.
// clang-format off
#define EDITOR_CONTROLS_STATE(X)                                                                   \
    X(int, strokeButton, editing, 0) /* the button painting: leftMouseButton, rightMouseButton */  \
    X(int, lastX, editing, 0)                                                                      \
    X(int, lastY, editing, 0)                                                                      \
    X(bool, clickAnsweredSign, editing, false)
// clang-format on
BRICKFALL_MODULE_STATE(EDITOR_CONTROLS_STATE)

// What an edit or a level change makes stale: the last action's word and
// any notice. `status` says what this one did.
void edited(EditorScreen& screen, const std::string& status = "") {
    screen.status = status;
    screen.notice.clear();
}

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
        bool held = strokeButton == leftMouseButton ? leftHeld : rightHeld;
        // A stroke let go ends where its button came up: a frame that reads
        // the release late may find the pointer already on its way elsewhere.
        if (!held) {
            x = buttonReleaseX(strokeButton);
            y = buttonReleaseY(strokeButton);
        }
        LevelCells before = currentLevel().cells;
        paintAlong(lastX, lastY, x, y, kind, screen.mirrored);
        if (currentLevel().cells != before)
            edited(screen);
        lastX = x;
        lastY = y;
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
    int to = std::clamp(index, 0, static_cast<int>(editedSet.levels.size()) - 1);
    if (to != editedSet.current)
        edited(screen);
    editedSet.current = to;
}

// Ctrl+PageUp and Ctrl+PageDown: the level moves through the set, one place a press.
void moveLevel(int by, EditorScreen& screen) {
    endStroke(currentLevel());
    strokeButton = 0;
    for (int step = by > 0 ? 1 : -1; by != 0; by -= step)
        if (!moveCurrentLevel(step)) {
            edited(screen, step < 0 ? "already the first level" : "already the last level");
            return;
        }
    edited(screen, "moved to " + std::to_string(editedSet.current + 1) + " of " +
                       std::to_string(editedSet.levels.size()));
}

// Every key the editor knows, read whether it is used this frame or not, so
// a press never waits for a later frame to act.
bool anyEditorKey() {
    int presses = keyHit(virtualKeyTab) + keyHit(virtualKeyPageUp) + keyHit(virtualKeyPageDown) +
                  keyHit(virtualKeyF5) + keyHit('T') + keyHit('Z') + keyHit('Y') + keyHit('N') +
                  keyHit(' ') + keyHit(virtualKeyF2) + keyHit(virtualKeyDelete) +
                  keyHit(virtualKeyEnter);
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

// Delete again takes the level out of the set; Escape, any other key or a
// click goes back with the level kept.
void answerDeleteSign(EditorScreen& screen, bool control) {
    bool again = keyHit(virtualKeyDelete) > 0;
    bool escape = keyHit(virtualKeyEscape) > 0;
    bool save = controlPresses('S', control) > 0;
    bool clicked = mouseButtonHit(leftMouseButton) + mouseButtonHit(rightMouseButton) > 0;
    bool otherKey = anyEditorKey();
    wheelTurned();
    if (again) {
        std::string name = currentLevel().name;
        std::string why = deleteCurrentLevel();
        if (why.empty())
            edited(screen, "deleted " + name + "; Ctrl+S removes its file");
        else
            screen.notice = "cannot delete " + name + ": " + why;
    }
    if (again || escape || save || clicked || otherKey)
        screen.deleteSign = false;
    clickAnsweredSign = clicked;
}

// Backspace takes the last character, all of its bytes.
void eraseLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back(); // a byte in the middle of a character
    if (!text.empty())
        text.pop_back();
}

// Text typed in a frame that names nothing is no one's: F2 starts afresh.
void forgetTypedText() {
    while (typedByte() != 0) {
    }
}

// A name is the text the keyboard typed, in the order typed (keys pressed
// within one frame are counts, which have no order). The first character
// typed replaces the name shown; Backspace first edits it instead. Every key
// is read too, so none typed into a name acts later as a command.
void typeName(EditorScreen& screen, bool control) {
    for (int byte = typedByte(); byte != 0; byte = typedByte()) {
        if (control)
            continue; // Ctrl+S and the like are no letters of a name
        if (byte == '\b')
            eraseLastCharacter(screen.typedName);
        else if (!screen.nameEdited)
            screen.typedName = std::string(1, static_cast<char>(byte));
        else if (screen.typedName.size() < maxLevelNameBytes)
            screen.typedName += static_cast<char>(byte);
        screen.nameEdited = true;
    }
    bool enter = keyHit(virtualKeyEnter) > 0;
    bool escape = keyHit(virtualKeyEscape) > 0;
    for (int key = 1; key <= lastVirtualKey; ++key)
        keyHit(key);          // the rest do nothing while a name is typed
    keyHeld(virtualKeyShift); // nor does the Shift of its capitals: Ctrl+Z undoes after it
    mouseButtonHit(leftMouseButton);
    mouseButtonHit(rightMouseButton);
    wheelTurned();
    if (escape) {
        screen.naming = false;
        screen.status.clear();
        return;
    }
    if (!enter)
        return;
    std::string before = currentLevel().name;
    if (std::string why = renameCurrentLevel(screen.typedName); !why.empty()) {
        screen.notice = "cannot name it " + printableText(screen.typedName) + ": " + why;
        return; // still typing, to mend the name
    }
    screen.naming = false;
    edited(screen, before == currentLevel().name ? "" : "renamed from " + before);
}

} // namespace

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
    if (!screen.naming)
        forgetTypedText();
    if (screen.unsavedSign)
        return answerUnsavedSign(screen, control);
    if (screen.deleteSign) {
        answerDeleteSign(screen, control);
        return EditorRequest::none;
    }
    if (screen.naming) {
        typeName(screen, control);
        return EditorRequest::none;
    }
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
    if (int moves = keyHit(virtualKeyPageDown) - keyHit(virtualKeyPageUp); moves != 0) {
        if (control)
            moveLevel(moves, screen);
        else
            goToLevel(editedSet.current + moves, screen);
    }
    bool shift = keyHeld(virtualKeyShift);
    for (int n = controlPresses('Z', control); n > 0; --n)
        edited(screen,
               shift ? redone(redoStroke(currentLevel())) : undone(undoStroke(currentLevel())));
    for (int n = controlPresses('Y', control); n > 0; --n)
        edited(screen, redone(redoStroke(currentLevel())));
    for (int n = controlPresses('N', control); n > 0; --n) {
        goToLevel(editedSet.current, screen);
        addLevelAfterCurrent();
        edited(screen, "new level " + currentLevel().name);
    }
    if (controlPresses('S', control) > 0)
        saveAndSay(screen);
    if (keyHit(virtualKeyF2) > 0) {
        endStroke(currentLevel());
        strokeButton = 0;
        if (currentLevel().locked.empty()) {
            screen.naming = true;
            screen.typedName = currentLevel().name;
            screen.nameEdited = false;
            screen.notice.clear();
        } else {
            screen.notice = "cannot rename it: the editor leaves this level's file alone";
        }
    }
    if (keyHit(virtualKeyDelete) > 0) {
        endStroke(currentLevel());
        strokeButton = 0;
        screen.deleteSign = true;
    }
    bool tryIt = keyHit(virtualKeyF5) + keyHit('T') > 0;
    if (tryIt && !currentLevel().locked.empty()) {
        screen.notice = "cannot play it here: " + currentLevel().locked;
    } else if (tryIt) {
        endStroke(currentLevel());
        strokeButton = 0;
        return EditorRequest::tryLevel;
    }
    return EditorRequest::none;
}
