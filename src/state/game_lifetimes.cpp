/*
 * Puts the game's variables back to their start values, one lifetime group at a time. Each reset
 * walks the whole variable list and writes just the rows of its lifetime, with resetTo picked by
 * the variable's type.
 */
#include "state/game_lifetimes.h"

#include "state/game_state.h"

namespace {

enum class Lifetime { wholeGame, level, powers, life, phase };

struct Cleared {}; // the start value of a list or the grid: empty

void resetTo(float& variable, float start) {
    variable = start;
}
void resetTo(int& variable, int start) {
    variable = start;
}
// A row's {} has no type of its own; as a Cleared argument it selects the overloads that empty a
// grid or list.
void resetTo(Grid& cells, Cleared) {
    for (int& cell : cells)
        cell = 0;
}
template <typename T> void resetTo(List<T>& list, Cleared) {
    list.clear();
}

// Every variable of the one lifetime back to its start value.
void resetLifetime(Lifetime which) {
#define BRICKFALL_RESET_STATE(type, name, lifetime, start)                                         \
    if (Lifetime::lifetime == which)                                                               \
        resetTo(name, start);
    BRICKFALL_GAME_STATE(BRICKFALL_RESET_STATE)
#undef BRICKFALL_RESET_STATE
}

} // namespace

void resetGameState() {
    for (Lifetime lifetime :
         {Lifetime::wholeGame, Lifetime::level, Lifetime::powers, Lifetime::life, Lifetime::phase})
        resetLifetime(lifetime);
}

void resetLevelState() {
    resetLifetime(Lifetime::level);
    resetLifetime(Lifetime::powers);
}

void resetLifeState() {
    // paddleX and the balls are level state, so a lost life leaves them as they are.
    resetLifetime(Lifetime::life);
    resetLifetime(Lifetime::powers);
}
