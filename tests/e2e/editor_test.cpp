// The level editor in the real program under Xvfb, driven by a hand through
// XTest: painting, dragging, erasing, the palette, mirror painting, undo and
// redo, new levels, saving, the trial of a level, the guard on unsaved edits
// and a save that fails; levels moved, renamed and deleted, a level it may
// not write shown as it plays, and what the lines under the grid say. What it
// writes is checked byte for byte on disk.
// Between actions the test waits for the picture to change and hold still,
// so no step waits a fixed time for the program to have taken the last.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

#include "hand.h"
#include "launch.h"
#include "picture_checks.h"
#include "program_under_test.h"

namespace fs = std::filesystem;

namespace {

constexpr int gameSide = 768;   // pixels
constexpr int columns = 24;     // cells across
constexpr int rows = 32;        // cells down
constexpr int cellWidth = 32;   // pixels
constexpr int cellHeight = 16;  // pixels
constexpr int paletteLeft = 80; // kind 0's cell; kind k is paletteSpacing * k further right
constexpr int paletteSpacing = 64;
constexpr int paletteTop = 520;
constexpr int pollMillis = 20;     // between looks at the picture
constexpr int changeMillis = 3000; // the longest an action may take to show
constexpr int startMillis = 10000; // for the window
constexpr int exitMillis = 5000;   // for the program to end
constexpr int offGridX = 700;      // a place in the window where the pointer marks nothing
constexpr int offGridY = 700;
constexpr int stateLineTop = 740;  // mirror painting and what the last action did
constexpr int noticeLineTop = 596; // a notice, on up to two lines
constexpr int lineHeight = 19;     // from one line's top to the next

// A level's cells as the digits of its file, in grid order.
struct Cells {
    std::string digits = std::string(columns * rows, '0');
    void set(int column, int row, char kind) {
        digits[static_cast<std::size_t>(column + row * columns)] = kind;
    }
    // What the editor writes: 32 lines of 24 digits, each ending in a line feed.
    std::string fileText() const {
        std::string text;
        for (int row = 0; row < rows; ++row)
            text += digits.substr(static_cast<std::size_t>(row * columns), columns) + "\n";
        return text;
    }
};

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "(no file)";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string editorTitle(const std::string& levelName, bool unsaved) {
    return "Brickfall editor \xE2\x80\x94 " + levelName + ".txt" + (unsaved ? " *" : "");
}

// Every cell the segment between the two pixels' centres passes through,
// corners included, found by walking it in steps far below a pixel.
std::set<std::pair<int, int>> cellsCrossed(int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> crossed;
    int samples = 256 * (std::abs(x1 - x0) + std::abs(y1 - y0));
    for (int k = 0; k <= samples; ++k) {
        double t = static_cast<double>(k) / samples;
        double x = x0 + 0.5 + (x1 - x0) * t, y = y0 + 0.5 + (y1 - y0) * t;
        crossed.insert({static_cast<int>(std::floor(x / cellWidth)),
                        static_cast<int>(std::floor(y / cellHeight))});
    }
    return crossed;
}

// Pixels of the window's top and bottom bands, clear of the UNSAVED sign in
// the middle, that are not the picture before at half its brightness.
int undimmedPixels(const Screenshot& shot, const Screenshot& before) {
    int undimmed = 0;
    for (int y : {0, 40, 100, 600, 620, 740})
        for (int x = 0; x < gameSide; ++x)
            undimmed += !dimmedFrom(shot.at(x, y), before.at(x, y));
    return undimmed;
}

// Pixels lit as text is, in rows [top, top + height) of the window.
int litPixels(const Screenshot& shot, int top, int height) {
    int lit = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < gameSide; ++x) {
            std::uint32_t p = shot.at(x, y);
            lit += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3 >= 120;
        }
    return lit;
}

// Whether rows [top, top + height) are the same in both pictures.
bool sameRows(const Screenshot& a, const Screenshot& b, int top, int height) {
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < gameSide; ++x)
            if (a.at(x, y) != b.at(x, y))
                return false;
    return true;
}

