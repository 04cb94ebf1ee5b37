// The real program's command line with no display: help, version, mistakes and
// the level checker all answer before any window is wanted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "launch.h"
#include "platform/replay/input_tape.h"
#include "program_under_test.h"

namespace fs = std::filesystem;

namespace {

// The shipped first level, a known good one, as the tests' fixture.
std::string goodLevel() {
    std::ifstream in(fs::path(builtResources()) / "01-first-light.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A short recording of an older game, which a new one may replace.
void writeOlderRecording(const fs::path& file) {
    TapeWriter tape;
    openTapeForWriting(tape, file.string(), "older", RecordedOptions{});
    writeTapeInput(tape, TapeEntry::clock, 1);
    closeTape(tape, true);
}

int linesIn(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class Usage : public ::testing::Test {
  protected:
    fs::path install =
        copyOfTheInstall(::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override { fs::remove_all(install); }

    Ending run(const std::vector<std::string>& arguments) {
        Launch launch{.arguments = arguments,
                      .environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}};
        return waitForEnd(start(install / "brickfall", launch, install), 5000);
    }
};

} // namespace

// Which options the usage lists, and in which column: CommandLineTest.
TEST_F(Usage, HelpPrintsTheUsageOnStandardOutput) {
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        Ending ending = run({help});
        EXPECT_EQ(ending.status, 0);
        EXPECT_EQ(ending.standardError, "");
        EXPECT_EQ(ending.standardOutput.rfind("Usage: brickfall", 0), 0u) << ending.standardOutput;
    }
}

TEST_F(Usage, VersionIsTheBuildsOwn) {
    for (const char* version : {"--version", "-V"}) {
        SCOPED_TRACE(version);
        Ending ending = run({version});
        EXPECT_EQ(ending.status, 0);
        EXPECT_EQ(ending.standardOutput, "brickfall " BRICKFALL_VERSION "\n");
        EXPECT_EQ(ending.standardError, "");
    }
}

// What each mistake says is CommandLineTest's; here, what the program does with
// it: one line on standard error and nothing from getopt itself, status 2, and
// a start level past the set list's end found before any display is wanted.
TEST_F(Usage, AMistakeIsOneLineNamingItThenStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        const char* named; // what the line must quote
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"--scale", "5"}, "--scale 5"},
        {{"--scale"}, "--scale"},
        {{"--level", "1000"}, "--level 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        Ending ending = run(c.arguments);
        EXPECT_EQ(ending.status, 2);
        EXPECT_EQ(linesIn(ending.standardError), 1) << ending.standardError;
        EXPECT_EQ(ending.standardError.rfind("brickfall: ", 0), 0u) << ending.standardError;
        EXPECT_NE(ending.standardError.find(c.named), std::string::npos) << ending.standardError;
        EXPECT_NE(ending.standardError.find("brickfall --help"), std::string::npos)
            << ending.standardError;
        EXPECT_EQ(ending.standardOutput, "");
    }
}

TEST_F(Usage, CheckLevelsPassesTheShippedSet) {
    Ending ending = run({"--check-levels"});
    EXPECT_EQ(ending.status, 0) << ending.standardOutput;
    EXPECT_NE(ending.standardOutput.find(" levels, 0 with a problem\n"), std::string::npos)
        << ending.standardOutput;
}

