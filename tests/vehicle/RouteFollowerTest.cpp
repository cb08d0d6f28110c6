// The driving bot's geometry: where the truck is on its line, which way to
// steer, how fast it may go.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/RouteFollower.h"

using namespace platform;

namespace {

// A straight north, then a quarter circle of radius r to the right (east).
DriveLine northThenRight(float straight, float r) {
    std::vector<Vec2> p;
    for (float z = 0; z < straight; z += 5) p.push_back({0, z});
    const int n = 45;
    for (int i = 0; i <= n; ++i) {
        const float a = float(M_PI / 2) * float(i) / n;
        p.push_back({r - r * std::cos(a), straight + r * std::sin(a)});
    }
    return DriveLine(p);
}

}  // namespace

TEST(DriveLine, ProjectsWithSideAndDistanceAlong) {
    const DriveLine line = northThenRight(100, 50);
    EXPECT_NEAR(line.length(), 100 + 50 * M_PI / 2, 0.2);
    struct Case { Vec2 p; float s, lateral; };
    const Case cases[] = {
        {{2, 30}, 30, 2},      // right of the straight
        {{-1.5f, 80}, 80, -1.5f},
        {{0, -5}, 0, 0},       // before the start: the start, 5 m away
    };
    for (const Case& c : cases) {
        const DriveLine::Projection pr = line.project(c.p);
        EXPECT_NEAR(pr.s, c.s, 0.05) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(pr.lateral, c.lateral, 0.05) << c.p.x << "," << c.p.y;
    }
    // Inside the bend is its right-hand side.
    const Vec2 mid = line.at(100 + 25 * float(M_PI) / 2);
    const Vec2 centre(50, 100);
    const DriveLine::Projection in = line.project(mid + glm::normalize(centre - mid) * 3.0f);
    EXPECT_NEAR(in.lateral, 3, 0.1);
}

TEST(DriveLine, SearchNearTheLastPositionKeepsToItsOwnLegOfAHairpin) {
    // Up one side, round, back down 8 m away: a point between the legs is
    // nearer the second leg, but a follower on the first stays on it.
    std::vector<Vec2> p{{0, 0}, {0, 100}};
    for (int i = 1; i <= 20; ++i) {
        const float a = float(M_PI) * float(i) / 20;
        p.push_back({4 - 4 * std::cos(a), 100 + 4 * std::sin(a)});
    }
    p.push_back({8, 0});
    const DriveLine line(p);
    const Vec2 between(4.5f, 50);
    EXPECT_GT(line.project(between).s, 110) << "the nearest leg overall";
    EXPECT_NEAR(line.project(between, 49, 20).s, 50, 0.1) << "the leg being driven";
}

TEST(DriveLine, CurvatureOfABendAndAShiftedLine) {
    const DriveLine line = northThenRight(100, 50);
    EXPECT_NEAR(line.curvature(50), 0, 1e-4);
    EXPECT_NEAR(line.curvature(140), 1.0 / 50, 0.002) << "positive to the right";
    // The lane 2 m right of it runs on the inside: a tighter bend.
    const DriveLine lane = line.shifted([](float) { return 2.0f; });
    EXPECT_NEAR(lane.project({2, 40}).distance, 0, 0.05);
    EXPECT_NEAR(lane.curvature(135), 1.0 / 48, 0.002);
    // Smoothing rounds corners but keeps the ends.
    const DriveLine corner(std::vector<Vec2>{{0, 0}, {0, 20}, {20, 20}});
    const DriveLine round = corner.smoothed(2);
    EXPECT_EQ(round.at(0), Vec2(0, 0));
    EXPECT_EQ(round.at(round.length()), Vec2(20, 20));
    EXPECT_GT(round.project({0, 20}).distance, 1.0f) << "the corner is cut";
}