class Editor : public ::testing::Test {
  protected:
    fs::path install =
        copyOfTheInstall(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path folder = install / "set"; // the set the editor works on
    Hand hand;
    std::unique_ptr<ProgramUnderTest> editor;
    Screenshot shown; // the picture as the last action left it

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        editor.reset();
        fs::remove_all(install);
    }

    // The set list naming `levels` in order, and each level's file.
    void writeSet(const std::vector<std::pair<std::string, Cells>>& levels) {
        std::string list;
        for (const auto& [name, cells] : levels) {
            list += name + "\n";
            write(folder / (name + ".txt"), cells.fileText());
        }
        write(folder / "setlist.txt", list);
    }

    // The editor on `folder`, its window waited for, the pointer over it
    // (where the keys go with no window manager) but off the grid.
    void openEditor() {
        hand.moveTo(offGridX, offGridY);
        editor = std::make_unique<ProgramUnderTest>(
            (install / "brickfall").string(), install.string(), "",
            std::vector<std::string>{"--edit", folder.string(), "--mute"});
        ASSERT_TRUE(editor->waitForWindow(startMillis)) << editor->standardError();
        shown = editor->screenshot();
    }

    std::string title() { return windowTitle(hand.display, editor->windowId()); }

    // After an action: waits until the picture has changed from the last
    // one and then holds still for a poll, so the program has taken it.
    // False when nothing changed in time.
    bool changed() {
        Screenshot previous = shown;
        for (int waited = 0; waited < changeMillis; waited += pollMillis) {
            sleepMillis(pollMillis);
            Screenshot now = editor->screenshot();
            bool still = differingPixels(now, previous) == 0;
            previous = std::move(now);
            if (still && differingPixels(previous, shown) > 0) {
                shown = std::move(previous);
                return true;
            }
        }
        shown = std::move(previous);
        return false;
    }

    void moveToCell(int column, int row) {
        hand.moveTo(column * cellWidth + cellWidth / 2, row * cellHeight + cellHeight / 2);
    }
    void clickCell(int column, int row, int button = 1) {
        moveToCell(column, row);
        hand.click(button);
        EXPECT_TRUE(changed()) << "a click on cell " << column << ", " << row;
    }
    // Pressed at the first pixel, moved in even steps to the last, let go.
    void drag(int x0, int y0, int x1, int y1, int steps, int button = 1) {
        hand.moveTo(x0, y0);
        hand.pressButton(button, true);
        for (int k = 1; k <= steps; ++k) {
            hand.moveTo(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
            sleepMillis(2); // about a hand: a drag moves over time, not in one jump
        }
        hand.pressButton(button, false);
        EXPECT_TRUE(changed()) << "a drag from " << x0 << ", " << y0;
    }
    void choosePaletteKind(int kind) {
        hand.moveTo(paletteLeft + kind * paletteSpacing + cellWidth / 2, paletteTop + 8);
        hand.click();
        EXPECT_TRUE(changed()) << "a click on the palette's " << kind;
    }
    void key(KeySym key) {
        hand.press(key);
        EXPECT_TRUE(changed()) << "key " << XKeysymToString(key);
    }
    void controlKey(KeySym key, bool shift = false) {
        hand.pressWithControl(key, shift);
        EXPECT_TRUE(changed()) << "Ctrl+" << (shift ? "Shift+" : "") << XKeysymToString(key);
    }
    void type(const std::string& letters) {
        for (char letter : letters)
            key(XStringToKeysym(std::string(1, letter).c_str()));
    }
};

} // namespace

