// How tweens advance: exact end values, loops and ping-pong, delays, time
// scale, rotations and overlapping moves.
#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/time/Time.h"

using namespace platform;
using tweentest::TweenFixture;

namespace {

using TweenTiming = TweenFixture;

// Degrees between two orientations, whichever sign their quaternions carry.
float degreesBetween(const Quat& a, const Quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

TEST_F(TweenTiming, SlideInLandsExactlyOnItsPlaceWithYAndZKept) {
    // Panels slide in from world x = -1500 back to where they stand; a
    // target that -1500 + (x + 1500)·1 would miss in single precision.
    GameObject& panel = object("Panel");
    panel.transform().setPosition(Vec3(0.3f, 417.25f, -2.5f));
    const float x = panel.transform().position().x;
    panel.transform().setPosition(Vec3(-1500, 417.25f, -2.5f));
    Tween::moveX(panel, x, 1.0f).setEase(Ease::easeInOutBack);
    std::vector<float> seen;
    for (int i = 0; i < 70; ++i) {
        engine.frame(1.0f / 60.0f);
        seen.push_back(panel.transform().position().x);
    }
    EXPECT_FALSE(Tween::isTweening(&panel));
    EXPECT_EQ(panel.transform().position(), Vec3(0.3f, 417.25f, -2.5f));
    EXPECT_LT(seen[5], -1500.0f) << "easeInOutBack first pulls back";
    EXPECT_GT(seen[29], seen[0]) << "...then moves towards its place";
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 0.3f) << "and overshoots before settling";
}

TEST_F(TweenTiming, LoopAndPingPongReplayTheDurationAsAsked) {
    // A linear count 0 → 4 over 0.25 s, sampled every 1/16 s: four frames a play.
    struct Case {
        LoopMode mode;
        int plays;
        std::vector<float> values;  // update values, one a frame, for 12 frames
        bool running;               // still running after 12 frames
        int completions;
    };
    const Case cases[] = {
        {LoopMode::none, -1, {1, 2, 3, 4}, false, 1},
        {LoopMode::loop, 2, {1, 2, 3, 0, 1, 2, 3, 4}, false, 1},
        {LoopMode::loop, -1, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0}, true, 0},
        {LoopMode::pingPong, 2, {1, 2, 3, 4, 3, 2, 1, 0}, false, 1},
        {LoopMode::pingPong, 3, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}, false, 1},
        {LoopMode::pingPong, -1, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}, true, 0},
    };
    for (const Case& c : cases) {
        Engine fresh;
        GameObject& g = *fresh.createObject("Counter");
        std::vector<float> values;
        int completions = 0;
        Tween::value(g, 0, 4, 0.25f)
            .setEase(Ease::linear)
            .setLoop(c.mode, c.plays)
            .setOnUpdate([&](float v) { values.push_back(v); })
            .setOnComplete([&] { ++completions; });
        for (int i = 0; i < 12; ++i) fresh.frame(kDt);
        const std::string label = std::string(loopModeName(c.mode)) + " x" + std::to_string(c.plays);
        EXPECT_EQ(values, c.values) << label;
        EXPECT_EQ(Tween::isTweening(&g), c.running) << label;
        EXPECT_EQ(completions, c.completions) << label;
    }

    // A frame longer than several plays lands where the plays it covers end.
    struct Long {
        LoopMode mode;
        int plays;
        float seconds;  // of a play, for one frame of 1/16 s
        float value;
    };
    const Long longFrames[] = {
        {LoopMode::loop, 2, 0.02f, 4},          {LoopMode::pingPong, 2, 0.02f, 0},
        {LoopMode::pingPong, 3, 0.02f, 4},      {LoopMode::loop, -1, 0.02f, 0.5f},
        {LoopMode::pingPong, -1, 0.02f, 3.5f},  // 3.125 plays: going back
        {LoopMode::pingPong, -1, 0.03f, 1.0f / 3.0f},  // 2.08 plays: going forth again
    };
    for (const Long& c : longFrames) {
        Engine fresh;
        GameObject& g = *fresh.createObject("Counter");
        float last = -1;
        Tween::value(g, 0, 4, c.seconds).setEase(Ease::linear).setLoop(c.mode, c.plays).setOnUpdate([&](float v) { last = v; });
        fresh.frame(kDt);
        EXPECT_NEAR(last, c.value, 1e-4f) << loopModeName(c.mode) << " x" << c.plays;
    }
}

