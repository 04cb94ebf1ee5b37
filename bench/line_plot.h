// A small line plot drawn into a picture with the game's own pixel font:
// panels of lines over the same x steps, each with its axes, grid, ticks and
// title, and one legend for them all. For the benchmarks' figures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PlotLine {
    std::string name;
    std::uint32_t colour;       // 0xRRGGBBAA
    std::vector<double> values; // one a step; NaN where there is none
};

struct PlotPanel {
    std::string title;
    double yMax = 1;
    int yTicks = 4; // tick lines above the axis, evenly to yMax
    int yDecimals = 0;
    std::vector<PlotLine> lines;
};

// An RGB PNG of the panels stacked, the x steps labelled 1, 2, ... every
// `labelEvery` steps, with `xTitle` under the last panel.
std::vector<std::uint8_t> plotPng(const std::vector<PlotPanel>& panels, const std::string& xTitle,
                                  int labelEvery);
