#include "level_plan.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

constexpr double pointSeconds = 1.1;
constexpr double buttonSeconds = 0.1;
constexpr double mindSeconds = 1.35;

std::size_t at(int column, int row) {
    return static_cast<std::size_t>(row * planColumns + column);
}

char cellOf(const std::string& digits, int column, int row) {
    return digits[at(column, row)];
}

// Joined (side by side or one above the other) patches of one kind in the
// columns below `width`, numbered in reading order of their first cells:
// each is a figure the designer thinks of once. -1 where nothing is painted.
std::vector<int> shapesOf(const std::string& digits, int width) {
    std::vector<int> shape(digits.size(), -1);
    std::function<void(int, int, char, int)> spread = [&](int column, int row, char kind,
                                                          int number) {
        if (column < 0 || column >= width || row < 0 || row >= planRows)
            return;
        std::size_t at = static_cast<std::size_t>(row * planColumns + column);
        if (shape[at] >= 0 || digits[at] != kind)
            return;
        shape[at] = number;
        spread(column - 1, row, kind, number);
        spread(column + 1, row, kind, number);
        spread(column, row - 1, kind, number);
        spread(column, row + 1, kind, number);
    };
    int shapes = 0;
    for (int row = 0; row < planRows; ++row)
        for (int column = 0; column < width; ++column) {
            char kind = cellOf(digits, column, row);
            if (kind != '0' && shape[static_cast<std::size_t>(row * planColumns + column)] < 0)
                spread(column, row, kind, shapes++);
        }
    return shape;
}

// The first pass: the level itself, or mirrored, the left half where the
// two halves agree. A lone cell between two of one kind is painted with
// them, one stroke, and given its own kind in the second pass.
std::string firstPass(const std::string& digits, bool mirrored, bool bridge) {
    const char either = '?'; // the halves disagree, neither is empty: the first pass may paint it
    std::string cells = digits;
    if (mirrored)
        for (int row = 0; row < planRows; ++row)
            for (int column = 0; column < planColumns / 2; ++column) {
                char left = cellOf(digits, column, row);
                char right = cellOf(digits, planColumns - 1 - column, row);
                cells[at(column, row)] = left == right                 ? left
                                         : left != '0' && right != '0' ? either
                                                                       : '0';
                cells[at(planColumns - 1 - column, row)] = '0';
            }
    int width = mirrored ? planColumns / 2 : planColumns;
    for (int row = 0; row < planRows && bridge; ++row)
        for (int column = 1; column + 1 < width; ++column) {
            char before = cellOf(cells, column - 1, row), after = cellOf(cells, column + 1, row);
            char& cell = cells[at(column, row)];
            // Mirrored, a cell both halves agree on is left alone: painted
            // over, it would need a click on each side.
            bool mayBridge = mirrored ? cell == either : cell != '0';
            if (mayBridge && before == after && before != '0' && before != either)
                cell = before;
        }
    std::replace(cells.begin(), cells.end(), either, '0');
    return cells;
}

// The strokes painting `cells` (columns below `width`), after those already
// in `plan`: kind by kind, the one in hand first, each kind shape by shape,
// each shape from its top row down.
void addPass(DrawingPlan& plan, const std::string& cells, int width, bool mirrored, char& chosen) {
    std::vector<int> shape = shapesOf(cells, width);
    std::string kinds = std::string(1, chosen) + "123456789";
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        char kind = kinds[k];
        if (k > 0 && kind == kinds[0])
            continue;
        std::vector<std::pair<int, Stroke>> runs;
        for (int row = 0; row < planRows; ++row)
            for (int column = 0; column < width; ++column) {
                if (cellOf(cells, column, row) != kind)
                    continue;
                int last = column;
                while (last + 1 < width && cellOf(cells, last + 1, row) == kind)
                    ++last;
                runs.push_back(
                    {shape[at(column, row)], {row, column, last, kind, mirrored, false}});
                column = last;
            }
        std::stable_sort(runs.begin(), runs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < runs.size(); ++i) {
            runs[i].second.newShape = i == 0 || runs[i].first != runs[i - 1].first;
            plan.shapes += runs[i].second.newShape;
            plan.strokes.push_back(runs[i].second);
        }
        if (!runs.empty() && kind != chosen) {
            ++plan.kindChanges;
            chosen = kind;
        }
    }
}

