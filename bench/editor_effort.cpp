// The time to draw each shipped level in the real editor against typing it
// in a text editor, by the keystroke-level model, with the drawing carried
// out for real: the editor on an empty set, the plan's strokes painted
// through XTest, Ctrl+S, and the saved file compared with the shipped one.
//
//   cmake --build build --target editor_effort_bench
//   tests/with_xvfb.sh build/bench/editor_effort_bench
//       [--fast] [--paced NAME,...] [--only NAME,...]
//
// By default a few levels are drawn at the model's pace (a pointer move
// takes P, a button B, a key K, a thought M) and timed on the wall clock, and
// the others at machine speed to check their plans. --fast draws at machine
// speed only; --only draws only the levels named. No person is timed: the
// seconds are the model's, and the paced run's wall clock shows the real
// editor keeps up with a hand at that pace.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "launch.h"
#include "level_plan.h"
#include "program_under_test.h"
#include "scratch_home.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The model's operators in milliseconds, as the paced hand spends them.
constexpr int pointMillis = 1100;
constexpr int buttonMillis = 100;
constexpr int keyMillis = 280;
constexpr int mindMillis = 1350;
// At machine speed: presses of one key stay apart (SDL takes a release and
// a press of one key at one moment for key repeat), and Ctrl is held a
// while around its letter, as a hand holds it.
constexpr int fastKeyMillis = 40;
constexpr int controlHoldMillis = 150;
constexpr int settleMillis = 1000;  // the longest a machine-speed step waits to be seen
constexpr int frameMillis = 10;     // after a step is seen, for its last event to be read too
constexpr int overpaintMillis = 40; // a stroke that cannot be seen: two frames and a little
constexpr int glideStepMillis = 10; // the paced pointer's steps along its way
constexpr int startMillis = 10000;
constexpr int exitMillis = 5000;
constexpr double averageTypistKey = 0.28; // seconds
constexpr double goodTypistKey = 0.12;
// The editor's window, in pixels: its cells, and the palette's band below the grid.
constexpr int windowSide = 768;
constexpr int cellWidth = 32;
constexpr int cellHeight = 16;
constexpr int paletteBandTop = 520;
constexpr int paletteBandHeight = 40;

// The closing note's examples, and one of the largest levels (272 blocks)
// whose paced run keeps the whole default run near five minutes.
const char* const defaultPaced[] = {"02-pyramid", "13-smile", "28-cat"};

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's cells without its line ends, as the plan reads them.
std::string digitsOf(const std::string& text) {
    std::string digits;
    for (char byte : text)
        if (byte >= '0')
            digits += byte;
    return digits;
}

// A designer's hand on the editor's window, at the model's pace or at
// machine speed. Positions are the window's client pixels.
struct DesignerHand {
    Display* display;
    int left, top; // where the client area stands on the screen
    bool paced;
    int x = 700, y = 700;

