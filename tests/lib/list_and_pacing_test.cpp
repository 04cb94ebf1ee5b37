#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/frame_pacing.h"
#include "platform/platform.h"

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

// A step may hold a record while the list grows or loses another record.
TEST(List, AHeldItemStaysItselfThroughAppendsAndRemovals) {
    List<int> list;
    list.append(1);
    list.append(2);
    list.append(3);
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
    int walked = 0;
    for (const std::string& text : list)
        walked += text == "new";
    EXPECT_EQ(walked, 1);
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

namespace {
constexpr std::int64_t ms = 1'000'000; // ns
}

TEST(FramePacing, FramesLast16Then17Then17) {
    const std::int64_t opened = 5'000'000'123; // any phase of the nanosecond clock
    FramePacer pacer = startPacing(60, opened);
    std::int64_t now = opened;
    std::vector<std::int64_t> lengths;
    for (int i = 0; i < 6; ++i) {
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
        now = deadline + 700'000;
    }
    EXPECT_EQ(pacer.deadline - opened, 10'000 * ms) << "600 frames are 10 s of deadlines";
}

TEST(FramePacing, ASlowFrameIsNotMadeUp) {
    FramePacer pacer = startPacing(60, 0);
    EXPECT_EQ(nextDeadline(pacer, 40 * ms), 40 * ms) << "the 40 ms frame is late: no sleep";
    EXPECT_EQ(nextDeadline(pacer, 40 * ms), 57 * ms)
        << "the next counts from the end of the slow one";
}

namespace {

// A display that refreshes at `hertz` for ten seconds, a frame shown at each
// refresh it is due at (the browser's animation frames): the frames shown,
// the most shown in any one second, and the gaps between two frames longer
// or shorter than the display allows for 60 a second (at 120 Hz, every other
// refresh; at 144 Hz, every second or third).
struct RefreshRun {
    int frames = 0;
    int refreshes = 0;
    int mostInASecond = 0;
    int unevenGaps = 0;
};

RefreshRun showAtRefreshes(double hertz) {
    const std::int64_t opened = 123'456'789;
    FramePacer pacer = startPacing(60, opened);
    RefreshRun run;
    std::vector<std::int64_t> shown;
    std::int64_t lastShownRefresh = 0;
    const auto fewestRefreshes = static_cast<std::int64_t>(std::max(1.0, std::floor(hertz / 60)));
    const auto mostRefreshes = static_cast<std::int64_t>(std::max(1.0, std::ceil(hertz / 60)));
    std::uint32_t noise = 12345;
    for (std::int64_t k = 1;; ++k) {
        // The browser's callback comes up to 2 ms after the refresh, by
        // however long its other work took.
        noise = noise * 1664525 + 1013904223;
        std::int64_t now = opened +
                           static_cast<std::int64_t>(static_cast<double>(k) * 1e9 / hertz) +
                           (noise >> 8) % (2 * ms);
        if (now - opened >= 10'000 * ms)
            break;
        ++run.refreshes;
        if (!frameDueAtRefresh(pacer, now))
            continue;
        std::int64_t gap = k - lastShownRefresh;
        // The first frame shows at once, at whatever phase of the refreshes
        // the window opened: the gaps count from the second.
        if (shown.size() >= 2 && (gap < fewestRefreshes || gap > mostRefreshes))
            ++run.unevenGaps;
        lastShownRefresh = k;
        shown.push_back(now);
        nextDeadline(pacer, now);
    }
    run.frames = static_cast<int>(shown.size());
    for (std::size_t first = 0, last = 0; first < shown.size(); ++first) {
        while (last < shown.size() && shown[last] - shown[first] < 1000 * ms)
            ++last;
        run.mostInASecond = std::max(run.mostInASecond, static_cast<int>(last - first));
    }
    return run;
}

} // namespace

TEST(FramePacing, ADisplayOfAnyRefreshRateShowsSixtyFramesASecondAndNoMore) {
    struct Case {
        double hertz;
        int frames; // in ten seconds
    };
    // At 60 Hz, and the 59.94 of many panels, every refresh shows a frame: none skipped.
    for (Case display : {Case{59.94, 599}, Case{60, 599}, Case{75, 599}, Case{90, 599},
                         Case{120, 599}, Case{144, 599}, Case{165, 599}, Case{240, 599}}) {
        RefreshRun run = showAtRefreshes(display.hertz);
        EXPECT_GE(run.frames, display.frames) << display.hertz << " Hz";
        EXPECT_LE(run.frames, 601) << display.hertz << " Hz: faster than the game";
        EXPECT_LE(run.mostInASecond, 61) << display.hertz << " Hz";
        EXPECT_EQ(run.unevenGaps, 0) << display.hertz << " Hz: frames shown unevenly";
        if (display.hertz <= 60) {
            EXPECT_EQ(run.frames, run.refreshes) << display.hertz << " Hz: a refresh went blank";
        }
    }
    RefreshRun slow = showAtRefreshes(30);
    EXPECT_EQ(slow.frames, slow.refreshes) << "a 30 Hz display shows a frame at every refresh";
}
