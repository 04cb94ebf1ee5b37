// The one reset of everything a run of the program keeps: the game's own list
// (game_state.h) and every module's variables of the run and editing
// lifetimes (lib/module_state.h): where the levels come from, the pause, the
// frame loop's game-over handler, the window's title, the settings, a
// recording, the level editor.
#pragma once

// Everything back as a fresh program has it, the game's state with it: the
// tests' one clean slate, so they pass in one process and in any order.
void resetProgramState();
