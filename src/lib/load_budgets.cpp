#include "lib/load_budgets.h"

namespace {
int deviceTextureSide = 0; // 0 until the device says
}

std::string inMiB(long bytes) {
    return std::to_string(bytes / mebi) + " MiB";
}

void setTextureSideLimit(int pixels) {
    deviceTextureSide = pixels;
}

int textureSideLimit() {
    return deviceTextureSide;
}
