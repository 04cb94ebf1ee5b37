// The golden replays (tests/replays) played in-process on the scripted
// device: a change to any rule of play fails here, in the fast suite, as well
// as in the real program's headless replays.
#include <filesystem>
#include <fstream>

#include "frame_loop.h"
#include "game_digest.h"
#include "game_fixture.h"
#include "start_up.h"

namespace fs = std::filesystem;

namespace {

const fs::path replays = BRICKFALL_REPLAYS;

class RecordedGames : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const auto& entry : fs::directory_iterator(replays / "levels"))
            fs::copy_file(entry.path(), folder / "resources" / entry.path().filename());
    }

    // The whole recorded game, as `brickfall --replay FILE --headless` plays it.
    std::string replay(const fs::path& recording) {
        replayFrom(recording.string());
        try {
            startGame();
            while (runFrameUnlessEscape()) {
            }
        } catch (const ProgramEnded&) {
        } catch (const TapeError& error) { // a changed rule reads other inputs than were recorded
            finishRecordOrReplay(false);
            return error.what();
        }
        std::string problem = finishRecordOrReplay(true);
        return problem.empty() ? gameSummary(framesPresented()) : problem;
    }
};

} // namespace

TEST_F(RecordedGames, EachEndsInItsPinnedState) {
    std::ifstream golden(replays / "golden.txt");
    std::string line;
    int replayed = 0;
    while (std::getline(golden, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::string file = line.substr(0, line.find('\t'));
        SCOPED_TRACE(file);
        resetGameState();
        scripted::reset();
        EXPECT_EQ(replay(replays / file), line.substr(line.find('\t') + 1));
        ++replayed;
    }
    EXPECT_EQ(replayed, 3);
}
