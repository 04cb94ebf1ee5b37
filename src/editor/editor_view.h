// What the level editor shows: the level where the game draws it, over
// faint cell lines and the paddle band; below it the palette, the level's
// place and counts, and the keys; the UNSAVED or DELETE sign over it all
// when asked.
#pragma once

#include <string>

#include "editor/edited_level.h"

// Everything on the screen besides the level, as the controls leave it.
struct EditorScreen {
    int chosenKind = 1;    // the palette's kind, 0 to 9
    bool mirrored = false; // mirror painting on
    int pointedCell = -1;  // the cell under the pointer, or -1
    std::string status;    // what the last action did, until the next edit or level change
    std::string notice;    // a failed save or a refusal, until the next edit or level change
    bool unsavedSign = false;
    bool deleteSign = false; // Delete asks before the current level leaves the set
    bool naming = false;     // F2: the name typed for the current level, on the state line
    std::string typedName;
    bool nameEdited = false; // typed into since F2; until then a character typed replaces it

    bool operator==(const EditorScreen&) const = default;
};

// Once, after the game's window and images: the editor's own images.
void loadEditorArt();

// Draws the current level of editedSet and the rest, and presents the frame.
// A frame that would show what the window still shows is held instead, as a
// paused game's is: an editor left alone costs next to nothing.
void drawEditor(const EditorScreen& screen);
// The window shows something else now (a level tried in play): the next
// drawEditor draws.
void forgetEditorPicture();

// The palette's kind under the pointer, or -1.
int paletteKindAt(int x, int y);
