/*
 * Draws panels of line graphs pixel by pixel into an in-memory picture and returns it as an
 * encoded PNG. The entry point sizes the picture from the number of panels, draws one legend,
 * gives each panel its vertical offset and encodes once everything is drawn. Later drawing covers
 * earlier drawing, so within a panel the grid comes first, then the axes, then the data. The only
 * state the steps share is the picture and the layout constants below.
 */
#include "line_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "picture.h"
#include "pixel_font.h"
#include "png_writer.h"

namespace {

// Pixels throughout. The margins leave each panel a plot area of 1000 - 90 - 30 = 880 by 300 - 40
// - 40 = 220.
constexpr int width = 1000;
constexpr int panelHeight = 300;
constexpr int legendHeight = 40;
constexpr int footHeight = 50;
constexpr int left = 90; // room for the y labels
constexpr int right = 30;
constexpr int top = 40;    // room for the panel's title
constexpr int bottom = 40; // room for the x labels
constexpr int textScale = 2;
constexpr std::uint32_t paper = 0xFFFFFFFF;
constexpr std::uint32_t ink = 0x202020FF;
constexpr std::uint32_t gridInk = 0xDDDDDDFF;

// Counts the blank column after every character, the last one included, just as drawText advances.
int textWidth(const std::string& text) {
    return static_cast<int>(text.size()) * (fontColumns + 1) * textScale;
}

// Only inked font pixels are set, each as a textScale by textScale block, so whatever lies behind
// the text stays visible.
void drawText(Picture& picture, int x, int y, const std::string& text, std::uint32_t colour) {
    for (char character : text) {
        for (int row = 0; row < fontRows; ++row)
            for (int column = 0; column < fontColumns; ++column)
                if (glyphInk(character, column, row))
                    for (int dy = 0; dy < textScale; ++dy)
                        for (int dx = 0; dx < textScale; ++dx)
                            picture.set(x + column * textScale + dx, y + row * textScale + dy,
                                        colour);
        x += (fontColumns + 1) * textScale;
    }
}

void fillRect(Picture& picture, int x, int y, int w, int h, std::uint32_t colour) {
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            picture.set(column, row, colour);
}

// A line three pixels thick, a dot at each step of it.
void drawLine(Picture& picture, double x0, double y0, double x1, double y1, std::uint32_t colour) {
    // More steps than the longer side has pixels, so neighbouring dots leave no gap. The + 1 also
    // keeps the division below from being by zero when both ends coincide.
    int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        fillRect(picture, x - 1, y - 1, 3, 3, colour);
    }
}

std::string tickLabel(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// `y0` is the panel's top edge in the picture. `yMax`, `yTicks` and `labelEvery` must be above
// zero, since each is a divisor here.
void drawPanel(Picture& picture, int y0, const PlotPanel& panel, int labelEvery) {
    int plotTop = y0 + top;
    int plotHeight = panelHeight - top - bottom;
    int plotWidth = width - left - right;
    // The longest line sets the x axis; a shorter one simply ends early.
    std::size_t steps = 0;
    for (const PlotLine& line : panel.lines)
        steps = std::max(steps, line.values.size());
    // The first step sits on the left edge and the last on the right: of 5 steps, the second is at
    // 90 + 880 * 1 / 4 = 310. A lone step goes in the middle, which avoids dividing by zero.
    auto xAt = [&](std::size_t step) {
        return steps <= 1 ? left + plotWidth / 2.0
                          : left + plotWidth * static_cast<double>(step) / (steps - 1);
    };
    // Picture rows grow downwards, hence the 1 - share: with yMax 4, the value 1 lies 220 * 0.75 =
    // 165 pixels below the plot's top. Values outside 0 to yMax are held at the nearest edge.
    auto yAt = [&](double value) {
        return plotTop + plotHeight * (1 - std::clamp(value / panel.yMax, 0.0, 1.0));
    };
    drawText(picture, left, y0 + 10, panel.title, ink);
    for (int tick = 0; tick <= panel.yTicks; ++tick) {
        double value = panel.yMax * tick / panel.yTicks;
        int y = static_cast<int>(std::lround(yAt(value)));
        fillRect(picture, left, y, plotWidth, 1, gridInk);
        std::string label = tickLabel(value, panel.yDecimals);
        // Right-aligned beside the axis and centred on its grid line.
        drawText(picture, left - 10 - textWidth(label), y - fontRows * textScale / 2, label, ink);
    }
    for (std::size_t step = 0; step < steps; ++step) {
        int x = static_cast<int>(std::lround(xAt(step)));
        fillRect(picture, x, plotTop + plotHeight, 1, 6, ink);
        // The last step gets a label even off the rhythm: 12 steps with labelEvery 5 show 1, 6, 11
        // and 12.
        if (step % static_cast<std::size_t>(labelEvery) == 0 || step + 1 == steps) {
            std::string label = std::to_string(step + 1);
            drawText(picture, x - textWidth(label) / 2, plotTop + plotHeight + 12, label, ink);
        }
    }
    // Drawn after the grid, so the x axis covers the grid line of value 0. The extra pixel makes
    // the axes meet at the corner and reach the last step.
    fillRect(picture, left, plotTop, 1, plotHeight + 1, ink);
    fillRect(picture, left, plotTop + plotHeight, plotWidth + 1, 1, ink);
    for (const PlotLine& line : panel.lines) {
        for (std::size_t step = 0; step < line.values.size(); ++step) {
            double value = line.values[step];
            // A missing value leaves a gap, and NaN never reaches the rounding to a pixel.
            if (std::isnan(value))
                continue;
            // A 7 by 7 marker centred on the point, so a value with gaps on both sides still
            // shows.
            fillRect(picture, static_cast<int>(std::lround(xAt(step))) - 3,
                     static_cast<int>(std::lround(yAt(value))) - 3, 7, 7, line.colour);
            if (step + 1 < line.values.size() && !std::isnan(line.values[step + 1]))
                drawLine(picture, xAt(step), yAt(value), xAt(step + 1), yAt(line.values[step + 1]),
                         line.colour);
        }
    }
}

} // namespace

std::vector<std::uint8_t> plotPng(const std::vector<PlotPanel>& panels, const std::string& xTitle,
                                  int labelEvery) {
    int height = legendHeight + panelHeight * static_cast<int>(panels.size()) + footHeight;
    Picture picture(width, height, paper);
    int x = left;
    // The legend is read from the first panel alone, so the other panels need the same names and
    // colours for it to hold for them.
    if (!panels.empty()) {
        for (const PlotLine& line : panels.front().lines) {
            fillRect(picture, x, 16, 28, 6, line.colour);
            drawText(picture, x + 36, 12, line.name, ink);
            // 36 is the 28 pixel swatch and a gap of 8; 30 more separate the entries.
            x += 36 + textWidth(line.name) + 30;
        }
    }
    for (std::size_t panel = 0; panel < panels.size(); ++panel)
        drawPanel(picture, legendHeight + panelHeight * static_cast<int>(panel), panels[panel],
                  labelEvery);
    // Centred under the plot area, not under the whole picture, whose side margins differ.
    drawText(picture, left + (width - left - right - textWidth(xTitle)) / 2,
             height - footHeight + 10, xTitle, ink);
    return encodeSimplePng(width, height, picture.pixels, false);
}
