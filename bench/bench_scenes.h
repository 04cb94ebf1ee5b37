// The game states the benchmarks measure, kept apart from the game so a case
// can be put back as often as a benchmark needs. Built on the state startGame
// leaves (level 0 as it starts), with whatever a case crowds onto the field.
#pragma once

#include <vector>

#include "state/game_state.h"

struct Scene {
    std::vector<int> grid;         // gridCells cells, as grid holds them
    std::vector<Ball> balls;       // in play
    std::vector<PowerUp> capsules; // falling
    std::vector<Laser> bolts;      // in flight
    int lives = 0;                 // spare lives, drawn as icons
    float startDelay = 0;          // seconds of serve pause; 0 is play
};

// Cells of the scene's grid that hold a block.
int blockCount(const Scene& scene);

// The game state as it stands.
Scene currentScene();

// Makes the scene the game state: blocksLeft counted from its grid, the
// paddle at its start (300, 64 wide), no powers, no death pause or exit run.
// The lists keep their capacity when the scene fits, so putting a scene back
// allocates nothing after the first time.
void enterScene(const Scene& scene);

// A ball in flight, as the paddle or a wall would leave it.
Ball freeBall(float x, float y, float xVel, float yVel);

// Every one of the grid's cells a plain block.
void fillGrid(Scene& scene);

// count balls spread over the rows below the blocks of most levels (y 456 to
// 600), at speeds that keep them clear of the paddle and the top rows for
// more than half a second.
void addFlyingBalls(Scene& scene, int count);

// count capsules of every kind, spread over the field's height, none above
// the paddle at its start, so none is caught.
void addFallingCapsules(Scene& scene, int count);

// count bolts rising from just above the paddle's height.
void addRisingBolts(Scene& scene, int count);
