// The golden replays: the real program replays each recorded game with no
// window and must end in exactly the state pinned in golden.txt. A change to
// any rule of play shows up here as another end state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "golden_games.h"

namespace fs = std::filesystem;

namespace {

const fs::path replays = BRICKFALL_REPLAYS;

// The program beside the shipped images and sounds and the test levels, as
// the recordings were made.
class GoldenReplays : public ::testing::Test {
  protected:
    fs::path install = fs::temp_directory_path() / ("brickfall-golden-" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(install);
        fs::create_directories(install / "resources");
        fs::copy_file(BRICKFALL_PROGRAM, install / "brickfall");
        for (const auto& entry : fs::directory_iterator(BRICKFALL_SHIPPED_RESOURCES))
            if (entry.path().extension() == ".png" || entry.path().extension() == ".wav")
                fs::copy_file(entry.path(), install / "resources" / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(replays / "levels"))
            fs::copy_file(entry.path(), install / "resources" / entry.path().filename());
    }
    void TearDown() override { fs::remove_all(install); }

    struct Run {
        int status = -1;
        std::string output; // standard output and standard error together
    };
    Run replay(const fs::path& recording) {
        std::string command = (install / "brickfall").string() + " --replay '" +
                              recording.string() + "' --headless 2>&1";
        Run run;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe))
            run.output += buffer.data();
        int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }
};

} // namespace

TEST_F(GoldenReplays, EachRecordedGameEndsInItsPinnedState) {
    int replayed = 0;
    for (const GoldenGame& game : readGoldenGames(replays)) {
        SCOPED_TRACE(game.file);
        for (int time = 0; time < 2; ++time) { // and the same on every run
            Run run = replay(replays / game.file);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.output, game.endState + "\n");
        }
        ++replayed;
    }
    EXPECT_EQ(replayed, 4)
        << "clears a level, catches every capsule and fires, ends in game over, pauses";
}

TEST_F(GoldenReplays, ARecordingOfOtherLevelsOrArtACutOneOrAForeignFileIsRefusedInOneLine) {
    fs::path recording = replays / "clears-a-level.bfr";
    fs::path cut = install / "cut.bfr";
    fs::path foreign = install / "foreign.bfr";
    {
        std::ifstream in(recording, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        std::ofstream(foreign, std::ios::binary) << "RIFF\x24\0\0\0WAVEfmt ";
    }
    struct Case {
        fs::path file;
        std::string lineStart; // the rest says where the cut fell
    };
    const Case cases[] = {
        {cut, "brickfall: " + cut.string() + ": cut short"},
        {foreign, "brickfall: " + foreign.string() + ": not a brickfall recording\n"},
        {install / "missing.bfr", "brickfall: " + (install / "missing.bfr").string() +
                                      ": cannot be read: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        Run run = replay(c.file);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output.rfind(c.lineStart, 0), 0u) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "one line";
    }

    // Another level, or other art (a paddle.png of other bytes, as every
    // recording made before the paddle was last drawn again meets): the
    // refusal names the file.
    for (const char* file : {"quick.txt", "paddle.png"}) {
        SCOPED_TRACE(file);
        fs::path changed = install / "resources" / file;
        fs::copy_file(changed, install / "kept");
        std::ofstream(changed, std::ios::app) << "1";
        Run run = replay(recording);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "brickfall: " + recording.string() +
                                  ": was recorded with another resources/" + file + "\n");
        fs::rename(install / "kept", changed);
    }
}
