// How the player sees and hears the game, and its changes in play: F11 or
// Alt+Enter for full screen, M for sound, + and - for the window's scale.
#include <cstdio>
#include <string>

#include "devices/sdl/sdl_device.h"

namespace {

Presentation current;
bool changedInPlay = false; // since presentationChanged last told
bool cannotGrowSaid = false;

constexpr int largestScale = 4;

// + pressed with no larger window to give: said once on standard error, and
// in the title until the window's size changes, so the press is not lost.
void sayTheWindowCannotGrow(int scale, int gameWidth) {
    std::string why =
        scale > largestScale
            ? "the largest window is " + std::to_string(largestScale) + " times"
            : "the screen has no room for " + std::to_string(gameWidth * scale) + " pixels";
    noteInWindowTitle("no larger window: " + why);
    if (cannotGrowSaid)
        return;
    cannotGrowSaid = true;
    std::fprintf(stderr, "brickfall: + makes the window no larger: %s\n", why.c_str());
}

} // namespace

const Presentation& desktopPresentation() {
    return current;
}

void chooseDesktopPresentation(const Presentation& presentation) {
    current = presentation;
    silenceSound(current.muted);
}

void fitScaleToScreen(int usableWidth, int usableHeight, int gameWidth, int gameHeight) {
    if (!current.scaleFitsScreen)
        return;
    int kept = current.scale;
    while (current.scale > 1 &&
           (gameWidth * current.scale > usableWidth || gameHeight * current.scale > usableHeight))
        --current.scale;
    // Said like a change, so whoever keeps the settings starts from the
    // window as it opened, not from a scale this screen cannot show.
    changedInPlay = current.scale != kept;
}

bool desktopPresentationChanged(Presentation& now) {
    if (!changedInPlay)
        return false;
    changedInPlay = false;
    now = current;
    return true;
}

void changePresentation(Control control) {
    switch (control) {
    case Control::fullScreen:
        current.fullScreen = !current.fullScreen;
        showFullScreen(current.fullScreen);
        break;
    case Control::mute:
        if (!soundCanBeHeard())
            return; // no sound device by the player's own --mute
        current.muted = !current.muted;
        silenceSound(current.muted);
        break;
    case Control::scaleUp:
    case Control::scaleDown: {
        // In full screen the scale is the screen's; the window's waits.
        int scale = current.scale + (control == Control::scaleUp ? 1 : -1);
        if (current.fullScreen || scale < 1)
            return;
        if (scale > largestScale || !showAtScale(scale)) {
            if (control == Control::scaleUp)
                sayTheWindowCannotGrow(scale, windowGameWidth());
            return;
        }
        current.scale = scale;
        break;
    }
    default:
        return;
    }
    noteInWindowTitle("");
    changedInPlay = true;
}
