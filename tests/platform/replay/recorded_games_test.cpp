// The golden replays (tests/replays) played in-process on the scripted
// device: a change to any rule of play fails here, in the fast suite, as well
// as in the real program's headless replays.
#include <filesystem>

#include "game/frame_loop.h"
#include "game/start_up.h"
#include "game_fixture.h"
#include "golden_games.h"
#include "state/game_digest.h"

namespace fs = std::filesystem;

namespace {

const fs::path replays = BRICKFALL_REPLAYS;

class RecordedGames : public GameTest {
  protected:
    int pausedFrames = 0;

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
            while (runFrameUnlessEscape())
                pausedFrames += scripted::gamePaused;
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
    int replayed = 0;
    for (const GoldenGame& game : readGoldenGames(replays)) {
        SCOPED_TRACE(game.file);
        resetGameState();
        scripted::reset();
        pausedFrames = 0;
        EXPECT_EQ(replay(replays / game.file), game.endState);
        // The pausing game holds two pauses of about two seconds each; the
        // older recordings, which never read the pause, hold none.
        if (game.file == "pauses-and-plays-on.bfr")
            EXPECT_GT(pausedFrames, 200);
        else
            EXPECT_EQ(pausedFrames, 0);
        ++replayed;
    }
    EXPECT_EQ(replayed, 4);
}