// Each way of painting, then undo and redo, saved twice: the files hold
// exactly the cells painted, and the title marks them unsaved until then.
TEST_F(Editor, PaintingDraggingErasingMirroringAndUndoingSaveExactlyTheCellsPainted) {
    Cells expected;
    expected.set(23, 31, '9'); // a block no stroke reaches: a level with none is not listed
    writeSet({{"draw", expected}});
    openEditor();
    ASSERT_EQ(title(), editorTitle("draw", false));

    clickCell(1, 1); // the first kind is 1
    expected.set(1, 1, '1');
    EXPECT_EQ(waitForTitle(hand.display, editor->windowId(), editorTitle("draw", true)),
              editorTitle("draw", true));

    drag(2 * cellWidth + 4, 3 * cellHeight + 8, 10 * cellWidth + 28, 3 * cellHeight + 8, 16);
    for (int column = 2; column <= 10; ++column)
        expected.set(column, 3, '1');

    key(XK_3);
    // A slope of 6 down for 5 across: every step of the hand lies on the
    // line, and it clips some cells only at a corner.
    drag(105, 70, 305, 310, 40);
    for (auto [column, row] : cellsCrossed(105, 70, 305, 310))
        expected.set(column, row, '3');

    drag(4 * cellWidth + 10, 3 * cellHeight + 4, 6 * cellWidth + 20, 3 * cellHeight + 4, 8, 3);
    for (int column = 4; column <= 6; ++column)
        expected.set(column, 3, '0');

    choosePaletteKind(5);
    clickCell(20, 20);
    Cells beforeMirror = expected;
    expected.set(20, 20, '5');

    key(XK_Tab);
    clickCell(2, 25);
    key(XK_Tab);
    expected.set(2, 25, '5');
    expected.set(21, 25, '5');

    controlKey(XK_z); // the mirrored stroke
    controlKey(XK_z); // the click at 20, 20
    EXPECT_EQ(title(), editorTitle("draw", true));
    controlKey(XK_s);
    EXPECT_EQ(contentsOf(folder / "draw.txt"), beforeMirror.fileText());
    EXPECT_EQ(title(), editorTitle("draw", false));

    controlKey(XK_y);
    controlKey(XK_z, true);
    EXPECT_EQ(title(), editorTitle("draw", true));
    controlKey(XK_s);
    EXPECT_EQ(contentsOf(folder / "draw.txt"), expected.fileText());
    EXPECT_EQ(title(), editorTitle("draw", false));
    EXPECT_EQ(contentsOf(folder / "setlist.txt"), "draw\n") << "the set list as it was";

    hand.pressEscape();
    EXPECT_EQ(editor->waitForExit(exitMillis), 0) << "nothing unsaved: Escape quits";
    EXPECT_EQ(editor->standardError(), "");
}

// Ctrl+N puts a new level after the current one, named with the first
// number free in the folder too; its file and the set list wait for Ctrl+S.
TEST_F(Editor, ANewLevelComesAfterTheCurrentOneUnderAFreeNameAndIsWrittenOnSave) {
    Cells a, b;
    a.set(0, 0, '2');
    b.set(23, 31, '9');
    writeSet({{"a", a}, {"b", b}});
    write(folder / "level3.txt", "not in the set\n");
    openEditor();

    controlKey(XK_n);
    EXPECT_EQ(title(), editorTitle("level4", false)) << "empty, it holds nothing to save yet";
    clickCell(5, 5);
    EXPECT_EQ(title(), editorTitle("level4", true));
    EXPECT_EQ(contentsOf(folder / "setlist.txt"), "a\nb\n") << "nothing written before Ctrl+S";
    EXPECT_FALSE(fs::exists(folder / "level4.txt"));

    controlKey(XK_s);
    Cells added;
    added.set(5, 5, '1');
    EXPECT_EQ(contentsOf(folder / "level4.txt"), added.fileText());
    EXPECT_EQ(contentsOf(folder / "setlist.txt"), "a\nlevel4\nb\n");
    EXPECT_EQ(contentsOf(folder / "level3.txt"), "not in the set\n");
    EXPECT_EQ(contentsOf(folder / "a.txt"), a.fileText());
    EXPECT_EQ(contentsOf(folder / "b.txt"), b.fileText());
    EXPECT_EQ(title(), editorTitle("level4", false));

    key(XK_Next);
    EXPECT_EQ(title(), editorTitle("b", false)) << "the set's old second level is third";
    hand.pressEscape();
    EXPECT_EQ(editor->waitForExit(exitMillis), 0);
}

