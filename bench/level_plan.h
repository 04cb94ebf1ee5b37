// What a designer does to draw a level: the strokes painted in the editor,
// and the keys typed to write the same level in a text editor, counted as the
// keystroke-level model's operators (Card, Moran and Newell). The editor's
// effort benchmark times both and carries the strokes out in the real editor.
#pragma once

#include <string>
#include <vector>

constexpr int planColumns = 24;
constexpr int planRows = 32;

// One left-button drag along a row, from column `first` to column `last`
// (a click when they are the same), painting `kind`.
struct Stroke {
    int row = 0;
    int first = 0, last = 0;
    char kind = '1';
    bool mirrored = false; // mirror painting on: the row's other half gets it too
    bool newShape = false; // the first stroke of a shape: the designer thinks first
};

struct DrawingPlan {
    std::vector<Stroke> strokes;
    int tabPresses = 0;  // mirror painting turned on or off
    int kindChanges = 0; // digit keys pressed
    int shapes = 0;      // joined patches of one kind among the painted cells
};

// `digits`: a level's 768 cells in grid order, as its file holds them
// without the line ends. Two passes: first the level's figure, in runs of
// equal cells along rows, a lone odd cell in a run painted with it; then, one
// by one, the cells the first pass left wrong or empty. Mirrored (Tab on for
// the first pass, off for the second), the first pass paints the left half
// where both halves agree. The plan is the quickest by the model of the four
// with and without the mirror and the lone cells painted over.
DrawingPlan planDrawing(const std::string& digits);

// The cells an empty level holds after the plan, painted as the editor
// paints: every stroke, and its mirror image while mirror painting is on.
std::string cellsAfter(const DrawingPlan& plan);

// Counts of the model's operators.
struct Operators {
    int points = 0;  // P: a pointer move to a target, with or without a button held
    int buttons = 0; // B: a button pressed or released
    int keys = 0;    // K: a key pressed (Ctrl+S is two)
    int minds = 0;   // M: mental preparation
};

// Seconds for the operators: P 1.1 s, B 0.1 s, M 1.35 s, and K as given
// (0.28 s an average typist, 0.12 s a good one).
double modelSeconds(const Operators& operators, double keySeconds);

// The editor: Tab (M K) when mirrored; each kind change M K; each shape M;
// each stroke P B P B (a click P B B); Ctrl+S M K K.
Operators editorOperators(const DrawingPlan& plan);

// A text editor in overwrite mode on 32 lines of 24 zeros, cursor at the
// top left: for each line that holds a block, M, the arrows (Down, and
// Home, End or Left and Right, whichever is fewest) to its first block,
// then its digits to its last block; then Ctrl+S M K K.
Operators textOperators(const std::string& digits);
