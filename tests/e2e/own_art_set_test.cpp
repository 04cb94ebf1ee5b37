// A resources folder holding only what the game's rules read (its
// pictures and sounds, a set list and a level), as a player keeps an art
// set of their own or an older copy of the folder: the real program plays,
// pauses and edits with the interface's art it carries inside itself.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <filesystem>
#include <fstream>

#include "hand.h"
#include "launch.h"
#include "picture_checks.h"
#include "program_under_test.h"
#include "state/game_state.h"

namespace fs = std::filesystem;

namespace {

constexpr int blockRow = 2;        // the test level's one row of blocks
constexpr int startMillis = 10000; // for the window
constexpr int showMillis = 5000;   // for a picture the game is about to draw
constexpr int exitMillis = 5000;   // for the program to end
constexpr int offGridX = 700;      // where the editor's pointer marks no cell
constexpr int offGridY = 700;

#define GAME_FILE(kind, variable, file) file,
const char* const gameFiles[] = {BRICKFALL_ASSETS(GAME_FILE)}; // each as resources/NAME
#undef GAME_FILE

// A set list naming one level, "row": a full row of blocks.
void writeOneLevelSet(const fs::path& folder) {
    std::ofstream(folder / "setlist.txt") << "row\n";
    std::ofstream level(folder / "row.txt");
    for (int row = 0; row < 32; ++row)
        level << std::string(24, row == blockRow ? '1' : '0') << "\n";
}

// A copy of the program beside a resources folder of the game's own files
// and a set of one level.
fs::path installWithOnlyTheGamesFiles(const std::string& name) {
    fs::path install = copyOfTheInstall(name);
    fs::path resources = install / "resources";
    fs::remove_all(resources);
    fs::create_directory(resources);
    for (const char* file : gameFiles)
        fs::copy_file(fs::path(builtResources()).parent_path() / file, install / file);
    writeOneLevelSet(resources);
    return install;
}

bool levelDrawn(const Screenshot& shot) {
    static const Image* block = shippedImage("block.png");
    for (int column = 0; column < 24; ++column)
        if (mismatchedPixels(shot, block, column * 32, blockRow * 16) != 0)
            return false;
    return paddleLeftEdge(shot) == 300;
}

// The faint cell lines of the editor's plain grid, along the two empty rows
// at the top of the level.
bool editorGridShown(const Screenshot& shot) {
    static const Image* grid = builtInImage("editor_grid.png");
    return mismatchedPixels(shot, grid, 0, 0, blockRow * 16) == 0;
}

} // namespace

TEST(OwnArtSet, TheGamePlaysPausesUnderTheProgramsOwnSignAndEscapeEndsIt) {
    fs::path install = installWithOnlyTheGamesFiles("own-art-play");
    Hand hand;
    hand.moveTo(300); // over the window, where the keys go with no window manager
    ProgramUnderTest game((install / "brickfall").string(), install.string(), "", {"--mute"});
    ASSERT_TRUE(game.waitForWindow(startMillis)) << game.standardError();
    EXPECT_TRUE(game.shows(levelDrawn)) << "the row of blocks and the paddle at 300";

    hand.press(XK_p);
    EXPECT_TRUE(game.shows(pauseSignShown)) << "the sign the program carries";

    game.pressEscape();
    EXPECT_EQ(game.waitForExit(exitMillis), 0);
    EXPECT_EQ(game.standardError(), "");
    fs::remove_all(install);
}

TEST(OwnArtSet, TheEditorOpensALevelFolderWithTheProgramsOwnArt) {
    fs::path install = installWithOnlyTheGamesFiles("own-art-edit");
    fs::path levels = install / "my-levels"; // the editor leaves the shipped set alone
    fs::create_directory(levels);
    writeOneLevelSet(levels);
    Hand hand;
    hand.moveTo(offGridX, offGridY);
    ProgramUnderTest editor((install / "brickfall").string(), install.string(), "",
                            {"--edit", levels.string(), "--mute"});
    ASSERT_TRUE(editor.waitForWindow(startMillis)) << editor.standardError();
    EXPECT_TRUE(editor.shows(editorGridShown)) << "the editor's grid the program carries";
    const std::string title = "Brickfall editor \xE2\x80\x94 row.txt";
    EXPECT_EQ(waitForTitle(hand.display, editor.windowId(), title), title);

    hand.pressEscape(); // nothing changed: Escape quits at once
    EXPECT_EQ(editor.waitForExit(exitMillis), 0);
    EXPECT_EQ(editor.standardError(), "");
    fs::remove_all(install);
}