// F5 plays the level as it is in memory, unsaved edits and all; Escape
// comes back to the editor with every cell as it was.
TEST_F(Editor, TryingALevelPlaysItsUnsavedCellsAndLeavesThemAsTheyWere) {
    Cells cells;
    for (int column = 0; column < columns; ++column)
        cells.set(column, 2, '1');
    writeSet({{"trial", cells}});
    openEditor();
    clickCell(4, 8);
    clickCell(19, 12);
    cells.set(4, 8, '1');
    cells.set(19, 12, '1');
    hand.moveTo(offGridX, offGridY);
    EXPECT_TRUE(changed()) << "the pointer's mark gone from the grid";
    Screenshot editing = shown;

    hand.press(XK_F5);
    std::string trying = "Brickfall \xE2\x80\x94 trying " + (folder / "trial.txt").string() +
                         " (Escape goes back to the editor)";
    EXPECT_EQ(waitForTitle(hand.display, editor->windowId(), trying), trying);
    EXPECT_TRUE(changed());
    EXPECT_GE(paddleLeftEdge(shown), 0) << "the paddle is drawn";
    const Image* block = shippedImage("block.png");
    for (auto [column, row] : {std::pair{4, 8}, {19, 12}, {0, 2}, {23, 2}})
        EXPECT_EQ(mismatchedPixels(shown, block, column * cellWidth, row * cellHeight), 0)
            << "a block at " << column << ", " << row;

    hand.pressEscape();
    EXPECT_EQ(waitForTitle(hand.display, editor->windowId(), editorTitle("trial", true)),
              editorTitle("trial", true));
    EXPECT_TRUE(changed());
    EXPECT_EQ(differingPixels(shown, editing), 0) << "the editor as it was left";
    EXPECT_TRUE(editor->running()) << "Escape in the trial does not quit the editor";

    controlKey(XK_s);
    EXPECT_EQ(contentsOf(folder / "trial.txt"), cells.fileText());
}

// Escape with edits unsaved shows the sign over the dimmed editor and
// writes nothing; a click goes back (and paints nothing, however long it is
// held); Escape again quits unsaved, Ctrl+S saves and quits.
TEST_F(Editor, EscapeWithUnsavedEditsAsksFirstAndTheAnswerDecidesWhatIsWritten) {
    Cells cells;
    cells.set(10, 10, '7');
    writeSet({{"guard", cells}});
    std::string saved = cells.fileText();
    openEditor();
    clickCell(3, 3);
    moveToCell(6, 6); // an empty cell under the pointer while the sign is answered
    EXPECT_TRUE(changed());
    Screenshot editing = shown;

    hand.pressEscape();
    EXPECT_TRUE(changed());
    EXPECT_TRUE(editor->running());
    EXPECT_EQ(undimmedPixels(shown, editing), 0) << "the editor dimmed under the sign";
    EXPECT_EQ(contentsOf(folder / "guard.txt"), saved);

    hand.pressButton(1, true);
    EXPECT_TRUE(changed()) << "the click takes the sign away";
    sleepMillis(100); // about a hand: held for a few frames, as a person's click is
    hand.pressButton(1, false);
    EXPECT_EQ(differingPixels(editor->stillPicture(), editing), 0)
        << "back to the editor as it was, the cell under the pointer not painted";

    hand.pressEscape();
    EXPECT_TRUE(changed());
    hand.pressEscape();
    EXPECT_EQ(editor->waitForExit(exitMillis), 0);
    EXPECT_EQ(contentsOf(folder / "guard.txt"), saved) << "quit without saving";

    openEditor();
    clickCell(3, 3);
    hand.pressEscape();
    EXPECT_TRUE(changed());
    hand.pressWithControl(XK_s);
    EXPECT_EQ(editor->waitForExit(exitMillis), 0);
    cells.set(3, 3, '1');
    EXPECT_EQ(contentsOf(folder / "guard.txt"), cells.fileText()) << "saved, then quit";
    EXPECT_EQ(editor->standardError(), "");
}