    void wait(int millis) { std::this_thread::sleep_for(std::chrono::milliseconds(millis)); }
    void place(int toX, int toY) {
        x = toX;
        y = toY;
        XTestFakeMotionEvent(display, DefaultScreen(display), left + x, top + y, 0);
        XFlush(display);
    }
    // What the window shows in a rectangle: through X a GL window reads back
    // black, the root window shows what is on the screen.
    std::vector<unsigned long> look(int atX, int atY, int width, int height) {
        std::vector<unsigned long> shown;
        XImage* image = XGetImage(display, DefaultRootWindow(display), left + atX, top + atY,
                                  static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return shown;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                shown.push_back(XGetPixel(image, column, row));
        XDestroyImage(image);
        return shown;
    }
    // At machine speed, the next step waits until the editor has drawn this
    // one (`taken` says when), and a frame more, so that no two steps fall
    // in one frame. A step never seen only costs the wait: the saved file
    // tells whether it was taken.
    void settle(const std::function<bool()>& taken) {
        if (paced)
            return;
        for (int waited = 0; waited < settleMillis && !taken(); waited += 5)
            wait(5);
        wait(frameMillis);
    }
    void think() {
        if (paced)
            wait(mindMillis);
    }
    // Paced, the pointer glides there in a straight line over P.
    void point(int toX, int toY) {
        if (!paced)
            return place(toX, toY);
        int fromX = x, fromY = y, steps = pointMillis / glideStepMillis;
        Clock::time_point begun = Clock::now();
        for (int step = 1; step <= steps; ++step) {
            std::this_thread::sleep_until(begun +
                                          std::chrono::milliseconds(step * glideStepMillis));
            place(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
        }
    }
    void button(bool down) {
        XTestFakeButtonEvent(display, 1, down ? True : False, 0);
        XFlush(display);
        if (paced)
            wait(buttonMillis);
    }
    void key(KeySym symbol, bool down) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False, 0);
        XFlush(display);
    }
    void press(KeySym symbol) {
        key(symbol, true);
        wait(paced ? keyMillis / 2 : 0);
        key(symbol, false);
        wait(paced ? keyMillis / 2 : fastKeyMillis);
    }
    // Two keystrokes; Ctrl is held a while around the letter either way.
    void pressWithControl(KeySym symbol) {
        key(XK_Control_L, true);
        wait(paced ? keyMillis : 0);
        press(symbol);
        wait(controlHoldMillis);
        key(XK_Control_L, false);
        wait(fastKeyMillis);
    }
};

int cellCentreX(int column) {
    return column * cellWidth + cellWidth / 2;
}
int cellCentreY(int row) {
    return row * cellHeight + cellHeight / 2;
}

// The centre pixels of some cells of a row: a block drawn there changes
// them, the mark of the cell under the pointer, a hollow frame, does not.
std::vector<unsigned long> centres(DesignerHand& hand, int row, const std::vector<int>& columns) {
    std::vector<unsigned long> line =
        hand.look(0, cellCentreY(row), cellCentreX(planColumns - 1) + 1, 1);
    std::vector<unsigned long> shown;
    for (int column : columns)
        if (!line.empty())
            shown.push_back(line[static_cast<std::size_t>(cellCentreX(column))]);
    return shown;
}

bool allDiffer(const std::vector<unsigned long>& now, const std::vector<unsigned long>& before) {
    if (now.size() != before.size())
        return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] == before[i])
            return false;
    return true;
}

// A key that changes what a band of the window shows: the palette's frame
// for a kind, the grid's centre line for mirror painting.
void pressAndSettle(DesignerHand& hand, KeySym key, int bandTop, int bandHeight) {
    std::vector<unsigned long> before =
        hand.paced ? std::vector<unsigned long>{} : hand.look(0, bandTop, windowSide, bandHeight);
    hand.press(key);
    hand.settle([&] { return hand.look(0, bandTop, windowSide, bandHeight) != before; });
}

// Every operator of the plan, in its order.
void draw(const DrawingPlan& plan, DesignerHand& hand) {
    char chosen = '1';
    bool mirrored = false;
    std::string painted(static_cast<std::size_t>(planColumns * planRows), '0');
    for (const Stroke& stroke : plan.strokes) {
        if (stroke.mirrored != mirrored) {
            hand.think();
            pressAndSettle(hand, XK_Tab, 0, planRows * cellHeight);
            mirrored = stroke.mirrored;
        }
        if (stroke.kind != chosen) {
            hand.think();
            pressAndSettle(hand, XK_0 + (stroke.kind - '0'), paletteBandTop, paletteBandHeight);
            chosen = stroke.kind;
        }
        if (stroke.newShape)
            hand.think();
        // Only a cell empty until now surely changes: a plain block painted
        // over with the other plain kind looks the same.
        std::vector<int> fresh;
        for (int column = stroke.first; column <= stroke.last; ++column)
            if (painted[static_cast<std::size_t>(stroke.row * planColumns + column)] == '0')
                fresh.push_back(column);
        std::vector<unsigned long> before =
            hand.paced ? std::vector<unsigned long>{} : centres(hand, stroke.row, fresh);
        hand.point(cellCentreX(stroke.first), cellCentreY(stroke.row));
        hand.button(true);
        if (stroke.last > stroke.first)
            hand.point(cellCentreX(stroke.last), cellCentreY(stroke.row));
        hand.button(false);
        if (fresh.empty())
            hand.wait(hand.paced ? 0 : overpaintMillis);
        else
            hand.settle([&] { return allDiffer(centres(hand, stroke.row, fresh), before); });
        for (int column = stroke.first; column <= stroke.last; ++column) {
            painted[static_cast<std::size_t>(stroke.row * planColumns + column)] = stroke.kind;
            if (stroke.mirrored)
                painted[static_cast<std::size_t>(stroke.row * planColumns + planColumns - 1 -
                                                 column)] = stroke.kind;
        }
    }
    hand.think();
    hand.pressWithControl(XK_s);
}

