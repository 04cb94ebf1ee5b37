// What the window shows the desktop besides its title: the game's icon, and
// the class a dock groups it by, as the window manager reads them from the X
// server.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fstream>
#include <string>

#include "program_under_test.h"

TEST(Desktop, TheWindowCarriesTheGamesIcon) {
    ProgramUnderTest game(builtProgram(), "/", "", {"--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, game.windowId(), iconAtom, 0, 1 << 16, False,
                                    XA_CARDINAL, &type, &format, &count, &after, &data);
    ASSERT_EQ(status, Success);
    ASSERT_NE(data, nullptr) << "no icon on the window";
    // Width, height, then ARGB pixels row by row, each in a long.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    ASSERT_GE(count, 2u);
    EXPECT_EQ(values[0], 64u);
    EXPECT_EQ(values[1], 64u);
    ASSERT_EQ(count, 2u + 64u * 64u);
    unsigned long corner = values[2];                // outside the rounded tile
    unsigned long middle = values[2 + 32 * 64 + 32]; // on the tile
    // Xlib hands 32-bit items in longs, sign-extended: the alpha is bits 24 to 31.
    EXPECT_EQ((corner >> 24) & 0xFF, 0u) << "the corner is see-through";
    EXPECT_EQ((middle >> 24) & 0xFF, 255u) << "the tile is opaque";
    XFree(data);
    XCloseDisplay(display);
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

// A dock matches a window to its launcher by the entry's StartupWMClass.
TEST(Desktop, TheWindowsClassIsTheDesktopEntrysStartupWMClass) {
    std::ifstream entry(BRICKFALL_DESKTOP_ENTRY);
    std::string line, wanted;
    while (std::getline(entry, line))
        if (line.rfind("StartupWMClass=", 0) == 0)
            wanted = line.substr(line.find('=') + 1);
    ASSERT_FALSE(wanted.empty()) << "no StartupWMClass in " << BRICKFALL_DESKTOP_ENTRY;
    ProgramUnderTest game(builtProgram(), "/", "", {"--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(display, game.windowId(), &hint), 0) << "no WM_CLASS on the window";
    EXPECT_EQ(std::string(hint.res_class), wanted);
    EXPECT_EQ(std::string(hint.res_name), wanted);
    XFree(hint.res_name);
    XFree(hint.res_class);
    XCloseDisplay(display);
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}
