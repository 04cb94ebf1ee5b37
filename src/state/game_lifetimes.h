// One reset for each lifetime of the game's state, so a new variable has one
// place to be put back. The groups are the banners of game_state.h.
#pragma once

// Every variable to its start value, as a fresh program has them: the tests'
// clean slate.
void resetGameState();

// Called by loadLevel before it reads the level's cells: the level's own state
// and the powers. The serve pause and the served ball follow the read.
void resetLevelState();

// Called as the death pause starts: the bolts and the powers. The balls are
// already gone; an open exit stays open.
void resetLifeState();