struct Drawn {
    std::string file;    // what the editor saved
    double seconds = 0;  // from the first operator to the save seen in the title
    std::string problem; // why nothing was drawn, or empty
};

// The editor on an empty set of its own, the plan drawn and saved, then quit.
Drawn drawInEditor(const DrawingPlan& plan, bool paced, Display* display) {
    Drawn drawn;
    fs::path home = freshScratchHome("editor-effort");
    fs::path set = home / "set";
    Started run = start(builtProgram(), {{"--edit", set.string(), "--mute"},
                                         {{"XDG_CONFIG_HOME", (home / "config").string()},
                                          {"XDG_DATA_HOME", (home / "data").string()}}});
    Window window = waitForGameWindow(display, run.pid, startMillis);
    if (!window) {
        drawn.problem = "no window: " + waitForEnd(run, 0).standardError;
        return drawn;
    }
    ScreenArea area = clientAreaOf(display, window);
    DesignerHand hand{display, area.left, area.top, paced};
    hand.place(700, 700); // in the window, where keys go with no window manager, off the grid
    hand.wait(fastKeyMillis);
    Clock::time_point begun = Clock::now();
    draw(plan, hand);
    std::string saved = "Brickfall editor \xE2\x80\x94 level1.txt";
    if (waitForTitle(display, window, saved) != saved)
        drawn.problem = "not saved";
    drawn.seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    hand.press(XK_Escape);
    Ending ending = waitForEnd(run, exitMillis);
    if (ending.status != 0 && drawn.problem.empty())
        drawn.problem = "the editor ended with " + std::to_string(ending.status);
    drawn.file = contentsOf(set / "level1.txt");
    fs::remove_all(home);
    return drawn;
}

// "exact", or how the saved file differs from the shipped one.
std::string verdict(const Drawn& drawn, const std::string& shipped) {
    if (!drawn.problem.empty())
        return drawn.problem;
    if (drawn.file == shipped)
        return "exact";
    std::string got = digitsOf(drawn.file), wanted = digitsOf(shipped);
    if (got.size() != wanted.size())
        return "differs: " + std::to_string(drawn.file.size()) + " bytes";
    int cells = 0;
    std::string first; // the first few, as column,row: saved kind for the shipped one
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != wanted[i] && cells++ < 3)
            first += std::string(" ") + std::to_string(i % planColumns) + "," +
                     std::to_string(i / planColumns) + ": " + got[i] + " for " + wanted[i];
    return "differs in " + std::to_string(cells) + " cells," + first;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<std::string> splitNames(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty())
            names.push_back(name);
    return names;
}

} // namespace

