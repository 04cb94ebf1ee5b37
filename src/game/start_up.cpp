#include "game/start_up.h"

#include "game/pause.h"
#include "playfield/level_files.h"
#include "presentation/interface_art.h"
#include "state/game_state.h"

namespace {

struct Asset {
    AssetKind kind;
    const char* path;
    Image** image; // for an image or a strip
    Sound** sound; // for a sound
};

constexpr Asset assetRow(AssetKind kind, const char* path, Image** image) {
    return {kind, path, image, nullptr};
}
constexpr Asset assetRow(AssetKind kind, const char* path, Sound** sound) {
    return {kind, path, nullptr, sound};
}

// In the asset list's order. A replay takes a recording's files as a set, so
// a new one may go anywhere in the list.
#define BRICKFALL_ASSET_ROW(kind, variable, file) assetRow(AssetKind::kind, file, &variable),
const Asset assets[] = {BRICKFALL_ASSETS(BRICKFALL_ASSET_ROW)};
#undef BRICKFALL_ASSET_ROW

[[noreturn]] void failedToLoad(const char* path) {
    throw PlatformError(std::string(path) + ": " + loadFailureReason());
}

bool loaded(const Asset& asset) {
    switch (asset.kind) {
    case AssetKind::image:
        *asset.image = loadImage(asset.path, defaultImageFlags);
        return *asset.image != nullptr;
    case AssetKind::strip:
        *asset.image =
            loadImageStrip(asset.path, cellWidth, cellHeight, 0, capsuleFrames, defaultImageFlags);
        return *asset.image != nullptr;
    case AssetKind::sound:
        *asset.sound = loadSound(asset.path, 0);
        return *asset.sound != nullptr;
    }
    return false;
}

void loadAssets() {
    for (const Asset& asset : assets)
        if (!loaded(asset))
            failedToLoad(asset.path);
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