// Every shipped level goes through the editor's reader and writer: a
// change saved, undone and saved again leaves each file as it shipped.
TEST_F(Editor, EveryShippedLevelSavedAfterAnUndoneChangeIsByteForByteAsShipped) {
    fs::path shipped = install / "resources";
    fs::copy_file(shipped / "setlist.txt", folder / "setlist.txt");
    std::vector<std::string> names;
    std::istringstream list(contentsOf(shipped / "setlist.txt"));
    for (std::string name; std::getline(list, name);) {
        names.push_back(name);
        fs::copy_file(shipped / (name + ".txt"), folder / (name + ".txt"));
    }
    ASSERT_FALSE(names.empty());
    openEditor();
    char chosen = '1';
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& name = names[index];
        SCOPED_TRACE(name);
        std::string original = contentsOf(shipped / (name + ".txt"));
        ASSERT_EQ(title(), editorTitle(name, false));
        // A kind the level does not hold, or where it holds them all, one
        // the painted cell does not.
        std::size_t at = static_cast<std::size_t>(9 * (columns + 1) + 7);
        char kind = '0';
        while (kind <= '9' && original.find(kind) != std::string::npos)
            ++kind;
        if (kind > '9')
            kind = original[at] == '9' ? '0' : static_cast<char>(original[at] + 1);
        if (kind != chosen)
            key(XK_0 + (kind - '0'));
        chosen = kind;
        clickCell(7, 9);
        controlKey(XK_s);
        std::string changedText = original;
        changedText[at] = kind;
        EXPECT_EQ(contentsOf(folder / (name + ".txt")), changedText);
        controlKey(XK_z);
        controlKey(XK_s);
        EXPECT_EQ(contentsOf(folder / (name + ".txt")), original);
        if (index + 1 < names.size())
            key(XK_Next);
    }
    EXPECT_EQ(contentsOf(folder / "setlist.txt"), contentsOf(shipped / "setlist.txt"));
    hand.pressEscape();
    EXPECT_EQ(editor->waitForExit(exitMillis), 0);
}

// A level's file replaced by a folder after it was opened: the rename onto
// it fails (even for root). One line says so, nothing is left behind, the
// edits are kept, and once the path is free again Ctrl+S writes them.
TEST_F(Editor, ASaveThatFailsSaysSoInOneLineAndKeepsTheEditsForTheNextSave) {
    writeSet({{"level", Cells{}}});
    openEditor();
    fs::remove(folder / "level.txt");
    fs::create_directory(folder / "level.txt");
    clickCell(8, 8);
    controlKey(XK_s);

    std::string said = editor->standardError();
    std::string start = "brickfall: cannot save " + (folder / "level.txt").string() + ": ";
    std::string end = "; the edits are kept, not saved\n";
    EXPECT_EQ(said.rfind(start, 0), 0u) << said;
    EXPECT_TRUE(said.size() > end.size() && said.ends_with(end)) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(title(), editorTitle("level", true));
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{".brickfall-lock", "level.txt", "setlist.txt"}))
        << "no temporary file; the folder's lock file stays, as it must";

    fs::remove(folder / "level.txt");
    controlKey(XK_s);
    Cells cells;
    cells.set(8, 8, '1');
    EXPECT_EQ(contentsOf(folder / "level.txt"), cells.fileText());
    EXPECT_EQ(title(), editorTitle("level", false));
    EXPECT_EQ(editor->standardError(), said) << "nothing more said";
}

