// The program: the platform's start-up, the game's, then frames until Escape.
#include <cstdio>
#include <exception>

#include "frame_loop.h"
#include "platform.h"
#include "start_up.h"

int main() {
    try {
        startPlatform();
        startGame();
        while (runFrameUnlessEscape()) {
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 255;
    }
    return 0;
}
