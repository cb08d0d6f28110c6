// An unchosen graphics quality steps down to what the machine sustains:
// fed frame times (no clock), it lowers the level only for a steady rate
// under 30 fps, one level at a time, never for hitches, never up, and not
// at all once the player has chosen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/AutoQuality.h"

namespace platform::test {
namespace {

struct Phase {
    float seconds, dt;
};
struct Change {
    float at;  // seconds of frames fed when it came
    GraphicsLevel to;
};

// Feeds the phases, switching to whatever the quality says (as the window does).
std::vector<Change> play(GraphicsLevel start, const std::vector<Phase>& phases) {
    AutoQuality q(start);
    GraphicsLevel current = start;
    std::vector<Change> changes;
    float t = 0;
    for (const Phase& p : phases) {
        for (float done = 0; done < p.seconds; done += p.dt) {
            t += p.dt;
            if (auto lower = q.frame(p.dt, current)) {
                current = *lower;
                changes.push_back({t, *lower});
            }
        }
    }
    return changes;
}

TEST(AutoQuality, StepsDownOnlyForASteadyRateUnderThirty) {
    using L = GraphicsLevel;
    struct Case {
        const char* what;
        L start;
        std::vector<Phase> phases;
        std::vector<L> expect;
    } cases[] = {
        {"50 fps keeps high", L::High, {{30, 0.02f}}, {}},
        {"just over 30 fps keeps high", L::High, {{30, 0.033f}}, {}},
        {"just under 30 fps steps down", L::High, {{30, 0.0345f}}, {L::Medium, L::Low}},
        {"20 fps steps down twice, one level at a time", L::High, {{30, 0.05f}}, {L::Medium, L::Low}},
        {"20 fps at high, 40 at medium: stops at medium", L::High, {{5.5f, 0.05f}, {30, 0.025f}}, {L::Medium}},
        {"a two-second hitch of long frames is not the rate", L::High, {{4, 0.016f}, {2, 0.5f}, {20, 0.016f}}, {}},
        {"bursts of slow frames among fast ones", L::High,
         {{1, 0.016f}, {0.4f, 0.1f}, {1, 0.016f}, {0.4f, 0.1f}, {1, 0.016f}, {0.4f, 0.1f}, {1, 0.016f}, {0.4f, 0.1f},
          {1, 0.016f}, {0.4f, 0.1f}, {1, 0.016f}},
         {}},
        {"low has nowhere lower to go", L::Low, {{30, 0.1f}}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Change> got = play(c.start, c.phases);
        std::vector<L> levels;
        for (const Change& ch : got) levels.push_back(ch.to);
        EXPECT_EQ(levels, c.expect) << c.what;
    }
}

TEST(AutoQuality, JudgesOnlyAfterTheFirstFramesHaveSettled) {
    // Two seconds of settling (loads, first draws), then three of frames.
    const std::vector<Change> got = play(GraphicsLevel::High, {{12, 0.05f}});
    ASSERT_EQ(got.size(), 2u);
    // Not before 2 + 3 s; within a few frames after.
    EXPECT_GE(got[0].at, 5.0f);
    EXPECT_LE(got[0].at, 5.25f);
    // It settles again at the new level before judging that.
    EXPECT_GE(got[1].at - got[0].at, 5.0f);
    EXPECT_LE(got[1].at - got[0].at, 5.25f);
}

TEST(AutoQuality, APlayersChoiceEndsIt) {
    AutoQuality q(GraphicsLevel::High);
    float t = 0;
    for (; t < 1; t += 0.05f) EXPECT_FALSE(q.frame(0.05f, GraphicsLevel::High));
    // The player picks medium on the settings page: slow frames change nothing from then on.
    for (; t < 30; t += 0.05f) EXPECT_FALSE(q.frame(0.05f, GraphicsLevel::Medium)) << t;
    EXPECT_TRUE(q.stopped());
    // Nor does going back to the level it had.
    EXPECT_FALSE(q.frame(0.05f, GraphicsLevel::High));
}

}  // namespace
}  // namespace platform::test
