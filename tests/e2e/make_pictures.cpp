// Remakes the pictures in docs/ from the game's own drawing: the real program,
// run under an X server with real input, read back from the screen.
//
//   make_pictures DIR   writes DIR/screenshot.png (the game in play) and
//                       DIR/levels.png (the first frame of every level of the
//                       set list, numbered in the order of play) and
//                       DIR/editor.png (the level editor on a copy of the
//                       shipped set, at the in-play picture's level)
//   make_pictures DIR editor   remakes DIR/editor.png alone
//   make_pictures DIR first-frame   writes DIR/first-frame.png, level 1's
//                       first frame, which the browser's must match
//   make_pictures DIR help   writes DIR/help.png, the help page in the pause
//   make_pictures DIR full-screen [PROGRAM]   writes DIR/full-screen.png,
//                       the whole screen as PROGRAM (the built program
//                       unless named) shows level 1 in full screen; run
//                       under an X server of the screen's size
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "contact_sheet.h"
#include "full_screen_granter.h"
#include "hand.h"
#include "in_play_picture.h"
#include "picture_checks.h"
#include "png_writer.h"
#include "program_under_test.h"
#include "write_bytes.h"

namespace fs = std::filesystem;

namespace {

constexpr int pictureLevel = 13; // the smile: its bottom row drops capsules early
constexpr double playSeconds = 180;

// As the game counts the set list: its own level checker says how many.
int levelsInTheSetList() {
    std::string command = "'" + builtProgram() + "' --check-levels";
    std::unique_ptr<FILE, int (*)(FILE*)> report(popen(command.c_str(), "r"), pclose);
    if (!report)
        throw std::runtime_error("cannot run " + command);
    char line[512];
    int levels = 0;
    while (std::fgets(line, sizeof line, report.get()))
        std::sscanf(line, "%d level", &levels); // the last line: "N levels, M with a problem"
    if (levels <= 0)
        throw std::runtime_error(command + " named no level");
    return levels;
}

// The name of the set list's level n, from 1.
std::string levelName(int n) {
    std::ifstream setList(fs::path(builtResources()) / "setlist.txt");
    std::string name;
    for (int k = 0; k < n; ++k)
        std::getline(setList, name);
    return name;
}

Screenshot firstFrameOf(int level) {
    ProgramUnderTest game(builtProgram(), "/", "", {"--level", std::to_string(level), "--mute"});
    if (!game.waitForWindow(10000))
        throw std::runtime_error("level " + std::to_string(level) +
                                 ": no window: " + game.standardError());
    Screenshot shot = game.screenshot(); // the serve pause holds the first frame for 2.5 s
    game.pressEscape();
    game.waitForExit(5000);
    return shot;
}

// The editor on a copy of the shipped set (it never edits the shipped one),
// moved on to the picture's level with mirror painting on and the pointer
// over a cell of the empty half, so the marks show.
Screenshot editorPicture() {
    fs::path shipped = fs::path(builtProgram()).parent_path() / "resources";
    fs::path set = fs::temp_directory_path() / ("brickfall-pictures-" + std::to_string(getpid()));
    fs::remove_all(set);
    fs::create_directories(set);
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().extension() == ".txt")
            fs::copy_file(entry.path(), set / entry.path().filename());
    ProgramUnderTest editor(builtProgram(), "/", "", {"--edit", set.string(), "--mute"});
    if (!editor.waitForWindow(10000))
        throw std::runtime_error("the editor: no window: " + editor.standardError());
    // Keys go to the window under the pointer, once it has taken the focus:
    // the pointed cell's mark shows the editor has the pointer.
    Screenshot unpointed = editor.screenshot();
    editor.movePointer(7 * 32 + 16, 22 * 16 + 8);
    if (!editor.shows([&](const Screenshot& shot) { return shot.rgb != unpointed.rgb; }))
        throw std::runtime_error("the editor: no mark under the pointer");
    Hand hand;
    // Apart in time: SDL takes a release and a press of one key at the same
    // moment for the window system's key repeat.
    for (int level = 1; level < pictureLevel; ++level) {
        hand.press(XK_Next);
        std::this_thread::sleep_for(std::chrono::milliseconds(40)); // about the key repeat
    }
    hand.press(XK_Tab);
    hand.press(XK_5);
    // The last key's frame: its title names the level, and the kind chosen shows.
    std::string title = "Brickfall editor \xE2\x80\x94 " + levelName(pictureLevel) + ".txt";
    if (waitForTitle(hand.display, editor.windowId(), title) != title)
        throw std::runtime_error("the editor never reached level " + std::to_string(pictureLevel));
    Screenshot shot = editor.stillPicture();
    editor.pressEscape();
    editor.waitForExit(5000);
    fs::remove_all(set);
    return shot;
}