// A set made in the editor from an empty folder passes the checker and
// plays with the blocks where they were painted.
TEST_F(Editor, ASetMadeInTheEditorPassesTheCheckerAndPlaysAsPainted) {
    openEditor();
    const std::pair<int, int> painted[] = {{0, 0}, {11, 5}, {12, 5}, {23, 20}};
    for (auto [column, row] : painted)
        clickCell(column, row);
    key(XK_4); // a capsule's block
    clickCell(6, 14);
    controlKey(XK_s);
    hand.pressEscape();
    ASSERT_EQ(editor->waitForExit(exitMillis), 0);
    EXPECT_EQ(editor->standardError(), "brickfall: " + folder.string() +
                                           "/setlist.txt does not exist: a new set, written "
                                           "once a level holds a block\n");
    EXPECT_EQ(editor->standardOutput(), "brickfall --levels " + folder.string() + "\n")
        << "how to play what was made";

    Ending checked =
        waitForEnd(start(install / "brickfall", {{"--check-levels", folder.string()}, {}}, install),
                   exitMillis);
    EXPECT_EQ(checked.status, 0) << checked.standardOutput << checked.standardError;

    hand.moveTo(offGridX, offGridY);
    ProgramUnderTest game((install / "brickfall").string(), install.string(), "",
                          {"--levels", folder.string(), "--mute"});
    ASSERT_TRUE(game.waitForWindow(startMillis)) << game.standardError();
    Screenshot shot = game.screenshot();
    const Image* block = shippedImage("block.png");
    for (auto [column, row] : {std::pair{0, 0}, {11, 5}, {12, 5}, {23, 20}, {6, 14}})
        EXPECT_EQ(mismatchedPixels(shot, block, column * cellWidth, row * cellHeight), 0)
            << "a block at " << column << ", " << row;
    for (auto [column, row] : {std::pair{1, 0}, {10, 5}, {6, 13}})
        EXPECT_EQ(shot.at(column * cellWidth + cellWidth / 2, row * cellHeight + cellHeight / 2),
                  0u)
            << "no block at " << column << ", " << row;
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(exitMillis), 0);
    EXPECT_EQ(game.standardError(), "") << "the checker would fault nothing";
}

// With no folder named, the player's own: made with one empty level and
// said in one line. The shipped levels, however named, are refused.
TEST_F(Editor, NoFolderMakesThePlayersOwnSetAndTheShippedOneIsRefused) {
    fs::path data = install / "data";
    hand.moveTo(offGridX, offGridY);
    Started run = start(install / "brickfall",
                        {{"--edit", "--mute"}, {{"XDG_DATA_HOME", data.string()}}}, install);
    Window window = waitForGameWindow(hand.display, run.pid, startMillis);
    ASSERT_NE(window, 0u) << waitForEnd(run, 0).standardError;
    fs::path levels = data / "brickfall" / "levels";
    EXPECT_TRUE(fs::is_directory(levels));
    EXPECT_EQ(contentsOf(levels / "setlist.txt"), "(no file)")
        << "not before a level holds a block";
    EXPECT_EQ(windowTitle(hand.display, window), editorTitle("level1", false));
    hand.pressEscape();
    Ending ending = waitForEnd(run, exitMillis);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.standardError, "brickfall: " + (levels / "setlist.txt").string() +
                                        " does not exist: a new set, written once a level holds "
                                        "a block\n");
    EXPECT_EQ(ending.standardOutput, "") << "no set list yet, so nothing to play";

    for (std::string shipped : {(install / "resources").string(), std::string("resources"),
                                std::string("./resources/"), std::string("data/../resources")}) {
        SCOPED_TRACE(shipped);
        Ending refused = waitForEnd(
            start(install / "brickfall", {{"--edit", shipped}, {}}, install), exitMillis);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.standardError.find("these are the shipped levels"), std::string::npos)
            << refused.standardError;
    }
}