TEST(PurePursuit, SteersOntoTheCircleThroughTheTarget) {
    const float wb = 5;
    EXPECT_NEAR(pursuitSteerAngle({0, 0}, {0, 1}, {0, 20}, wb), 0, 1e-6);
    // A target on a circle of radius 30 to the right: the bicycle model's angle.
    const float r = 30, a = 0.5f;
    const Vec2 on(r - r * std::cos(a), r * std::sin(a));
    EXPECT_NEAR(pursuitSteerAngle({0, 0}, {0, 1}, on, wb), std::atan(wb / r), 1e-4);
    EXPECT_NEAR(pursuitSteerAngle({0, 0}, {0, 1}, {-on.x, on.y}, wb), -std::atan(wb / r), 1e-4);
    // Behind: full turn towards its side.
    EXPECT_GT(pursuitSteerAngle({0, 0}, {0, 1}, {3, -10}, wb), 1.0f);
    EXPECT_FLOAT_EQ(lookAhead(0), 7);
    EXPECT_FLOAT_EQ(lookAhead(100), 26);
}

TEST(SpeedPlan, BendsAndStopsAheadWithinBrakingDistance) {
    const DriveLine line = northThenRight(300, 50);
    SpeedPlanSettings st;
    st.cruise = 20;
    st.lateralAccel = 2;
    st.braking = 2;
    // In the bend: sqrt(a * r) = 10 m/s.
    EXPECT_NEAR(plannedSpeed(line, 340, {}, st), 10, 0.3);
    // 100 m before the bend: sqrt(10^2 + 2 * 2 * 100) = 22.4, above cruise.
    EXPECT_NEAR(plannedSpeed(line, 200, {}, st), 20, 1e-4);
    // 20 m before it: the bend's speed plus what 20 to 28 m of braking adds
    // (the curvature is measured over a span, so the bend counts from just
    // after its start).
    const float before = plannedSpeed(line, 280, {}, st);
    EXPECT_GT(before, std::sqrt(100.0f + 4 * 20) - 0.05f);
    EXPECT_LT(before, std::sqrt(100.0f + 4 * 28));
    // A stop 50 m ahead: sqrt(2 * 2 * 50) = 14.1; past it, it no longer counts.
    const std::vector<SpeedLimitPoint> stop{{150, 0}};
    EXPECT_NEAR(plannedSpeed(line, 100, stop, st), std::sqrt(200.0f), 0.01);
    EXPECT_NEAR(plannedSpeed(line, 150, stop, st), 0, 0.01);
    EXPECT_NEAR(plannedSpeed(line, 160, stop, st), 20, 0.01);
    // Harder brakes: a later slow-down.
    st.braking = 4;
    EXPECT_NEAR(plannedSpeed(line, 100, stop, st), 20, 0.01);
    EXPECT_NEAR(brakingDistance(20, 4), 50, 1e-4);
}

// A light turning red in front of a rig 20 m long, a junction box 10 m
// deep beyond the line: comfortable braking 4 m/s^2, full 6 m/s^2, the
// crossing traffic held 3 s.
TEST(SpeedPlan, AtALightTurningRedTheRigGoesThroughOnlyIfItClearsTheJunctionOrCannotStop) {
    struct Case {
        const char* what;
        float toLine, speed;
        bool through;
        float brakeDelay = 0;
    } cases[] = {
        {"far enough to stop without fuss", 60, 15, false},
        {"crawling up to the line", 1, 2.5f, false},
        {"close and fast: across (33 m) in 2.2 s", 3, 15, true},
        {"close and slow: across in 5.6 s, and it can still stop hard", 3.5f, 6, false},
        {"slow, too close to stop even hard", 1.2f, 6, true},
        {"as close and slow, but the brakes take 0.4 s to come on: past the line", 3.5f, 6, true, 0.4f},
    };
    for (const Case& c : cases) {
        AmberMoment m;
        m.toLine = c.toLine;
        m.toStop = c.toLine - 2;
        m.speed = c.speed;
        m.across = c.toLine + 10 + 20;
        m.comfortBraking = 4;
        m.fullBraking = 6;
        m.clearSeconds = 3;
        m.brakeDelay = c.brakeDelay;
        EXPECT_EQ(goesThroughAmber(m), c.through) << c.what;
    }
}
