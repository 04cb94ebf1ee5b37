// The golden replays (tests/replays) played in-process on the scripted
// device: a change to any rule of play fails here, in the fast suite, as well
// as in the real program's headless replays.
#include <filesystem>
#include <functional>

#include "game/frame_loop.h"
#include "game/start_up.h"
#include "game_fixture.h"
#include "golden_games.h"
#include "program/program_state.h"
#include "state/game_digest.h"

namespace fs = std::filesystem;

namespace {

const fs::path replays = BRICKFALL_REPLAYS;

class RecordedGames : public GameTest {
  protected:
    int pausedFrames = 0;
    // Called before the game starts (-1), once it has (0), and after each frame it plays.
    std::function<void(int frame)> onTheWay = [](int) {};

    void SetUp() override {
        GameTest::SetUp();
        for (const auto& entry : fs::directory_iterator(replays / "levels"))
            fs::copy_file(entry.path(), folder / "resources" / entry.path().filename());
    }

    // The whole recorded game, as `brickfall --replay FILE --headless` plays it.
    std::string replay(const fs::path& recording) {
        replayFrom(recording.string());
        try {
            onTheWay(-1);
            startGame();
            onTheWay(0);
            for (int frame = 1; runFrameUnlessEscape(); ++frame) {
                pausedFrames += scripted::gamePaused;
                onTheWay(frame);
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
    int replayed = 0;
    for (const GoldenGame& game : readGoldenGames(replays)) {
        SCOPED_TRACE(game.file);
        resetProgramState();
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

// A picture the game has gained since the recordings were made, read before
// the others, after them, or in the middle of play, leaves every recording
// replaying to its end.
TEST_F(RecordedGames, ReplayAsBeforeWhenTheGameReadsAPictureTheyNeverRead) {
    fs::copy_file(folder / "resources" / "ball.png", folder / "resources" / "new-ball.png");
    for (int readAt : {-1, 0, 500}) {
        SCOPED_TRACE(readAt);
        onTheWay = [readAt](int frame) {
            if (frame == readAt) {
                ASSERT_NE(loadImage("resources/new-ball.png", defaultImageFlags), nullptr);
            }
        };
        for (const GoldenGame& game : readGoldenGames(replays)) {
            SCOPED_TRACE(game.file);
            resetGameState();
            scripted::reset();
            EXPECT_EQ(replay(replays / game.file), game.endState);
        }
    }
}
