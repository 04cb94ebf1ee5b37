/*
 * Copies the live game globals into a Scene and back, and crowds a Scene with balls, capsules and
 * bolts placed by fixed arithmetic on their index, so equal counts give equal fields. The add
 * functions append to the scene they are given, and nothing reaches the game until enterScene.
 * currentScene keeps the grid, lists, lives and serve pause; enterScene resets timers, powers,
 * level and paddle rather than restoring them.
 */
#include "bench_scenes.h"

#include <algorithm>

#include "state/capsule_kinds.h"

namespace {

// Grid columns whose capsules fall clear of the paddle at its start (x 300 to 364).
bool clearOfPaddle(int column) {
    return (column + 1) * cellWidth <= 300 || column * cellWidth >= 364;
}

template <typename T> void fill(List<T>& list, const std::vector<T>& records) {
    list.clear();
    for (const T& record : records)
        list.append(record);
}

} // namespace

int blockCount(const Scene& scene) {
    return static_cast<int>(
        std::count_if(scene.grid.begin(), scene.grid.end(), [](int cell) { return cell > 0; }));
}

Scene currentScene() {
    Scene scene;
    scene.grid.assign(grid, grid + gridCells);
    scene.balls.assign(balls.begin(), balls.end());
    scene.capsules.assign(powerUps.begin(), powerUps.end());
    scene.bolts.assign(lasers.begin(), lasers.end());
    scene.lives = lives;
    scene.startDelay = startDelay;
    return scene;
}

// The scene's grid must hold gridCells cells: a shorter one leaves the old cells beyond its end in
// place, while blocksLeft counts just the scene's own.
void enterScene(const Scene& scene) {
    std::copy(scene.grid.begin(), scene.grid.end(), grid);
    blocksLeft = static_cast<int>(
        std::count_if(scene.grid.begin(), scene.grid.end(), [](int cell) { return cell > 0; }));
    fill(balls, scene.balls);
    fill(powerUps, scene.capsules);
    fill(lasers, scene.bolts);
    lives = scene.lives;
    startDelay = scene.startDelay;
    deathTimer = escapeTimer = enlargeTimer = laserCooldown = 0;
    powers = 0;
    skipOpen = 0;
    level = 0;
    paddleX = paddleStartX;
    paddleWidth = normalPaddleWidth;
}

Ball freeBall(float x, float y, float xVel, float yVel) {
    Ball ball;
    ball.x = x;
    ball.y = y;
    ball.xVel = xVel;
    ball.yVel = yVel;
    ball.magnitude = static_cast<float>(ballSpeed);
    ball.image = ballImage;
    return ball;
}

void fillGrid(Scene& scene) {
    scene.grid.assign(gridCells, 1);
}

void addFlyingBalls(Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        // Spread evenly across, and scattered in height and speed by small
        // primes, so no two balls share a path.
        float x = 8 + 744.0f * static_cast<float>(i) / static_cast<float>(count);
        // % binds before +, so the offset runs from 0 to 144: ball 4 gets 148 % 145 = 3 and starts
        // at y 459.
        float y = static_cast<float>(456 + i * 37 % 145);
        // Even balls go left and odd ones right, at 150 to 399: ball 1 gets 150 + 53 = 203.
        float xVel = static_cast<float>((i % 2 ? 1 : -1) * (150 + i * 53 % 250));
        float yVel = static_cast<float>(i * 29 % 301 - 150); // at most 80 pixels in half a second
        scene.balls.push_back(freeBall(x, y, xVel, yVel));
    }
}

void addFallingCapsules(Scene& scene, int count) {
    std::vector<int> columns;
    for (int column = 0; column < gridColumns; ++column)
        if (clearOfPaddle(column))
            columns.push_back(column);
    for (int i = 0; i < count; ++i) {
        const CapsuleKind& kind = capsuleKinds[i % capsuleKindCount]; // each kind in turn
        PowerUp capsule;
        // Past the last clear column the index wraps, so capsules sharing a column still differ in
        // height.
        capsule.x =
            static_cast<float>(columns[static_cast<std::size_t>(i) % columns.size()] * cellWidth);
        capsule.y = 150 + 450.0f * static_cast<float>(i) / static_cast<float>(count);
        capsule.power = kind.power;
        capsule.image = *kind.image;
        capsule.frame = i % 8;
        scene.capsules.push_back(capsule);
    }
}

void addRisingBolts(Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        // x and y grow together, so the bolts form a slanted line: a count of 4 gives (16, 600),
        // (200, 620), (384, 640) and (568, 660).
        float x = 16 + 736.0f * static_cast<float>(i) / static_cast<float>(count);
        float y = 600 + 80.0f * static_cast<float>(i) / static_cast<float>(count);
        scene.bolts.push_back(Laser{x, y});
    }
}
