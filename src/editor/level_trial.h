// Trying a level from the editor: the game's own frames on the level as it
// is in memory, saved or not, until Escape or the last life is lost.
#pragma once

#include "editor/edited_level.h"

// Plays `level` from a fresh serve with the game's rules, in the editor's
// window; a cleared level starts again, as a set of one level does. Leaves
// the editor's cells untouched.
void tryLevel(const EditedLevel& level, const std::string& fileName);
