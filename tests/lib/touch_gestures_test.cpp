#include <gtest/gtest.h>

#include "lib/steering.h"
#include "lib/touch_gestures.h"

namespace {

struct TapCase {
    const char* what;
    double heldMillis;
    double movedX, movedY; // the farthest the finger went before it came back up where it began
    bool tap;
};

} // namespace

TEST(TouchGestures, ATapIsQuickAndStill) {
    const TapCase cases[] = {
        {"a quick still touch", 120, 0, 0, true},
        {"a small wobble", 200, 6, -5, true},
        {"held too long to be a tap", tapLongestMillis + 50, 0, 0, false},
        {"a quick flick across", 120, 40, 0, false},
        {"a slide up and back down", 250, 0, 30, false},
    };
    for (const TapCase& c : cases) {
        TouchGestures touches;
        fingerDown(touches, 7, 100, 500, 1000);
        fingerMoved(touches, 7, 100 + c.movedX, 500 + c.movedY, 2);
        EXPECT_EQ(fingerUp(touches, 7, 100, 500, 1000 + c.heldMillis), c.tap) << c.what;
        EXPECT_TRUE(touches.fingers.empty()) << c.what;
    }
}

TEST(TouchGestures, TheFirstFingerSteersByItsSlideAndASecondOnlyTaps) {
    TouchGestures touches;
    fingerDown(touches, 1, 200, 700, 0);
    EXPECT_DOUBLE_EQ(fingerMoved(touches, 1, 210, 690, 2), 10 * 2 * fingerSteerGain)
        << "10 page pixels on a play area of 2 game pixels each, times the gain";
    fingerDown(touches, 2, 50, 700, 100);
    EXPECT_EQ(fingerMoved(touches, 2, 80, 700, 2), 0) << "only the first finger steers";
    EXPECT_FALSE(fingerUp(touches, 2, 80, 700, 150)) << "it slid: no tap";
    fingerDown(touches, 3, 300, 650, 200);
    EXPECT_TRUE(fingerUp(touches, 3, 301, 650, 260)) << "a tap fires while the first one steers";
    EXPECT_DOUBLE_EQ(fingerMoved(touches, 1, 205, 690, 2), -5 * 2 * fingerSteerGain);

    // Lifted, the first hands the steering to the next finger still down,
    // from where that finger is, not where it went down.
    fingerDown(touches, 4, 400, 700, 300);
    fingerMoved(touches, 4, 420, 700, 2);
    fingerUp(touches, 1, 205, 690, 900);
    EXPECT_DOUBLE_EQ(fingerMoved(touches, 4, 430, 700, 2), 10 * 2 * fingerSteerGain);
    fingersCancelled(touches);
    EXPECT_EQ(fingerMoved(touches, 4, 500, 700, 2), 0) << "a cancelled finger steers no more";
}

TEST(TouchGestures, AFingerSlidesThePaddleFromWhereItStandsWithNoDeadTravelAtAWall) {
    Steering steering;
    steerToPointer(steering, 760); // the mouse left the position beyond the paddle's reach
    slideSteering(steering, 5, 768);
    EXPECT_EQ(steeringX(steering), 765) << "a slide before the paddle was seen moves on from there";
    steerFromPaddle(steering, 300); // where the paddle stands after a serve
    slideSteering(steering, 12.5, 768);
    EXPECT_EQ(steeringX(steering), 312);
    slideSteering(steering, 2000, 768);
    EXPECT_EQ(steeringX(steering), 767) << "held within the field";
    steerFromPaddle(steering, 704); // the paddle against the right wall
    slideSteering(steering, -10, 768);
    EXPECT_EQ(steeringX(steering), 694) << "the first slide back moves the paddle at once";
}
