#include "start_up.h"

#include "game_state.h"
#include "level_files.h"

namespace {

struct ImageAsset {
    Image** variable;
    const char* path;
    bool strip; // eight 32 x 16 capsule frames
};

// Loaded in this order.
const ImageAsset imageAssets[] = {
    {&paddleImage, "resources/paddle.png", false}, {&ballImage, "resources/ball.png", false},
    {&blockImage, "resources/block.png", false},   {&enlargeImage, "resources/e.png", true},
    {&catchImage, "resources/c.png", true},        {&duplicateImage, "resources/d.png", true},
    {&slowImage, "resources/s.png", true},         {&laserPowerImage, "resources/l.png", true},
    {&lifePowerImage, "resources/p.png", true},    {&skipPowerImage, "resources/x.png", true},
    {&laserImage, "resources/laser.png", false},   {&skipImage, "resources/skip.png", false},
    {&lifeImage, "resources/life.png", false},
};

struct SoundAsset {
    Sound** variable;
    const char* path;
};

const SoundAsset soundAssets[] = {
    {&startSound, "resources/start.wav"},     {&paddleSound, "resources/paddle.wav"},
    {&laserSound, "resources/laser.wav"},     {&blockSound, "resources/block.wav"},
    {&stickSound, "resources/stick.wav"},     {&dieSound, "resources/die.wav"},
    {&enlargeSound, "resources/enlarge.wav"}, {&lifeSound, "resources/life.wav"},
    {&escapeSound, "resources/escape.wav"},
};

[[noreturn]] void failedToLoad(const char* path) {
    throw PlatformError(std::string(path) + ": " + loadFailureReason());
}

void loadAssets() {
    for (const ImageAsset& asset : imageAssets) {
        *asset.variable = asset.strip ? loadImageStrip(asset.path, cellWidth, cellHeight, 0, capsuleFrames,
                                                       defaultImageFlags)
                                      : loadImage(asset.path, defaultImageFlags);
        if (!*asset.variable)
            failedToLoad(asset.path);
    }
    for (const SoundAsset& asset : soundAssets) {
        *asset.variable = loadSound(asset.path, 0);
        if (!*asset.variable)
            failedToLoad(asset.path);
    }
}

} // namespace

void startGame() {
    openWindow(windowWidth, windowHeight, 0, framesPerSecond, 0);
    setWindowTitle("Brickfall");
    hidePointer();
    // Before any image, so magenta is see-through in every file without alpha.
    setMaskColour(255, 0, 255);
    loadAssets();
    prepareDrawing();
    blockChannel = cueSound(blockSound, noChannel);
    paddleChannel = cueSound(paddleSound, noChannel);
    laserChannel = cueSound(laserSound, noChannel);
    if (setList.count() == 0) // unless read already, to check --level against it
        readSetList();
    lastMillis = clockMillis();
    loadLevel(level);
}
