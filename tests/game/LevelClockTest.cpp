// The level clock: idle until the first engine start, the " MM:SS" label,
// held by a time scale of 0, the time-up freeze with the continue offer,
// and the 60 seconds a continue gives.
#include "PlayScene.h"

namespace gametest {
namespace {

TEST(LevelClockText, MinutesAndSecondsOfTheTimeLeft) {
    struct Case {
        float left;
        const char* text;
    };
    for (const Case& c : {Case{125.7f, " 02:05"}, Case{59.6f, " 00:59"}, Case{0.4f, " 00:00"},
                          Case{60.0f, " 01:00"}, Case{6000.5f, " 100:00"}}) {
        EXPECT_EQ(LevelManager::timerText(c.left), c.text) << c.left;
    }
}

TEST_F(PlayScene, TheClockStandsStillUntilTheEngineFirstStarts) {
    open({.allowance = 125.7f});
    seconds(5);
    EXPECT_EQ(timer(), "TIME") << "the label keeps its scene text";
    EXPECT_FLOAT_EQ(level().levelTime, 125.7f);

    vehicle().StartEngine();
    frames(1);
    EXPECT_TRUE(level().startTimer);
    EXPECT_EQ(timer(), " 02:05");
    EXPECT_NEAR(level().levelTime, 125.7f - 1.0f / 60, 1e-4);
}

TEST_F(PlayScene, ATimeScaleOfZeroHoldsTheClock) {
    open({.allowance = 100});
    vehicle().StartEngine();
    seconds(2);
    const float left = level().levelTime;
    const std::string label = timer();
    Time::setTimeScale(0);
    seconds(3);
    EXPECT_EQ(level().levelTime, left);
    EXPECT_EQ(timer(), label);
    Time::setTimeScale(1);
    seconds(1);
    EXPECT_NEAR(level().levelTime, left - 1, 0.02f);
}

TEST_F(PlayScene, TimeUpHoldsTheTruckAndOffersAContinueThatGivesSixtySeconds) {
    open({.allowance = 1.5f});
    vehicle().StartEngine();
    seconds(1.4f);
    EXPECT_FALSE(active("/Canvas/ContinueOffer"));
    const std::string last = timer();
    seconds(0.2f);
    EXPECT_TRUE(active("/Canvas/ContinueOffer"));
    EXPECT_TRUE(body().kinematic());
    EXPECT_EQ(timer(), last) << "the label keeps the last text written";
    EXPECT_EQ(last, " 00:00");

    // The offer is held every frame: closing it or releasing the truck by
    // other means does not last while the time stays used up.
    obj("/Canvas/ContinueOffer")->SetActive(false);
    body().setKinematic(false);
    seconds(3);
    EXPECT_TRUE(active("/Canvas/ContinueOffer"));
    EXPECT_TRUE(body().kinematic());
    EXPECT_LT(level().levelTime, -2.5f) << "the time runs on below zero";

    gm->WatchVideoToContinueSuccessEvent();
    EXPECT_FALSE(active("/Canvas/ContinueOffer"));
    EXPECT_FALSE(body().kinematic());
    EXPECT_EQ(level().levelTime, 60);
    frames(1);
    EXPECT_EQ(timer(), " 00:59") << "the countdown starts again at once";
    seconds(2);
    EXPECT_FALSE(active("/Canvas/ContinueOffer"));
    EXPECT_FALSE(body().kinematic());
}

}  // namespace
}  // namespace gametest
