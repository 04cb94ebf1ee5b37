// The options as the program reads them, and its usage text, in the test's
// own process; tests/e2e/usage_test.cpp keeps what needs the real program.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/command_line.h"

namespace {

// The outcome of one parse: problem holds the message when ok is false.
struct Parsed {
    bool ok = false;
    Options options;
    std::string problem;
};

// Builds the argument array a real start would pass, with the program's name first. The words are
// all in place before any pointer to them is taken, because a growing vector could move its
// strings and leave the pointers dangling. They are copies, so the parser gets writable text and
// the test's table stays untouched.
Parsed parse(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {"brickfall"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // A null pointer ends argv, as the C++ standard promises to main; the count passed below
    // leaves it out.
    argv.push_back(nullptr);
    Parsed parsed;
    parsed.ok = parseCommandLine(static_cast<int>(words.size()), argv.data(), parsed.options,
                                 parsed.problem);
    return parsed;
}

// Every field, so a case names the whole outcome and a failure shows it.
std::string shown(const Options& options) {
    // The paths are printed in quotes so that an empty one still shows, as ''. The flags print as
    // 0 or 1.
    std::ostringstream out;
    out << "help " << options.help << ", version " << options.version << ", levels '"
        << options.levelsFolder << "', level " << options.startLevel << ", continue "
        << options.continueGame << ", scale " << options.scale << ", fullscreen "
        << options.fullScreen << ", mute " << options.mute << ", check " << options.checkLevels
        << ", record '" << options.recordPath << "', over " << options.recordOver << ", replay '"
        << options.replayPath << "', headless " << options.headless;
    return out.str();
}

} // namespace

TEST(CommandLineTest, EachOptionSetsItsOwnField) {
    struct Case {
        std::vector<std::string> arguments;
        // Applied to a fresh Options, so a case lists just its differences, and a printed field
        // that the parser changed beyond them fails the comparison.
        void (*expect)(Options&); // what the options hold beyond their defaults
    };
    // The empty case pins the defaults themselves. A value may follow its option as the next word
    // or after an equals sign: --scale 4 and --scale=2 are both read.
    const Case cases[] = {
        {{}, [](Options&) {}},
        {{"--help"}, [](Options& o) { o.help = true; }},
        {{"-h"}, [](Options& o) { o.help = true; }},
        {{"--version"}, [](Options& o) { o.version = true; }},
        {{"-V"}, [](Options& o) { o.version = true; }},
        {{"--levels", "mine"}, [](Options& o) { o.levelsFolder = "mine"; }},
        {{"--level", "3"}, [](Options& o) { o.startLevel = 3; }},
        {{"--continue"}, [](Options& o) { o.continueGame = true; }},
        {{"--scale", "4"}, [](Options& o) { o.scale = 4; }},
        {{"--scale=2"}, [](Options& o) { o.scale = 2; }},
        {{"--fullscreen", "--mute"},
         [](Options& o) {
             o.fullScreen = true;
             o.mute = true;
         }},
        {{"--check-levels"}, [](Options& o) { o.checkLevels = true; }},
        {{"--edit", "mine", "--scale", "2"},
         [](Options& o) {
             o.edit = true;
             // The folder after --edit lands in the same field that --levels fills. A scale may be
             // given along with it, although the options that choose what to play or check may
             // not.
             o.levelsFolder = "mine";
             o.scale = 2;
         }},
        {{"--check-levels", "mine"},
         [](Options& o) {
             o.checkLevels = true;
             // The folder after --check-levels is optional, and naming it here is the same as
             // giving it with --levels, as the next case shows.
             o.levelsFolder = "mine";
         }},
        {{"--levels", "mine", "--check-levels"},
         [](Options& o) {
             o.checkLevels = true;
             o.levelsFolder = "mine";
         }},
        {{"--record", "game.bfr", "--level", "2"},
         [](Options& o) {
             o.recordPath = "game.bfr";
             o.startLevel = 2;
         }},
        {{"--record-over", "notes.txt"},
         [](Options& o) {
             o.recordPath = "notes.txt";
             // Both record options fill recordPath; this flag is what tells them apart afterwards.
             o.recordOver = true;
         }},
        {{"--record-over", "notes.txt", "--record", "game.bfr"},
         [](Options& o) { o.recordPath = "game.bfr"; }}, // the last one says what it may replace
        {{"--replay", "game.bfr", "--headless"},
         [](Options& o) {
             o.replayPath = "game.bfr";
             // Accepted because a replay is given too; --headless alone is refused in the test of
             // mistakes below.
             o.headless = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        Parsed parsed = parse(c.arguments);
        Options expected;
        c.expect(expected);
        EXPECT_TRUE(parsed.ok) << parsed.problem;
        EXPECT_EQ(shown(parsed.options), shown(expected));
    }
}

// The line names the option as the user wrote it, with the value given, so a
// message made from another option's row is caught.
TEST(CommandLineTest, AMistakeIsOneLineNamingTheOptionAndPointingToHelp) {
    struct Case {
        std::vector<std::string> arguments;
        // The message without its closing pointer to the help, which the check adds to each case.
        const char* problem;
    };
    // A shortened name is refused when it fits two options, as --rec fits --record and
    // --record-over, but an exact name wins even where a longer one begins with it: --level and
    // --record are taken as they stand. An empty value is refused as well, and leaves a bare space
    // before the colon. One folder is the limit: b is unexpected after --levels a --check-levels,
    // and so is the second word after --edit. --fullscreen refuses --scale 1 as it does --scale 2,
    // so giving the option is what counts.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"--scale", "9"}, "--scale 9: the scale is a whole number from 1 to 4"},
        {{"--scale", "x"}, "--scale x: the scale is a whole number from 1 to 4"},
        {{"--scale", "0"}, "--scale 0: the scale is a whole number from 1 to 4"},
        {{"--scale"}, "--scale needs a value"},
        {{"--mute", "--level"}, "--level needs a value"},
        {{"--level", "0"}, "--level 0: the level is a whole number from 1"},
        {{"--level", "two"}, "--level two: the level is a whole number from 1"},
        {{"--levels", ""}, "--levels : needs a folder"},
        {{"--record", ""}, "--record : needs a file"},
        {{"--record-over", ""}, "--record-over : needs a file"},
        {{"--replay", ""}, "--replay : needs a file"},
        {{"--lev", "2"}, "ambiguous option --lev: --levels or --level"},
        {{"--lev=2"}, "ambiguous option --lev=2: --levels or --level"},
        {{"stray"}, "unexpected argument stray"},
        {{"--levels", "a", "--check-levels", "b"}, "unexpected argument b"},
        {{"--fullscreen", "--scale", "2"}, "--fullscreen chooses its own scale: leave out --scale"},
        {{"--headless"}, "--headless only runs a --replay"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
        {{"--replay", "b", "--record-over", "a"},
         "--record-over and --replay cannot be used together"},
        {{"--rec", "a"}, "ambiguous option --rec: --record or --record-over"},
        {{"--check-levels", "--level", "2"},
         "--check-levels only checks: it takes no --record, --replay, --level or --continue"},
        {{"--check-levels", "--continue"},
         "--check-levels only checks: it takes no --record, --replay, --level or --continue"},
        {{"--edit", "--replay", "a"},
         "--edit only edits: it takes no --check-levels, --record, "
         "--replay, --level or --continue"},
        {{"--edit", "a", "b"}, "unexpected argument b"},
        {{"--continue", "--level", "3"},
         "--continue and --level both choose the first level: give one"},
        {{"--replay", "a", "--continue"},
         "--continue does not go with --replay: a recording starts where it was made"},
        {{"--fullscreen", "--scale", "1"}, "--fullscreen chooses its own scale: leave out --scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        Parsed parsed = parse(c.arguments);
        EXPECT_FALSE(parsed.ok);
        // Comparing the whole text also catches a second problem added to the line or a missing
        // pointer to the help.
        EXPECT_EQ(parsed.problem, std::string(c.problem) + " (see brickfall --help)");
    }
}

// Pins the layout of the usage text as well as its content: which options are listed, in what
// order, and the column where their help begins. A new option needs its left part added to the
// list here, at its place in the order.
TEST(CommandLineTest, TheUsageListsEveryOptionWithItsHelpInOneColumn) {
    std::istringstream usage(usageText());
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a test for a prefix.
    EXPECT_EQ(usageText().rfind("Usage: brickfall [OPTION]...\n", 0), 0u);
    std::vector<std::string> optionLines;
    // An option's line begins with two spaces and a short option, or with six spaces and a long
    // one, which lines the long names up. The lines about keys begin with a key's name or sign
    // after their two spaces and are passed over; "  +, -" has its dash too late to match.
    for (std::string line; std::getline(usage, line);)
        if (line.rfind("  -", 0) == 0 || line.rfind("      --", 0) == 0)
            optionLines.push_back(line);
    const char* const lefts[] = {
        "  -h, --help",        "  -V, --version",     "      --levels DIR",
        "      --level N",     "      --continue",    "      --scale K",
        "      --fullscreen",  "      --mute",        "      --check-levels [DIR]",
        "      --edit [DIR]",  "      --record FILE", "      --record-over FILE",
        "      --replay FILE", "      --headless"};
    // This has to stop the test on a mismatch, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(optionLines.size(), std::size(lefts));
    for (std::size_t i = 0; i < optionLines.size(); ++i) {
        const std::string& line = optionLines[i];
        EXPECT_EQ(line.rfind(lefts[i], 0), 0u) << line;
        // The help starts after the left part's gap of spaces.
        std::size_t gap = line.find("  ", line.find('-'));
        // The search for the gap starts at the first dash, past the indentation, and looks for two
        // spaces, since single ones occur inside the left part. The longest left part, "
        // --check-levels [DIR]", has 26 characters, so exactly two spaces bring its help to column
        // 28.
        EXPECT_EQ(line.find_first_not_of(' ', gap), 28u) << line;
    }

    // The heading and its first two lines are matched as one piece, so their order and spacing are
    // held too.
    EXPECT_NE(usageText().find("\nKeys in play:\n"
                               "  Left, Right, A, D         steer the paddle, as the mouse does\n"
                               "  Space, Up                 what the left button does"),
              std::string::npos);
    // The line break before and the two spaces after tie each name to the start of its own line,
    // so a letter such as M is not found in the middle of some other text.
    for (const char* keys :
         {"  P, Pause  ", "  F11, Alt+Enter  ", "  M  ", "  +, -  ", "  Escape  "})
        EXPECT_NE(usageText().find(std::string("\n") + keys), std::string::npos) << keys;

    // The left part has 12 characters, so 16 spaces fill it up to column 28.
    EXPECT_EQ(usageLine("  -h, --help", "print this help"),
              "  -h, --help                print this help");
    // At 46 characters this left part is already past column 28, where padding alone would add
    // nothing and the help would run into VALUE.
    std::string longLeft = "      --an-option-longer-than-the-column VALUE";
    EXPECT_EQ(usageLine(longLeft, "its help"), longLeft + " its help")
        << "a left part past the column still gets a space";
}
