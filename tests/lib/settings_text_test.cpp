// The settings text written back: never longer than the reader takes, the
// progress lines in the order they were last raised, and the player's own
// comments where they stood.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lib/settings_text.h"

namespace {

const std::string header =
    "# brickfall settings: written by the game when you change them in play\n";

// The sets in the order the file keeps them, "name level" each.
std::string progressOf(const Settings& settings) {
    std::string list;
    for (const auto& [set, level] : settings.furthestLevel)
        list += (list.empty() ? "" : ", ") + set + " " + std::to_string(level);
    return list;
}

Settings read(const std::string& text) {
    Settings settings;
    readSettingsText(text, settings);
    return settings;
}

} // namespace

// The file grows by a line for each level set played and is never pruned by
// the player: written past what the reader takes, every later start would
// use the defaults and nothing would be saved again.
TEST(SettingsText, NeverLongerThanTheReaderTakesTheGoneSetsAndThenTheOldestLeftOut) {
    // Oldest first; the names all one length, so each line is as long as the next.
    const std::vector<std::string> sets = {"/sets/aa", "/sets/gb", "/sets/cc", "/sets/gd",
                                           "/sets/ee"};
    const std::set<std::string> gone = {"/sets/gb", "/sets/gd"};
    const std::size_t line = std::string("furthest 7 /sets/aa\n").size();
    struct Case {
        std::size_t over; // bytes the whole would be past the limit
        const char* kept;
    };
    const Case cases[] = {
        {0, "/sets/aa 7, /sets/gb 7, /sets/cc 7, /sets/gd 7, /sets/ee 7"},
        {1, "/sets/aa 7, /sets/cc 7, /sets/gd 7, /sets/ee 7"},
        {line, "/sets/aa 7, /sets/cc 7, /sets/gd 7, /sets/ee 7"},
        {line + 1, "/sets/aa 7, /sets/cc 7, /sets/ee 7"},
        {2 * line + 1, "/sets/cc 7, /sets/ee 7"},
        {4 * line, "/sets/ee 7"},
        {4 * line + 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("over by " + std::to_string(c.over));
        Settings settings;
        for (const std::string& set : sets)
            raiseFurthestLevel(settings.furthestLevel, set, 7);
        settings.notes = {{"# mine, above the newest", "furthest /sets/ee"}};
        // A newer version's line pads the whole to the size the case wants.
        const std::size_t limit = static_cast<std::size_t>(maxSettingsBytes);
        std::size_t unpadded = settingsText(settings).size();
        settings.otherLines = {"pad " + std::string(limit + c.over - unpadded - 5, 'x')};
        int asked = 0;
        std::string text = settingsText(settings, [&](const std::string& set) {
            ++asked;
            return gone.contains(set);
        });
        ASSERT_NE(text, "");
        EXPECT_LE(text.size(), limit);
        EXPECT_GT(text.size() + line, limit) << "no more left out than needed";
        Settings back = read(text);
        EXPECT_EQ(progressOf(back), c.kept);
        EXPECT_EQ(back.otherLines, settings.otherLines);
        EXPECT_EQ(back.notes.size(), 1u) << "the player's comment stays, whatever goes";
        if (c.over == 0) {
            EXPECT_EQ(asked, 0) << "no set is looked for while the file has room";
        }
    }

    // When even with no progress line the player's own lines leave no room,
    // nothing is written.
    Settings full;
    raiseFurthestLevel(full.furthestLevel, "shipped", 3);
    full.notes = {{"# " + std::string(static_cast<std::size_t>(maxSettingsBytes), 'x'), ""}};
    EXPECT_EQ(settingsText(full, [](const std::string&) { return true; }), "");
}

TEST(SettingsText, ProgressStaysInTheOrderItWasLastRaisedTheNewestLast) {
    // A set named twice counts where its last line stands.
    Settings settings =
        read("furthest 3 shipped\nfurthest 5 /b\nfurthest 9 /c\nfurthest 2 shipped\n");
    EXPECT_EQ(progressOf(settings), "/b 5, /c 9, shipped 2");
    raiseFurthestLevel(settings.furthestLevel, "/b", 6);
    EXPECT_EQ(progressOf(settings), "/c 9, shipped 2, /b 6");
    EXPECT_EQ(furthestLevelIn(settings.furthestLevel, "/b"), 6);
    EXPECT_EQ(furthestLevelIn(settings.furthestLevel, "/d"), 0);
    EXPECT_EQ(progressOf(read(settingsText(settings))), "/c 9, shipped 2, /b 6");
}

// A player's comment stays above the line it stood above, wherever the game
// writes that line; the game's own first line is written once; and what the
// game writes reads back to the same text.
TEST(SettingsText, ThePlayersCommentsStayAboveTheLinesTheyStoodAbove) {
    struct Case {
        const char* name;
        std::string file;
        std::string written; // after the header
    };
    const std::string choices = "scale 1\nfullscreen no\nfit sharp\nmute no\n";
    const Case cases[] = {
        {"above lines the game writes in another order",
         "# quiet at night\nmute yes\n\n# for the laptop\nscale 2\n",
         "\n# for the laptop\nscale 2\nfullscreen no\nfit sharp\n# quiet at night\nmute yes\n"},
        {"the game's own first line, and a comment under it", header + "# mine\nscale 2\n" + header,
         "# mine\nscale 2\nfullscreen no\nfit sharp\nmute no\n"},
        {"above progress and a newer version's line, and at the end",
         "# the shipped set\nfurthest 4 shipped\n# a newer game's\nvolume 7\n# the end\n\n",
         choices +
             "# the shipped set\nfurthest 4 shipped\n# a newer game's\nvolume 7\n# the end\n\n"},
        {"above a bad line: above the next good one instead", "# mine\nscale 9\nmute yes\n",
         "scale 1\nfullscreen no\nfit sharp\n# mine\nmute yes\n"},
        {"above a key given twice: above the one line written", "# one\nscale 2\n# two\nscale 3\n",
         "# one\n# two\nscale 3\nfullscreen no\nfit sharp\nmute no\n"},
        {"indented and with a carriage return", "#\tmine\r\n\r\nmute no\r\n",
         "scale 1\nfullscreen no\nfit sharp\n#\tmine\n\nmute no\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = settingsText(read(c.file));
        EXPECT_EQ(text, header + c.written);
        EXPECT_EQ(settingsText(read(text)), text);
    }

    // Raised, a set's line moves to the end of the progress, its comment with it.
    Settings settings = read("# first\nfurthest 2 /a\nfurthest 3 /b\n");
    raiseFurthestLevel(settings.furthestLevel, "/a", 4);
    EXPECT_EQ(settingsText(settings), header + choices + "furthest 3 /b\n# first\nfurthest 4 /a\n");
}
