// Blocked or stalled: the decision behind the HUD's "Blocked" line, fed the
// way the HUD feeds it (one sample a frame), with the probe standing for
// what the rays find in the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/BlockedCheck.h"

using namespace game;
using platform::Vec3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A stretch of driving: for `seconds` the driver holds `throttle` in
// `direction`, the truck moves at `speed` m/s along x, and the probe finds
// something in the way or not.
struct Leg {
    float seconds;
    float throttle;
    float speed;
    bool solidInWay;
    int direction = 1;
    bool engine = true;
};

struct Outcome {
    bool blockedAtEnd = false;
    float firstBlockedAt = -1;  // s from the start
    int probes = 0;
    int direction = 0;
};

Outcome drive(const std::vector<Leg>& legs) {
    BlockedCheck check;
    Outcome run;
    float t = 0, x = 0;
    for (const Leg& leg : legs) {
        const int frames = int(leg.seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            t += kDt;
            x += leg.speed * kDt;
            BlockedCheck::Sample s{kDt, leg.engine, leg.throttle, leg.direction, Vec3(x, 0, 0)};
            const bool solid = leg.solidInWay;
            const bool b = check.update(s, [&](int) { ++run.probes; return solid; });
            if (b && run.firstBlockedAt < 0) run.firstBlockedAt = t;
        }
    }
    run.blockedAtEnd = check.blocked();
    run.direction = check.blockedDirection();
    return run;
}

}  // namespace

TEST(BlockedCheck, TellsBlockedFromAStall) {
    struct Case {
        std::string what;
        std::vector<Leg> legs;
        bool blocked;
    };
    const std::vector<Case> cases = {
        {"W held 2 s against a post", {{2.0f, 1, 0, true}}, true},
        {"W held 2 s, stalled on a bank with nothing in the way", {{2.0f, 1, 0, false}}, false},
        {"W held only 1 s against the post", {{1.0f, 1, 0, true}}, false},
        {"crawling up a grade at 1 km/h with a wall beside the probe", {{3.0f, 1, 0.28f, true}}, false},
        {"resting against a wall with no pedal", {{3.0f, 0, 0, true}}, false},
        {"a light touch of the pedal against the wall", {{3.0f, 0.3f, 0, true}}, false},
        {"engine off, W held", {{3.0f, 1, 0, true, 1, false}}, false},
        {"S held 2 s in reverse against a wall behind", {{2.0f, 1, 0, true, -1}}, true},
        {"rocking within a hand's breadth of the spot", {{0.5f, 1, 0.2f, true}, {0.5f, 1, -0.2f, true}, {1.0f, 1, 0, true}}, true},
        {"1 s of W, let go, 1 s of W: the count starts again", {{1.0f, 1, 0, true}, {0.2f, 0, 0, true}, {1.0f, 1, 0, true}}, false},
        {"1 s of W then 1 s of S: a change of direction starts again", {{1.0f, 1, 0, true}, {1.0f, 1, 0, true, -1}}, false},
        {"blocked, then the driver lets go to read: it stays", {{2.0f, 1, 0, true}, {3.0f, 0, 0, true}}, true},
        {"blocked, then nothing held for 4 s: it goes", {{2.0f, 1, 0, true}, {4.2f, 0, 0, true}}, false},
        {"blocked, then reversed 1.2 m away: it goes", {{2.0f, 1, 0, true}, {1.0f, 1, -1.2f, false, -1}}, false},
        {"blocked, then the engine stops: it goes", {{2.0f, 1, 0, true}, {0.1f, 1, 0, true, 1, false}}, false},
        {"blocked ahead, then S held with nothing behind: it goes while the truck gets going",
         {{2.0f, 1, 0, true}, {1.0f, 1, 0, false, -1}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drive(c.legs).blockedAtEnd, c.blocked) << c.what;
    }
}

TEST(BlockedCheck, ReadsBlockedAfterTheHoldTimeAndSaysWhichWay) {
    const Outcome ahead = drive({{3.0f, 1, 0, true}});
    EXPECT_NEAR(ahead.firstBlockedAt, 1.5f, 0.05f);
    EXPECT_EQ(ahead.direction, 1);
    const Outcome behind = drive({{3.0f, 1, 0, true, -1}});
    EXPECT_EQ(behind.direction, -1);
    // Boxed in: blocked ahead, the driver reverses as told and is held there
    // too; the line turns to the way that is now blocked.
    const Outcome boxedIn = drive({{2.0f, 1, 0, true}, {2.0f, 1, 0, true, -1}});
    EXPECT_TRUE(boxedIn.blockedAtEnd);
    EXPECT_EQ(boxedIn.direction, -1);
}

TEST(BlockedCheck, LooksForObstaclesOnlyWhileStillUnderThrottleAndNotEveryFrame) {
    // Driving along and standing with no pedal the rays are never cast.
    EXPECT_EQ(drive({{10.0f, 1, 5.0f, true}, {10.0f, 0, 0, true}}).probes, 0);
    // Stalled for 10 s with nothing in the way: a look every 0.2 s after the
    // first 1.5 s, not 510 of them.
    const int looks = drive({{10.0f, 1, 0, false}}).probes;
    EXPECT_GE(looks, 40);
    EXPECT_LE(looks, 45);
}
