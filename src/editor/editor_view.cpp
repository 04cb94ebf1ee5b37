#include "editor/editor_view.h"

#include <optional>
#include <utility>

#include "editor/edited_set.h"
#include "editor/editor_layout.h"
#include "lib/module_state.h"
#include "presentation/interface_art.h"
#include "presentation/pause_sign.h"
#include "presentation/text.h"
#include "state/capsule_kinds.h"

namespace {

// Loaded as the editor opens and held to the program's end, as every image is.
// clang-format off
#define EDITOR_ART(X)                                                                              \
    X(Image*, gridImage, program, nullptr)    /* editor_grid.png: plain and mirrored grid */       \
    X(Image*, marksImage, program, nullptr)   /* editor_marks.png: the marks of editor_layout.h */ \
    X(Image*, unsavedImage, program, nullptr) /* unsaved.png */                                    \
    X(Image*, deleteImage, program, nullptr)  /* delete.png */
// clang-format on

// Everything a frame of the editor shows, to tell whether the next would
// differ from the last one shown.
struct ShownEditor {
    EditorScreen screen;
    int current = 0;
    std::size_t levels = 0;
    std::string name, locked, state;
    LevelCells cells{};

    bool operator==(const ShownEditor&) const = default;
};
// clang-format off
#define EDITOR_VIEW_STATE(X)                                                                       \
    EDITOR_ART(X)                                                                                  \
    X(std::optional<ShownEditor>, lastShown, editing, {}) /* the frame the window shows */
// clang-format on
BRICKFALL_MODULE_STATE(EDITOR_VIEW_STATE)

const char* const helpLines[helpLineCount] = {
    "0-9/wheel kind  Tab mirror  Ctrl+Z/Y undo/redo  Ctrl+S save",
    "PgUp/PgDn level  Ctrl+PgUp/PgDn move it  Ctrl+N new level",
    "F2 rename  Del delete  F5 or T play  Esc quit",
};

// A text line is cut to the window's width, so a long name or reason never
// runs off the edge unseen: its end is marked.
std::string fitted(const std::string& text) {
    constexpr std::size_t fits = (windowWidth - 2 * editorTextLeft) / glyphWidth;
    return text.size() <= fits ? text : text.substr(0, fits - 3) + "...";
}

void line(int top, const std::string& text) {
    drawText(fontImage, editorTextLeft, top, fitted(text));
}

// A notice says why a save failed, and its reason comes last: one too long
// for a line goes on to a second, broken at a space where there is one.
void notice(const std::string& text) {
    constexpr std::size_t fits = (windowWidth - 2 * editorTextLeft) / glyphWidth;
    if (text.size() <= fits)
        return line(noticeLineTop, text);
    std::size_t space = text.rfind(' ', fits);
    std::size_t cut = space == std::string::npos || space == 0 ? fits : space;
    line(noticeLineTop, text.substr(0, cut));
    line(noticeSecondLineTop, text.substr(text[cut] == ' ' ? cut + 1 : cut));
}

// The image a cell of this kind is drawn with: a capsule's block shows its
// capsule, so the letter says which; a plain block is the game's block.
const Image* kindImage(int kind) {
    if (const CapsuleKind* capsule = capsuleKindOfCell(kind))
        return *capsule->image;
    return blockImage;
}

void drawCellKind(int kind, int x, int y) {
    if (kind == 0)
        drawImage(marksImage, static_cast<float>(x - editorMarkInset),
                  static_cast<float>(y - editorMarkInset), emptyCellMark);
    else
        drawImage(kindImage(kind), static_cast<float>(x), static_cast<float>(y), 0);
}

void markCell(int cell, int frame) {
    int x = cell % gridColumns * cellWidth, y = cell / gridColumns * cellHeight;
    drawImage(marksImage, static_cast<float>(x - editorMarkInset),
              static_cast<float>(y - editorMarkInset), frame);
}

void drawLevel(const EditedLevel& level, const EditorScreen& screen) {
    drawImage(gridImage, 0, 0, screen.mirrored ? gridFrameMirrored : gridFramePlain);
    for (int cell = 0; cell < gridCells; ++cell)
        if (int kind = level.cells[static_cast<std::size_t>(cell)])
            drawImage(kindImage(kind), static_cast<float>(cell % gridColumns * cellWidth),
                      static_cast<float>(cell / gridColumns * cellHeight), 0);
    if (screen.pointedCell >= 0 && level.locked.empty()) {
        markCell(screen.pointedCell, pointedCellMark);
        if (screen.mirrored)
            markCell(mirroredCell(screen.pointedCell), pointedCellMark);
    }
}

void drawPalette(int chosenKind) {
    for (int kind = 0; kind < paletteKinds; ++kind) {
        int x = paletteLeft + kind * paletteSpacing;
        drawCellKind(kind, x, paletteTop);
        drawText(fontImage, x + (cellWidth - glyphWidth) / 2, paletteLabelTop,
                 std::string(1, static_cast<char>('0' + kind)));
        if (kind == chosenKind)
            drawImage(marksImage, static_cast<float>(x - editorMarkInset),
                      static_cast<float>(paletteTop - editorMarkInset), chosenKindMark);
    }
}

std::string countsLine(const EditedLevel& level) {
    LevelCounts counts = countBlocks(level.cells);
    std::string text = "blocks " + std::to_string(counts.blocks) + "  capsules";
    for (const CapsuleKind& kind : capsuleKinds)
        text += std::string(" ") + kind.letter + " " +
                std::to_string(counts.capsules[capsuleKindIndex(kind)]);
    return text;
}

// What saving would do to this level, in a word: write it, or leave it out
// of the set list (no block); nothing when it is as its file holds it. A set
// open in another editor saves nothing, which is said here too.
std::string levelState(const EditedLevel& level) {
    std::string state = level.unsaved()        ? "unsaved"
                        : !level.listedInSet() ? "no block: not in the set list"
                                               : "";
    if (editedSet.readOnly)
        state += state.empty() ? "read-only" : ", read-only";
    return state.empty() ? "" : "  (" + state + ")";
}

void drawLines(const EditedLevel& level, const EditorScreen& screen) {
    line(levelLineTop, "level " + std::to_string(editedSet.current + 1) + " of " +
                           std::to_string(editedSet.levels.size()) + ": " + level.name +
                           levelState(level));
    line(countsLineTop, countsLine(level));
    if (screen.naming)
        line(stateLineTop, "name: " + screen.typedName + "_  Enter keeps, Esc cancels");
    else
        line(stateLineTop, std::string("mirror ") + (screen.mirrored ? "on" : "off") +
                               (screen.status.empty() ? "" : "  " + screen.status));
    if (!screen.notice.empty())
        notice(screen.notice);
    else if (!level.locked.empty())
        notice("not editable: " + level.locked);
    for (int k = 0; k < helpLineCount; ++k)
        line(helpLinesTop + k * editorLineSpacing, helpLines[k]);
}

void drawUnsavedSign() {
    dimScreen();
    drawSign(unsavedImage, fontImage, "ESC QUITS, CTRL+S SAVES", "ANY OTHER KEY: BACK");
}

void drawDeleteSign(const EditedLevel& level) {
    dimScreen();
    // The sign holds 29 characters a line.
    std::string name = level.name.size() > 29 ? level.name.substr(0, 26) + "..." : level.name;
    drawSign(deleteImage, fontImage, name, "DEL DELETES, ANY OTHER: BACK");
}

} // namespace