// The help page as a player opens it: P, then F1.
Screenshot helpPicture() {
    ProgramUnderTest game(builtProgram(), "/", "", {"--mute"});
    Hand hand;
    hand.moveTo(300);
    if (!game.waitForWindow(10000))
        throw std::runtime_error("no window: " + game.standardError());
    hand.press(XK_p);
    if (!game.shows(pauseSignShown))
        throw std::runtime_error("P showed no pause sign");
    Screenshot sign = game.screenshot();
    hand.press(XK_F1);
    if (!game.shows([&](const Screenshot& shot) { return differingPixels(shot, sign) > 20000; }))
        throw std::runtime_error("F1 showed no help page");
    Screenshot page = game.stillPicture();
    game.pressEscape();
    game.waitForExit(5000);
    return page;
}

// The whole screen with `program` in full screen, as the window manager grants it.
Screenshot fullScreenPicture(const std::string& program) {
    FullScreenGranter windowManager;
    ProgramUnderTest game(program, "/", "", {"--fullscreen", "--mute"});
    if (!game.waitForWindow(10000))
        throw std::runtime_error("no window: " + game.standardError());
    Display* display = XOpenDisplay(nullptr);
    ScreenArea screen{0, 0, DisplayWidth(display, DefaultScreen(display)),
                      DisplayHeight(display, DefaultScreen(display))};
    XCloseDisplay(display);
    if (!waitUntil([&] { return game.clientArea().height == screen.height; }))
        throw std::runtime_error("full screen was never granted");
    Screenshot shot;
    // Two looks alike: the full-screen picture has been drawn and holds still.
    waitUntil([&] {
        Screenshot look = game.screenshotOf(screen);
        bool still = !shot.rgb.empty() && differingPixels(look, shot) == 0;
        shot = look;
        return still;
    });
    game.pressEscape();
    game.waitForExit(5000);
    return shot;
}

void writePicture(const fs::path& path, const Screenshot& shot) {
    std::vector<std::uint32_t> rgba(shot.rgb.size());
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = shot.rgb[i] << 8 | 0xFF;
    writeBytes(path.string(), encodeSimplePng(shot.width, shot.height, rgba, false));
    std::printf("%s: %d x %d\n", path.string().c_str(), shot.width, shot.height);
}

} // namespace

int main(int argc, char** argv) {
    std::string only = argc >= 3 ? argv[2] : "";
    bool fullScreen = argc >= 3 && only == "full-screen" && argc <= 4;
    if (argc != 2 && !fullScreen &&
        !(argc == 3 && (only == "editor" || only == "first-frame" || only == "help"))) {
        std::fprintf(stderr, "usage: make_pictures DIR [editor|first-frame|help|full-screen "
                             "[PROGRAM]] (run under an X server, e.g. tests/with_xvfb.sh "
                             "build/tests/e2e/make_pictures docs)\n");
        return 2;
    }
    try {
        fs::path folder = argv[1];
        fs::create_directories(folder);
        if (only == "editor") {
            writePicture(folder / "editor.png", editorPicture());
            return 0;
        }
        if (only == "help") {
            writePicture(folder / "help.png", helpPicture());
            return 0;
        }
        if (fullScreen) {
            writePicture(folder / "full-screen.png",
                         fullScreenPicture(argc == 4 ? argv[3] : builtProgram()));
            return 0;
        }
        if (only == "first-frame") {
            writePicture(folder / "first-frame.png", firstFrameOf(1));
            return 0;
        }
        writePicture(folder / "screenshot.png", pictureInPlay(pictureLevel, playSeconds));
        std::vector<Screenshot> firstFrames;
        for (int level = 1, levels = levelsInTheSetList(); level <= levels; ++level)
            firstFrames.push_back(firstFrameOf(level));
        writePicture(folder / "levels.png", contactSheet(firstFrames));
        writePicture(folder / "editor.png", editorPicture());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
