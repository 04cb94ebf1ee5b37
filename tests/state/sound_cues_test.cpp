// Which sounds a game event plays, on which channels and in which order, seen
// in one real frame of the loop.
#include "game_fixture.h"

namespace {

// Declared ahead because Event's function takes the fixture, while the fixture is itself
// parameterised on Event.
class SoundCuesTest;

struct Event {
    const char* name;
    void (*happen)(SoundCuesTest&);  // sets up the event in play, just before the frame
    std::vector<std::string> expect; // "sound on channel", in the order played
};

// GoogleTest finds this by argument-dependent lookup and shows the name for a failing parameter in
// place of the object's bytes.
void PrintTo(const Event& event, std::ostream* out) {
    *out << event.name;
}

class SoundCuesTest : public GameTest, public ::testing::WithParamInterface<Event> {
  public:
    using GameTest::addFreeBall;

  protected:
    void SetUp() override;
    std::vector<std::string> playedThisFrame() const;
};

// Keeps blocksLeft equal to the number of blocks in grid, which holds only if the cell was empty
// before.
void putBlock(int column, int row) {
    grid[cellIndex(column, row)] = 1;
    ++blocksLeft;
}

// The capsule's x of 316 lies over the paddle, which SetUp steers to 300 and which is 64 wide (300
// to 364). The zeros are its frame and timer.
void dropOnPaddle(int power, const Image* image) {
    powerUps.append(PowerUp{316, 690, power, 0, 0, image});
}

void SoundCuesTest::SetUp() {
    GameTest::SetUp();
    // Two blocks in the top right corner, away from every event below, keep
    // the level from ending when an event breaks another block.
    startWithLevels({levelWithRows({{0, "000000000000000000000011"}}), levelText({"1"})});
    skipServePause();
    scripted::steeringX = 300;
    frame();
    // A served ball left here would be released by the events that click, adding a paddleSound to
    // the laser's.
    balls.clear();
    addFreeBall(600, 400, 0, -10); // in flight, near nothing
    // Drops what the start and the frames above played, so that only the event's own frame is
    // listed.
    scripted::sounds.clear();
}

// Turns each recorded play into text by comparing its sound and channel with the game's variables,
// keeping the order of play.
std::vector<std::string> SoundCuesTest::playedThisFrame() const {
    const std::pair<Sound* const*, const char*> sounds[] = {
        {&startSound, "startSound"},     {&paddleSound, "paddleSound"},
        {&laserSound, "laserSound"},     {&blockSound, "blockSound"},
        {&stickSound, "stickSound"},     {&dieSound, "dieSound"},
        {&enlargeSound, "enlargeSound"}, {&lifeSound, "lifeSound"},
        {&escapeSound, "escapeSound"},
    };
    const std::pair<const Channel*, const char*> channels[] = {
        {&noChannel, "fresh"},
        {&paddleChannel, "paddleChannel"},
        {&blockChannel, "blockChannel"},
        {&laserChannel, "laserChannel"},
    };
    std::vector<std::string> played;
    for (const SoundPlay& play : scripted::sounds) {
        // A play that matches no variable keeps these defaults, so it shows up in the failure text
        // instead of vanishing.
        std::string sound = "unknown sound", channel = std::to_string(play.channel);
        for (const auto& [variable, name] : sounds)
            if (*variable == play.sound)
                sound = name;
        for (const auto& [variable, name] : channels)
            if (*variable == play.channel)
                channel = name;
        played.push_back(sound + " on " + channel);
    }
    return played;
}

// The images are named inside the lambdas, so their pointers are read when the test runs, not when
// this table is built at program start.
const Event events[] = {
    // Each sound at its event.
    {"AClickReleasesAServedBall",
     [](SoundCuesTest&) {
         serveBall();
         scripted::pendingButtonHits[leftButton] = 1;
     },
     {"paddleSound on paddleChannel"}},
    {"AClickReleasesTwoStuckBalls",
     [](SoundCuesTest&) {
         serveBall();
         serveBall();
         scripted::pendingButtonHits[leftButton] = 1;
     },
     {"paddleSound on paddleChannel", "paddleSound on paddleChannel"}},
    {"ABallBouncesOffThePaddle",
     [](SoundCuesTest& t) { t.addFreeBall(320, 695, 0, 300); },
     {"paddleSound on paddleChannel"}},
    {"ABallMeetsThePaddleHoldingTheCatch",
     [](SoundCuesTest& t) {
         // With the catch held, the same ball as in the bounce above sticks, and stickSound takes
         // the place of paddleSound.
         powers = powerCatch;
         t.addFreeBall(320, 695, 0, 300);
     },
     {"stickSound on fresh"}},
    {"ABallBreaksABlock",
     [](SoundCuesTest& t) {
         // 24 columns across 768 pixels make each 32 wide, so x 100 falls in column 3 (96 to 127).
         // The ball comes up at the block from y 162.
         putBlock(3, 10);
         t.addFreeBall(100, 162, 0, -100);
     },
     {"blockSound on blockChannel"}},
    {"AClickFiresTheLaser",
     [](SoundCuesTest&) {
         powers = powerLaser;
         scripted::pendingButtonHits[leftButton] = 1;
     },
     {"laserSound on laserChannel"}},
    {"TheEnlargeCapsuleIsCaught",
     [](SoundCuesTest&) { dropOnPaddle(powerEnlarge, enlargeImage); },
     {"enlargeSound on fresh"}},
    {"TheLifeCapsuleIsCaught",
     [](SoundCuesTest&) { dropOnPaddle(powerLife, lifePowerImage); },
     {"lifeSound on fresh"}},
    {"TheLastBallIsLost",
     [](SoundCuesTest& t) {
         // The ball in flight goes first, or the added one would not be the last. At 300 pixels a
         // second it passes 768 after about 3 ms.
         balls.clear();
         t.addFreeBall(600, 767, 0, 300);
     },
     {"dieSound on fresh"}},
    {"TheDeathPauseEndsWithALifeToSpend",
     [](SoundCuesTest&) {
         balls.clear();
         deathTimer = 0.01f;
     },
     {"startSound on fresh"}},
    {"ThePaddleLeavesThroughTheOpenExit",
     [](SoundCuesTest&) {
         // 705 plus the paddle's width of 64 is 769, one pixel past the window's right edge at
         // 768.
         skipOpen = 1;
         scripted::steeringX = 705;
     },
     {"escapeSound on fresh"}},
    {"TheExitRunEndsInTheNextLevel",
     [](SoundCuesTest&) {
         balls.clear();
         escapeTimer = 0.01f;
     },
     {"startSound on fresh"}},

    // Events that play nothing.
    {"ABallBouncesOffAWall", [](SoundCuesTest& t) { t.addFreeBall(2, 400, -300, 0); }, {}},
    {"ABoltBreaksABlock",
     [](SoundCuesTest&) {
         putBlock(3, 10);
         lasers.append(Laser{100, 160});
     },
     {}},
    {"ABoltLeavesTheWindow",
     [](SoundCuesTest&) {
         lasers.append(Laser{400, 2});
     },
     {}},
    {"TheEnlargeCapsuleIsCaughtWhileEnlarged",
     [](SoundCuesTest&) {
         // The power is already held, so catching it again is silent.
         powers = powerEnlarge;
         dropOnPaddle(powerEnlarge, enlargeImage);
     },
     {}},
    {"TheCatchCapsuleIsCaught", [](SoundCuesTest&) { dropOnPaddle(powerCatch, catchImage); }, {}},
    {"TheDuplicateCapsuleIsCaught",
     [](SoundCuesTest&) { dropOnPaddle(powerDuplicate, duplicateImage); },
     {}},
    {"TheSlowCapsuleIsCaught", [](SoundCuesTest&) { dropOnPaddle(powerSlow, slowImage); }, {}},
    {"TheLaserCapsuleIsCaught",
     [](SoundCuesTest&) { dropOnPaddle(powerLaser, laserPowerImage); },
     {}},
    {"TheSkipCapsuleIsCaught", [](SoundCuesTest&) { dropOnPaddle(powerSkip, skipPowerImage); }, {}},

    // Several sounds in one frame start in the order of the frame's steps,
    // and within the ball step in the order of the balls.
    {"ABounceThenABlockHitInBallOrder",
     [](SoundCuesTest& t) {
         t.addFreeBall(320, 695, 0, 300);
         putBlock(3, 10);
         t.addFreeBall(100, 162, 0, -100);
     },
     {"paddleSound on paddleChannel", "blockSound on blockChannel"}},
    {"ABlockHitThenABounceInBallOrder",
     [](SoundCuesTest& t) {
         // The same two balls the other way round: the sounds follow the list, not the kind of
         // hit.
         putBlock(3, 10);
         t.addFreeBall(100, 162, 0, -100);
         t.addFreeBall(320, 695, 0, 300);
     },
     {"blockSound on blockChannel", "paddleSound on paddleChannel"}},
    {"TheLastBlockBreaksThenTheNextLevelStarts",
     [](SoundCuesTest& t) {
         // Removes the two corner blocks, so that the one put in next is the last of the level.
         for (int& cell : grid)
             cell = 0;
         blocksLeft = 0;
         putBlock(3, 10);
         t.addFreeBall(100, 162, 0, -100);
     },
     {"blockSound on blockChannel", "startSound on fresh"}},
    {"TheClickThenTheBallsThenTheCapsules",
     [](SoundCuesTest& t) {
         // One click both releases the served ball and fires the laser.
         serveBall();
         powers = powerLaser;
         scripted::pendingButtonHits[leftButton] = 1;
         putBlock(3, 10);
         t.addFreeBall(100, 162, 0, -100);
         dropOnPaddle(powerLife, lifePowerImage);
     },
     {"paddleSound on paddleChannel", "laserSound on laserChannel", "blockSound on blockChannel",
      "lifeSound on fresh"}},
};

} // namespace

TEST_P(SoundCuesTest, PlaysItsSoundsOnTheirChannelsInStepOrder) {
    GetParam().happen(*this);
    frame();
    EXPECT_EQ(playedThisFrame(), GetParam().expect);
}

// GoogleTest allows only letters, digits and underscores in these names and needs each to be
// unique, which is why the events are named without spaces.
INSTANTIATE_TEST_SUITE_P(Events, SoundCuesTest, ::testing::ValuesIn(events),
                         [](const ::testing::TestParamInfo<Event>& info) {
                             return std::string(info.param.name);
                         });
