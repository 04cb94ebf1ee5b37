// The level editor's controls, read once a frame: painting with the pointer,
// the keys, the wheel, a name typed after F2, and the UNSAVED and DELETE
// signs' answers.
#pragma once

#include "editor/editor_view.h"

enum class EditorRequest {
    none,
    quit,     // Escape with nothing unsaved, or a second Escape, or saved from the sign
    tryLevel, // F5 or T: play the current level
};

// Reads this frame's input, paints, moves, saves; returns what the editor
// loop must do beyond that.
EditorRequest readEditorControls(EditorScreen& screen);

// Says a save's outcome on the screen and, for a failure, in one line on
// standard error. True when everything was written.
bool saveAndSay(EditorScreen& screen);
