#include "load_budgets.h"

namespace {
int deviceTextureSide = 0; // 0 until the device says
}

void setTextureSideLimit(int pixels) {
    deviceTextureSide = pixels;
}

int textureSideLimit() {
    return deviceTextureSide;
}