// Ctrl+PageDown, F2 and Delete with real keys: the files and the set list
// change only at Ctrl+S, a new empty level is left out, the set saved passes
// the checker, and quitting says how to play it.
TEST_F(Editor, LevelsAreMovedRenamedAndDeletedAndTheSetSavedPassesTheChecker) {
    Cells a, b, c;
    a.set(0, 0, '1');
    b.set(1, 1, '2');
    c.set(2, 2, '3');
    writeSet({{"a", a}, {"b", b}, {"c", c}});
    openEditor();

    controlKey(XK_Next); // a after b
    EXPECT_EQ(title(), editorTitle("a", true));
    key(XK_F2);
    key(XK_BackSpace);
    type("tower");
    key(XK_Return);
    EXPECT_EQ(title(), editorTitle("tower", true));
    key(XK_Next);
    EXPECT_EQ(title(), editorTitle("c", true));
    key(XK_Delete);
    EXPECT_EQ(contentsOf(folder / "setlist.txt"), "a\nb\nc\n") << "the sign asks first";
    key(XK_Delete);
    EXPECT_EQ(title(), editorTitle("tower", true));
    controlKey(XK_n); // an empty level, which the set list leaves out
    EXPECT_EQ(contentsOf(folder / "a.txt"), a.fileText()) << "nothing on disk before Ctrl+S";
    controlKey(XK_s);
    EXPECT_EQ(contentsOf(folder / "setlist.txt"), "b\ntower\n");
    EXPECT_EQ(contentsOf(folder / "tower.txt"), a.fileText());
    EXPECT_EQ(contentsOf(folder / "b.txt"), b.fileText());
    for (const char* gone : {"a.txt", "c.txt", "level3.txt"})
        EXPECT_FALSE(fs::exists(folder / gone)) << gone;
    EXPECT_EQ(title(), editorTitle("level3", false)) << "an empty level holds nothing to save";

    hand.pressEscape();
    EXPECT_EQ(editor->waitForExit(exitMillis), 0);
    EXPECT_EQ(editor->standardOutput(), "brickfall --levels " + folder.string() + "\n");
    EXPECT_EQ(editor->standardError(), "");
    Ending checked =
        waitForEnd(start(install / "brickfall", {{"--check-levels", folder.string()}, {}}, install),
                   exitMillis);
    EXPECT_EQ(checked.status, 0) << checked.standardOutput << checked.standardError;
}

// A level with one byte the editor cannot write back is shown as the game
// plays it, and F5 on it says why in the notice line instead of nothing.
TEST_F(Editor, ALockedLevelShowsItsBlocksAndF5SaysWhyItIsNotPlayed) {
    Cells cells;
    for (int column = 0; column < columns; ++column)
        cells.set(column, 4, '1');
    std::string text = cells.fileText();
    text[static_cast<std::size_t>(4 * (columns + 1) + 5)] = 'x'; // a stray byte, a block in play
    write(folder / "odd.txt", text);
    write(folder / "setlist.txt", "odd\n");
    openEditor();
    const Image* block = shippedImage("block.png");
    for (int column : {0, 5, 23})
        EXPECT_EQ(mismatchedPixels(shown, block, column * cellWidth, 4 * cellHeight), 0)
            << "a block at " << column << ", 4";
    EXPECT_GT(litPixels(shown, noticeLineTop, lineHeight), 0) << "why it is locked";

    hand.press(XK_F5);
    EXPECT_TRUE(changed()) << "the notice line says why";
    EXPECT_GT(litPixels(shown, noticeLineTop, lineHeight), 0);
    EXPECT_EQ(title(), editorTitle("odd", false)) << "no trial started";
    hand.pressEscape();
    EXPECT_EQ(editor->waitForExit(exitMillis), 0);
    EXPECT_EQ(contentsOf(folder / "odd.txt"), text);
}

