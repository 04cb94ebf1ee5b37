/*
 * Checks the list's storage rules and the arithmetic of frame deadlines. The list tests compare
 * addresses as well as values, since callers hold references to entries while the list changes.
 * The pacing tests pass the time in as a number and never sleep, so each deadline is exact: it
 * follows from the previous deadline, or from the present time when a frame ran late.
 */
#include <gtest/gtest.h>

#include "frame_pacing.h"
#include "platform.h"

TEST(List, AppendCountItemRemoveClear) {
    List<int> list;
    for (int value : {5, 6, 5})
        list.append(value);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(2), 5);
    EXPECT_EQ(list.remove(&list.item(2)), 1) << "removes that very entry, not the first equal one";
    EXPECT_EQ(list.count(), 2);
    // Removing the last 5 leaves 5, 6; had the first equal entry gone, 6 would stand here.
    EXPECT_EQ(list.item(0), 5);
    // Equal to a stored 6 but at another address, so nothing is removed.
    int elsewhere = 6;
    EXPECT_EQ(list.remove(&elsewhere), 0);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

// A step may hold a record while the list grows or loses another record.
TEST(List, AHeldItemStaysItselfThroughAppendsAndRemovals) {
    List<int> list;
    list.append(1);
    list.append(2);
    list.append(3);
    // Growth that moved the entries, as a std::vector's does, would leave this reference dangling.
    int& held = list.item(2);
    for (int value = 4; value < 1000; ++value)
        list.append(value); // many times the first capacity
    EXPECT_EQ(held, 3);
    EXPECT_EQ(&held, &list.item(2));
    list.remove(&list.item(0));
    EXPECT_EQ(held, 3) << "a removal before it must not slide its neighbour under the reference";
    EXPECT_EQ(&held, &list.item(1));
    held = 30;
    EXPECT_EQ(list.item(1), 30);
}

TEST(List, ReusedStorageStartsFromTheAppendedValue) {
    List<std::string> list;
    list.append("old");
    list.append("gone");
    list.clear();
    list.append("new");
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0), "new");
    // Walking must visit live entries only, not storage left from before the clear.
    int walked = 0;
    for (const std::string& text : list)
        walked += text == "new";
    EXPECT_EQ(walked, 1);
}

TEST(List, IndexOutOfRangeIsAPlatformError) {
    List<std::string> empty;
    // On an empty list 0 is already out of range, as it equals the count.
    for (int index : {0, -1, 1}) {
        try {
            empty.item(index);
            FAIL() << index;
        } catch (const PlatformError& error) {
            EXPECT_STREQ(error.what(), "List index out of range");
        }
    }
}

namespace {
constexpr std::int64_t ms = 1'000'000; // ns
}

TEST(FramePacing, FramesLast16Then17Then17) {
    const std::int64_t opened = 5'000'000'123; // any phase of the nanosecond clock
    FramePacer pacer = startPacing(60, opened);
    std::int64_t now = opened;
    std::vector<std::int64_t> lengths;
    for (int i = 0; i < 6; ++i) {
        // Deadlines fall at 16, 33 and 50 ms, the whole milliseconds of 1000/60 a frame, so three
        // frames take 50 ms and sixty take 1000.
        std::int64_t deadline = nextDeadline(pacer, now); // the frame's work took no time
        lengths.push_back(deadline - now);
        now = deadline;
    }
    EXPECT_EQ(lengths,
              (std::vector<std::int64_t>{16 * ms, 17 * ms, 17 * ms, 16 * ms, 17 * ms, 17 * ms}));
    for (int i = 0; i < 54; ++i)
        now = nextDeadline(pacer, now);
    EXPECT_EQ(now - opened, 1000 * ms) << "sixty frames fill one second exactly";
}

TEST(FramePacing, DeadlinesAreAbsoluteSoWorkAndOversleepDoNotAccumulate) {
    const std::int64_t opened = 0;
    FramePacer pacer = startPacing(60, opened);
    std::int64_t now = opened;
    for (int frame = 1; frame <= 600; ++frame) {
        // Each frame works 3.3 ms and wakes 0.7 ms after its deadline.
        std::int64_t deadline = nextDeadline(pacer, now + 3'300'000);
        // Work and oversleep total 4 ms, well inside a frame, so no frame is late. If the 0.7 ms
        // added up, 600 frames would end 420 ms behind.
        now = deadline + 700'000;
    }
    EXPECT_EQ(pacer.deadline - opened, 10'000 * ms) << "600 frames are 10 s of deadlines";
}

TEST(FramePacing, ASlowFrameIsNotMadeUp) {
    FramePacer pacer = startPacing(60, 0);
    EXPECT_EQ(nextDeadline(pacer, 40 * ms), 40 * ms) << "the 40 ms frame is late: no sleep";
    // The late frame used up the 16 ms step, so the next is 17 ms: 40 + 17 = 57.
    EXPECT_EQ(nextDeadline(pacer, 40 * ms), 57 * ms)
        << "the next counts from the end of the slow one";
}
