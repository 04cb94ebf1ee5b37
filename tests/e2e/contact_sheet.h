// A contact sheet of game pictures: each scaled down by a whole factor,
// tiled in reading order with a thin gap, and numbered from 1.
#pragma once

#include <vector>

#include "program_under_test.h"

constexpr int sheetColumns = 5;
constexpr int sheetShrink = 4; // a 768-pixel picture becomes a 192-pixel tile
constexpr int sheetGap = 6;    // pixels between and around the tiles

Screenshot contactSheet(const std::vector<Screenshot>& pictures);