int main(int argc, char** argv) {
    bool fastOnly = false;
    std::vector<std::string> only;
    std::vector<std::string> paced(std::begin(defaultPaced), std::end(defaultPaced));
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--fast")
            fastOnly = true;
        else if (argument == "--paced" && i + 1 < argc)
            paced = splitNames(argv[++i]);
        else if (argument == "--only" && i + 1 < argc)
            only = splitNames(argv[++i]);
        else {
            std::fprintf(stderr, "usage: editor_effort_bench [--fast] [--paced NAME,...] "
                                 "[--only NAME,...]\n");
            return 2;
        }
    }
    if (fastOnly)
        paced.clear();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr,
                     "editor_effort_bench: no X display (run it under tests/with_xvfb.sh)\n");
        return 1;
    }
    fs::path resources = builtResources();
    std::vector<std::string> names = splitNames([&] {
        std::string list = contentsOf(resources / "setlist.txt");
        std::replace(list.begin(), list.end(), '\n', ',');
        return list;
    }());

    std::printf("KLM: P %.2f s, B %.2f s, M %.2f s, K %.2f s (a good typist %.2f s)\n",
                pointMillis / 1000.0, buttonMillis / 1000.0, mindMillis / 1000.0, averageTypistKey,
                goodTypistKey);
    std::printf("%-16s %6s %7s %5s %6s | %4s %4s %4s %4s %9s %9s | %4s %4s %9s %9s | %5s %5s | "
                "%8s %-8s | %s\n",
                "level", "mirror", "strokes", "kinds", "shapes", "P", "B", "K", "M", "editor s",
                "(K .12)", "K", "M", "text s", "(K .12)", "ratio", "(.12)", "paced s", "paced",
                "fast");
    std::vector<double> editorTimes, textTimes, ratios, goodRatios;
    for (const std::string& name : names) {
        std::string shipped = contentsOf(resources / (name + ".txt"));
        std::string digits = digitsOf(shipped);
        DrawingPlan plan = planDrawing(digits);
        if (cellsAfter(plan) != digits)
            std::printf("%s: the plan does not give the level\n", name.c_str());
        Operators editor = editorOperators(plan), text = textOperators(digits);
        double editorSeconds = modelSeconds(editor, averageTypistKey);
        double editorGood = modelSeconds(editor, goodTypistKey);
        double textSeconds = modelSeconds(text, averageTypistKey);
        double textGood = modelSeconds(text, goodTypistKey);
        editorTimes.push_back(editorSeconds);
        textTimes.push_back(textSeconds);
        ratios.push_back(editorSeconds / textSeconds);
        goodRatios.push_back(editorGood / textGood);

        std::string pacedSeconds = "-", pacedVerdict = "-", fastVerdict = "-";
        bool wanted = only.empty() || std::find(only.begin(), only.end(), name) != only.end();
        bool pacedHere = std::find(paced.begin(), paced.end(), name) != paced.end();
        if (wanted && pacedHere) {
            Drawn drawn = drawInEditor(plan, true, display);
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f", drawn.seconds);
            pacedSeconds = seconds;
            pacedVerdict = verdict(drawn, shipped);
        }
        // A level drawn paced is checked already.
        if (wanted && !pacedHere)
            fastVerdict = verdict(drawInEditor(plan, false, display), shipped);
        std::printf("%-16s %6s %7zu %5d %6d | %4d %4d %4d %4d %9.1f %9.1f | %4d %4d %9.1f %9.1f | "
                    "%5.2f %5.2f | %8s %-8s | %s\n",
                    name.c_str(), plan.tabPresses > 0 ? "yes" : "no", plan.strokes.size(),
                    plan.kindChanges, plan.shapes, editor.points, editor.buttons, editor.keys,
                    editor.minds, editorSeconds, editorGood, text.keys, text.minds, textSeconds,
                    textGood, editorSeconds / textSeconds, editorGood / textGood,
                    pacedSeconds.c_str(), pacedVerdict.c_str(), fastVerdict.c_str());
        std::fflush(stdout);
    }
    std::printf("median over %zu levels: editor %.1f s, text %.1f s (K 0.28 s); editor/text "
                "%.2f (K 0.28 s), %.2f (K 0.12 s)\n",
                names.size(), median(editorTimes), median(textTimes), median(ratios),
                median(goodRatios));
    XCloseDisplay(display);
    return 0;
}