DrawingPlan planWith(const std::string& digits, bool mirrored, bool bridge) {
    DrawingPlan plan;
    char chosen = '1'; // the editor starts on kind 1
    std::string first = firstPass(digits, mirrored, bridge);
    addPass(plan, first, mirrored ? planColumns / 2 : planColumns, mirrored, chosen);
    std::string painted = cellsAfter(plan), rest(digits.size(), '0');
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (painted[i] != digits[i])
            rest[i] = digits[i];
    addPass(plan, rest, planColumns, false, chosen);
    for (std::size_t i = 0; i < plan.strokes.size(); ++i)
        plan.tabPresses += plan.strokes[i].mirrored != (i > 0 && plan.strokes[i - 1].mirrored);
    return plan;
}

} // namespace

DrawingPlan planDrawing(const std::string& digits) {
    DrawingPlan best;
    double bestSeconds = 0;
    for (bool mirrored : {false, true})
        for (bool bridge : {false, true}) {
            DrawingPlan plan = planWith(digits, mirrored, bridge);
            // Chosen for an average typist; the typist's speed only weighs the few keys.
            double seconds = modelSeconds(editorOperators(plan), 0.28);
            if (best.strokes.empty() || seconds < bestSeconds) {
                best = plan;
                bestSeconds = seconds;
            }
        }
    return best;
}

std::string cellsAfter(const DrawingPlan& plan) {
    std::string cells(static_cast<std::size_t>(planColumns * planRows), '0');
    for (const Stroke& stroke : plan.strokes)
        for (int column = stroke.first; column <= stroke.last; ++column) {
            cells[at(column, stroke.row)] = stroke.kind;
            if (stroke.mirrored)
                cells[at(planColumns - 1 - column, stroke.row)] = stroke.kind;
        }
    return cells;
}

double modelSeconds(const Operators& operators, double keySeconds) {
    return operators.points * pointSeconds + operators.buttons * buttonSeconds +
           operators.keys * keySeconds + operators.minds * mindSeconds;
}

Operators editorOperators(const DrawingPlan& plan) {
    Operators count;
    count.minds += plan.tabPresses;
    count.keys += plan.tabPresses;
    count.minds += plan.kindChanges + plan.shapes;
    count.keys += plan.kindChanges;
    for (const Stroke& stroke : plan.strokes) {
        count.points += stroke.last > stroke.first ? 2 : 1;
        count.buttons += 2;
    }
    count.minds += 1; // Ctrl+S
    count.keys += 2;
    return count;
}

Operators textOperators(const std::string& digits) {
    Operators count;
    int cursorRow = 0, cursorColumn = 0;
    for (int row = 0; row < planRows; ++row) {
        int first = -1, last = -1;
        for (int column = 0; column < planColumns; ++column)
            if (cellOf(digits, column, row) != '0') {
                first = first < 0 ? column : first;
                last = column;
            }
        if (first < 0)
            continue;
        count.minds += 1;
        count.keys += row - cursorRow; // Down, keeping the column
        int alongTheLine = std::abs(first - cursorColumn);
        int fromHome = 1 + first;
        int fromEnd = 1 + planColumns - first;
        count.keys += std::min({alongTheLine, fromHome, fromEnd});
        count.keys += last - first + 1;
        cursorRow = row;
        cursorColumn = last + 1;
    }
    count.minds += 1; // Ctrl+S
    count.keys += 2;
    return count;
}
