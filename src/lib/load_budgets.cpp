/*
 * Words byte budgets for messages and keeps the texture side limit, which resetModuleState leaves
 * alone.
 */
#include "lib/load_budgets.h"
#include "lib/module_state.h"

namespace {
#define LOAD_BUDGETS_STATE(X) X(int, deviceTextureSide, program, 0) /* 0 until the device says */
BRICKFALL_MODULE_STATE(LOAD_BUDGETS_STATE)
} // namespace

std::string inMiB(long bytes) {
    // Rounds down: 1572864 bytes read "1 MiB".
    return std::to_string(bytes / mebi) + " MiB";
}

void setTextureSideLimit(int pixels) {
    deviceTextureSide = pixels;
}

int textureSideLimit() {
    return deviceTextureSide;
}