// The state line says one thing at a time: "saved" goes at the next stroke;
// the notice the editor opened with goes at the first edit. The last line of
// keys stays clear of the window's edge.
TEST_F(Editor, TheStateLineSaysOneThingAndTheOpeningNoticeGoesAtTheFirstEdit) {
    Cells cells;
    cells.set(0, 0, '1');
    writeSet({{"a", cells}});
    write(folder / "setlist.txt", "a\nmissing\n"); // said as the editor opens
    openEditor();
    Screenshot opened = shown;
    EXPECT_GT(litPixels(opened, noticeLineTop, lineHeight), 0) << "the opening notice";
    EXPECT_EQ(litPixels(opened, gameSide - 8, 8), 0) << "the keys clear of the window's edge";

    clickCell(3, 3);
    EXPECT_EQ(litPixels(shown, noticeLineTop, 2 * lineHeight), 0) << "gone at the first edit";
    controlKey(XK_s);
    EXPECT_FALSE(sameRows(shown, opened, stateLineTop, lineHeight)) << "saved, said";
    clickCell(4, 3);
    EXPECT_TRUE(sameRows(shown, opened, stateLineTop, lineHeight))
        << "saved no longer said once the level is unsaved again";
    EXPECT_EQ(title(), editorTitle("a", true));
    hand.pressEscape();
    EXPECT_TRUE(changed());
    hand.pressEscape();
    EXPECT_EQ(editor->waitForExit(exitMillis), 0);
}

// F2's name is the text the keyboard typed, in the order typed, though every
// key of it comes within one frame; the old name gives way to it.
TEST_F(Editor, ANameTypedFastAfterF2IsTakenInTheOrderTyped) {
    Cells cells;
    cells.set(0, 0, '1');
    writeSet({{"a", cells}});
    openEditor();
    key(XK_F2);
    for (char letter : std::string("level"))
        hand.press(XStringToKeysym(std::string(1, letter).c_str())); // a fast hand: no wait
    EXPECT_TRUE(changed()) << "the name typed shown";
    key(XK_Return);
    EXPECT_EQ(title(), editorTitle("level", true));
    controlKey(XK_s);
    EXPECT_EQ(contentsOf(folder / "setlist.txt"), "level\n");
    EXPECT_EQ(contentsOf(folder / "level.txt"), cells.fileText());
    hand.pressEscape();
    EXPECT_EQ(editor->waitForExit(exitMillis), 0);
}

// A second editor on a folder another has open says so in one line, opens
// read-only (its title says so) and refuses to save, in one line, the edits
// kept; the first editor's files stay as they are.
TEST_F(Editor, ASecondEditorOnAFolderAnotherHasOpenSaysSoAndSavesNothing) {
    Cells cells;
    cells.set(0, 0, '1');
    writeSet({{"a", cells}});
    openEditor();
    std::unique_ptr<ProgramUnderTest> first = std::move(editor);
    openEditor(); // the second, over the first: the hand's clicks and keys go to it
    const std::string readOnly = "Brickfall editor \xE2\x80\x94 a.txt (read-only)";
    EXPECT_EQ(waitForTitle(hand.display, editor->windowId(), readOnly), readOnly);
    const std::string opened = "brickfall: " + folder.string() +
                               " is open in another editor: opened read-only, so nothing here is "
                               "saved\n";
    EXPECT_EQ(editor->standardError(), opened);

    clickCell(3, 3);
    EXPECT_EQ(title(), readOnly + " *");
    controlKey(XK_s);
    EXPECT_EQ(editor->standardError(),
              opened + "brickfall: cannot save " + folder.string() +
                  " is open in another editor, and this one is read-only; the edits are kept, "
                  "not saved\n");
    EXPECT_EQ(contentsOf(folder / "a.txt"), cells.fileText());
    EXPECT_EQ(contentsOf(folder / "setlist.txt"), "a\n");
    EXPECT_EQ(title(), readOnly + " *") << "still unsaved";
    hand.pressEscape();
    EXPECT_TRUE(changed()) << "the UNSAVED sign";
    hand.pressEscape();
    EXPECT_EQ(editor->waitForExit(exitMillis), 0);
    EXPECT_TRUE(first->running());
    EXPECT_EQ(first->standardError(), "");
}