TEST_F(TweenTiming, TimeScaleZeroHoldsScaledTweensAndNotRealTimeOnes) {
    GameObject& scaled = object("Scaled");
    GameObject& real = object("Real");
    GameObject& delayed = object("Delayed");
    Tween::moveX(scaled, 1, 1.0f).setEase(Ease::linear);
    Tween::moveX(real, 1, 1.0f).setEase(Ease::linear).setRealTime();
    Tween::moveX(delayed, 1, 0.5f).setEase(Ease::linear).setDelay(0.25f);
    frames(4);  // 0.25 s
    EXPECT_EQ(scaled.transform().position().x, 0.25f);
    EXPECT_EQ(real.transform().position().x, 0.25f);
    EXPECT_EQ(delayed.transform().position().x, 0.0f) << "its delay just ran out";

    Time::setTimeScale(0);
    frames(8);  // 0.5 s of real time, none of game time
    EXPECT_EQ(scaled.transform().position().x, 0.25f);
    EXPECT_EQ(delayed.transform().position().x, 0.0f);
    EXPECT_EQ(real.transform().position().x, 0.75f);

    Time::setTimeScale(1);
    frames(4);
    EXPECT_EQ(scaled.transform().position().x, 0.5f);
    EXPECT_EQ(delayed.transform().position().x, 0.5f);
    EXPECT_EQ(real.transform().position().x, 1.0f);
    EXPECT_FALSE(Tween::isTweening(&real));
}

TEST_F(TweenTiming, DelayedTweenReadsItsStartWhenItStarts) {
    GameObject& g = object();
    Tween::moveY(g, 10, 0.25f).setEase(Ease::linear).setDelay(0.125f);
    EXPECT_TRUE(Tween::isTweening(&g)) << "a waiting tween counts as running";
    frames(1);
    g.transform().setPosition(Vec3(0, 6, 0));  // moved while the tween waits
    frames(3);
    EXPECT_EQ(g.transform().position().y, 8.0f) << "halfway from 6, not from 0";
}

TEST_F(TweenTiming, RotationsEndExactlyOnTheirTarget) {
    GameObject& cam = object("Camera");
    cam.transform().setRotation(eulerDegrees(10, 20, 0));
    const Quat target = eulerDegrees(0, 135, 0);
    Tween::rotate(cam, Vec3(0, 135, 0), 1.0f);  // default curve, easeOutExpo
    frames(4);
    const float partWay = degreesBetween(target, cam.transform().rotation());
    EXPECT_GT(partWay, 1.0f);
    EXPECT_LT(partWay, 120.0f);
    frames(12);
    const Quat q = cam.transform().rotation();
    EXPECT_EQ(q.w, target.w);
    EXPECT_EQ(q.x, target.x);
    EXPECT_EQ(q.y, target.y);
    EXPECT_EQ(q.z, target.z);

    // A turn about an axis goes past 180 degrees where a target rotation
    // would take the short way.
    GameObject& spinner = object("Spinner");
    Tween::rotateAround(spinner, Vec3(0, 0, 1), 450, 1.0f).setEase(Ease::linear);
    auto degreesFrom = [&](float zDegrees) {
        return degreesBetween(glm::angleAxis(glm::radians(zDegrees), Vec3(0, 0, 1)), spinner.transform().localRotation());
    };
    frames(8);
    EXPECT_NEAR(degreesFrom(225), 0.0f, 0.05f);
    frames(8);
    EXPECT_NEAR(degreesFrom(90), 0.0f, 0.05f);
}

TEST_F(TweenTiming, NewerMoveWinsWhenMovesOverlap) {
    // A camera sent to a second point while still travelling to the first
    // ends at the second.
    GameObject& cam = object("Camera");
    const Vec3 first(10, 2, 0), second(-4, 3, 7);
    Tween::move(cam, first, 1.0f).setEase(Ease::linear);
    frames(8);
    Tween::move(cam, second, 1.0f).setEase(Ease::linear);
    frames(8);  // the first one ends in this frame...
    EXPECT_NE(cam.transform().position(), first) << "...without having the last word";
    frames(8);
    EXPECT_EQ(cam.transform().position(), second);
    EXPECT_FALSE(Tween::isTweening(&cam));
}

TEST_F(TweenTiming, BadTimingIsReportedAndRepaired) {
    LogCapture log;
    GameObject& g = object("G");
    float last = -1;
    int completions = 0;
    Tween::value(g, 0, 5, -1.0f).setOnUpdate([&](float v) { last = v; }).setOnComplete([&] { ++completions; });
    Tween::value(g, 0, 6, 0.0f).setLoop(LoopMode::loop).setOnUpdate([&](float v) { last = v; });
    Tween::value(g, 0, 7, 0.5f).setDelay(std::nanf("")).setLoop(LoopMode::pingPong, 0);
    EXPECT_EQ(log.errorCount(), 4);
    EXPECT_TRUE(log.contains("duration -1"));
    EXPECT_TRUE(log.contains("a looping tween needs a duration above 0"));
    EXPECT_TRUE(log.contains("delay NaN"));
    EXPECT_TRUE(log.contains("loop plays 0"));
    frames(1);
    EXPECT_EQ(last, 6.0f) << "zero-length tweens finish at once on their end value";
    EXPECT_EQ(completions, 1);
}

}  // namespace