TEST_F(Usage, CheckLevelsReportsEachBadLevelOfAFolder) {
    fs::path folder = install / "mylevels";
    fs::create_directories(folder);
    std::string good = goodLevel();
    std::string withLetter = good;
    withLetter[2 * 25 + 4] = 'A'; // line 3, column 5
    std::string shifted = good;
    shifted.insert(4 * 25, "1"); // line 5 of 25 cells
    std::ofstream(folder / "setlist.txt") << "good\nshort\nletter\nempty\nmissing\nshifted\n\n";
    std::ofstream(folder / "good.txt", std::ios::binary) << good;
    std::ofstream(folder / "short.txt", std::ios::binary) << std::string(700, '1');
    std::ofstream(folder / "letter.txt", std::ios::binary) << withLetter;
    std::ofstream(folder / "empty.txt", std::ios::binary) << std::string(768, '0');
    std::ofstream(folder / "shifted.txt", std::ios::binary) << shifted;

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--check-levels", "mylevels"},
          std::vector<std::string>{"--levels", "mylevels", "--check-levels"}}) {
        SCOPED_TRACE(arguments.front());
        Ending ending = run(arguments);
        EXPECT_EQ(ending.status, 1);
        const std::string& out = ending.standardOutput;
        for (const char* line :
             {"mylevels/short.txt: short: 700 cells of 768; the rest of the grid stays empty\n",
              "mylevels/letter.txt: line 3, column 5: byte 65 'A' is not a digit, space or "
              "line end (read as a plain block)\n",
              "mylevels/empty.txt: empty: no block, so the level is passed over at once\n",
              "mylevels/setlist.txt: line 5: no level named \"missing\": there is no file "
              "mylevels/missing.txt\n",
              "mylevels/shifted.txt: line 5: 25 cells, not 24; every row after it is shifted\n",
              "mylevels/shifted.txt: long: 1 more cells after the 768th, never read\n",
              "mylevels/setlist.txt: line 7: blank line: an empty name, so the game looks for a "
              "level file named \".txt\"\n",
              "7 levels, 6 with a problem\n"})
            EXPECT_NE(out.find(line), std::string::npos) << line << "\nin:\n" << out;
        EXPECT_EQ(out.find("No such file"), std::string::npos) << "a missing level is said once";
        EXPECT_EQ(out.find("mylevels/good.txt"), std::string::npos) << "no complaint about it";
    }
}

// A folder with no set list in it: Options.AFolderWithoutASetListIsNamedAsGiven.
TEST_F(Usage, LevelsNamingNoFolderSaysSoAndPointsToTheEditor) {
    Ending ending = run({"--levels", "/nonexistent"});
    EXPECT_EQ(ending.status, 255) << "the game cannot start";
    EXPECT_EQ(ending.standardError, "brickfall: --levels /nonexistent: no such folder (brickfall "
                                    "--edit /nonexistent makes a level set there)\n");
}

TEST_F(Usage, EveryLineOnStandardErrorSaysWhoSpoke) {
    writeOlderRecording(install / "old.bfr");
    std::string older = fileText(install / "old.bfr");
    Ending ending = run({"--record", (install / "old.bfr").string()});
    EXPECT_EQ(ending.status, 255) << "no display here";
    EXPECT_EQ(ending.standardError.rfind("brickfall: --record " + (install / "old.bfr").string() +
                                             ": a recording is there; this game's takes its "
                                             "place once written whole\n",
                                         0),
              0u)
        << ending.standardError;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < ending.standardError.size();
         at = ending.standardError.find('\n', at) + 1, ++lines)
        EXPECT_EQ(ending.standardError.compare(at, 11, "brickfall: "), 0)
            << ending.standardError.substr(at);
    EXPECT_EQ(lines, 2u) << "the recording there, then the display that cannot be opened";
    EXPECT_EQ(fileText(install / "old.bfr"), older) << "left as it was";
}

// A recording refused at its start (a file that is no recording), or one
// whose run fails before its first frame (a level the set does not have):
// one line each, status 2, and every file as it was, a cut recording an
// earlier game left beside the name too.
TEST_F(Usage, ARecordingThatCannotStartLeavesEveryFileAsItWas) {
    fs::path game = install / "game.bfr", notes = install / "notes.txt";
    writeOlderRecording(game);
    writeOlderRecording(install / "cut.bfr");
    fs::rename(install / "cut.bfr", install / "game.bfr.partial");
    std::ofstream(notes) << "my notes\n";
    // Every file beside the program, but the program and its output.
    auto recordings = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(install))
            if (entry.path().filename().string().rfind("brickfall", 0) != 0)
                files[entry.path().filename().string()] = fileText(entry.path());
        return files;
    };
    auto before = recordings();
    struct Case {
        std::vector<std::string> arguments;
        std::string standardError;
    };
    const Case cases[] = {
        {{"--record", notes.string()},
         "brickfall: " + notes.string() +
             ": not a brickfall recording, so --record leaves it alone (--record-over "
             "replaces it)\n"},
        {{"--record", game.string(), "--level", "99"},
         "brickfall: --record " + game.string() +
             ": a recording is there; this game's takes its place once written whole\n"
             "brickfall: --level 99: the set list resources/setlist.txt has 30 levels (see "
             "brickfall --help)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        Ending ending = run(c.arguments);
        EXPECT_EQ(ending.status, 2);
        EXPECT_EQ(ending.standardError, c.standardError);
        EXPECT_EQ(recordings(), before);
    }
}