void loadEditorArt() {
    gridImage = interfaceStripOrFail("resources/editor_grid.png", windowWidth, windowHeight, 2);
    marksImage = interfaceStripOrFail("resources/editor_marks.png", editorMarkWidth,
                                      editorMarkHeight, editorMarkFrames);
    unsavedImage = interfaceImageOrFail("resources/unsaved.png");
    deleteImage = interfaceImageOrFail("resources/delete.png");
}

void drawEditor(const EditorScreen& screen) {
    const EditedLevel& level = currentLevel();
    ShownEditor shown{screen,     editedSet.current, editedSet.levels.size(),
                      level.name, level.locked,      levelState(level),
                      level.cells};
    if (lastShown == shown && pictureKept()) {
        holdFrame(); // nothing new to draw
        return;
    }
    lastShown = std::move(shown);
    clearScreen();
    drawLevel(level, screen);
    drawPalette(screen.chosenKind);
    drawLines(level, screen);
    if (screen.unsavedSign)
        drawUnsavedSign();
    else if (screen.deleteSign)
        drawDeleteSign(level);
    presentFrame(-1);
}

void forgetEditorPicture() {
    lastShown.reset();
}

int paletteKindAt(int x, int y) {
    if (y < paletteTop - editorMarkInset || y >= paletteLabelTop + glyphHeight)
        return -1;
    int kind = (x - paletteLeft + editorMarkInset) / paletteSpacing;
    int within = (x - paletteLeft + editorMarkInset) % paletteSpacing;
    if (x < paletteLeft - editorMarkInset || kind >= paletteKinds || within >= editorMarkWidth)
        return -1;
    return kind;
}
