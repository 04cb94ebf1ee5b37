#include "game/start_up.h"

#include "game/pause.h"
#include "playfield/level_files.h"
#include "presentation/interface_art.h"
#include "state/capsule_kinds.h"
#include "state/game_state.h"

namespace {

struct ImageAsset {
    Image** variable;
    const char* path;
};

// Loaded in this order, the capsule strips (capsule_kinds.h) between them. A
// replay takes a recording's files as a set, so a new one may go anywhere.
const ImageAsset imagesBeforeCapsules[] = {
    {&paddleImage, "resources/paddle.png"},
    {&ballImage, "resources/ball.png"},
    {&blockImage, "resources/block.png"},
};
const ImageAsset imagesAfterCapsules[] = {
    {&laserImage, "resources/laser.png"},
    {&skipImage, "resources/skip.png"},
    {&lifeImage, "resources/life.png"},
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

void loadSingleImage(const ImageAsset& asset) {
    *asset.variable = loadImage(asset.path, defaultImageFlags);
    if (!*asset.variable)
        failedToLoad(asset.path);
}

void loadCapsuleStrip(const CapsuleKind& kind) {
    *kind.image =
        loadImageStrip(kind.imageFile, cellWidth, cellHeight, 0, capsuleFrames, defaultImageFlags);
    if (!*kind.image)
        failedToLoad(kind.imageFile);
}

void loadAssets() {
    for (const ImageAsset& asset : imagesBeforeCapsules)
        loadSingleImage(asset);
    for (const CapsuleKind& kind : capsuleKinds)
        loadCapsuleStrip(kind);
    for (const ImageAsset& asset : imagesAfterCapsules)
        loadSingleImage(asset);
    for (const SoundAsset& asset : soundAssets) {
        *asset.variable = loadSound(asset.path, 0);
        if (!*asset.variable)
            failedToLoad(asset.path);
    }
}

} // namespace

void openGameWindow() {
    openWindow(windowWidth, windowHeight, 0, framesPerSecond, 0);
    setWindowTitle("Brickfall"); // the level is added once the set list is read
    hidePointer();
    // Before any image, so magenta is see-through in every file without alpha.
    setMaskColour(255, 0, 255);
    loadAssets();
    loadInterfaceArt();
    prepareDrawing();
    blockChannel = cueSound(blockSound, noChannel);
    paddleChannel = cueSound(paddleSound, noChannel);
    laserChannel = cueSound(laserSound, noChannel);
}

void startGame() {
    openGameWindow();
    startPlaying();
}

void startPlaying() {
    if (setList.count() == 0) // unless read already, to check --level against it
        readSetList();
    lastMillis = clockMillis();
    loadLevel(level);
    resetPause();
}
