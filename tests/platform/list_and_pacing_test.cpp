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
    EXPECT_EQ(list.item(0), 5);
    int elsewhere = 6;
    EXPECT_EQ(list.remove(&elsewhere), 0);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

TEST(List, IndexOutOfRangeIsAPlatformError) {
    List<std::string> empty;
    for (int index : {0, -1, 1}) {
        try {
            empty.item(index);
            FAIL() << index;
        } catch (const PlatformError& error) {
            EXPECT_STREQ(error.what(), "List index out of range");
        }
    }
}

TEST(FramePacing, FramesLast16Then17Then17) {
    FramePacer pacer = startPacing(60, 1000);
    std::int32_t now = 1000;
    std::vector<std::int32_t> lengths;
    for (int i = 0; i < 6; ++i) {
        std::int32_t wait = millisToWait(pacer, now); // the frame's work took no time
        lengths.push_back(wait);
        now += wait;
    }
    EXPECT_EQ(lengths, (std::vector<std::int32_t>{16, 17, 17, 16, 17, 17}));
    for (int i = 0; i < 54; ++i)
        now += millisToWait(pacer, now);
    EXPECT_EQ(now - 1000, 1000) << "sixty frames fill one second";
}

TEST(FramePacing, ASlowFrameIsNotMadeUp) {
    FramePacer pacer = startPacing(60, 0);
    EXPECT_EQ(millisToWait(pacer, 40), 0) << "the 40 ms frame is late: no sleep";
    EXPECT_EQ(millisToWait(pacer, 40), 17) << "the next counts from the end of the slow one";
}

TEST(FramePacing, SurvivesTheClockWrap) {
    FramePacer pacer = startPacing(60, INT32_MAX - 5);
    std::int32_t now = INT32_MAX - 5;
    EXPECT_EQ(millisToWait(pacer, now), 16);
    FramePacer nearWrap = startPacing(60, -10); // 0xFFFFFFF6 as the unsigned counter
    EXPECT_EQ(millisToWait(nearWrap, -10), 16);
    EXPECT_EQ(millisToWait(nearWrap, 5), 18) << "target 23 across the wrap, 5 now";
}
