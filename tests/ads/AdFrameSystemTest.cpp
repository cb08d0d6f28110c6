// The ads' part of the frame: work a service callback hands over runs on
// the main thread, inside the next frame, behind the engine's error
// boundary; the main-thread check catches code that skips it; the
// countdown runs on real time; presses reach the ad they land on.
#include <gtest/gtest.h>

#include <thread>

#include "AdsFixture.h"
#include "platform/ads/AdFrameSystem.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

class NextFrameTest : public adstest::AdsTest {};
class AdFrameSystemTest : public adstest::AdsTest {};

TEST_F(NextFrameTest, WorkHandedOverFromACallbackRunsOnTheMainThreadNextFrame) {
    Engine engine;
    engine.system<AdFrameSystem>();
    GameObject* page = engine.createObject("RewardPage");
    page->SetActive(false);

    std::thread::id ranOn;
    int64_t ranInFrame = -1;
    InterstitialAd::load("unit", {}, [&](std::shared_ptr<InterstitialAd>, std::optional<AdError>) {
        // A handler that must touch a scene object hands it to the frame loop.
        AdService::instance().runOnNextFrame([&, page] {
            ranOn = std::this_thread::get_id();
            ranInFrame = Time::frameCount();
            page->SetActive(true);
        });
    });
    settle();
    EXPECT_FALSE(page->activeSelf()) << "nothing runs before the frame loop takes it";
    EXPECT_EQ(ads().nextFrameTaskCount(), 1u);
    engine.frame(1 / 60.f);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(ranInFrame, Time::frameCount());
    EXPECT_EQ(ads().nextFrameTaskCount(), 0u);
}

TEST_F(NextFrameTest, CallsQueuedWhileTheQueueRunsWaitAFrameAndFaultsStayInTheirCall) {
    Engine engine;
    engine.system<AdFrameSystem>();
    std::vector<std::string> order;
    ads().runOnNextFrame([&] {
        order.push_back("first");
        AdService::instance().runOnNextFrame([&] { order.push_back("queued by first"); });
        throw MissingReference("RewardPage");
    });
    ads().runOnNextFrame([&] { order.push_back("second"); });
    engine.frame(1 / 60.f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("MissingReference in a next-frame call of the ad service: RewardPage"));
    engine.frame(1 / 60.f);
    EXPECT_EQ(order.back(), "queued by first");
}

TEST_F(NextFrameTest, MainThreadCheckReportsAScenePathRunOnTheCallbackThread) {
    // The check the frame system and the game's ad components make: run
    // from a service callback, it reports instead of passing silently.
    bool passed = true;
    ads().initialize([&passed](InitializationStatus) { passed = MainThread::check("a page's SetActive"); });
    settle();
    EXPECT_FALSE(passed);
    EXPECT_EQ(MainThread::violations(), 1);
    EXPECT_TRUE(log.contains("a page's SetActive ran off the main thread; hand it to the frame loop"));
    MainThread::resetViolations();  // expected here
    EXPECT_TRUE(MainThread::check("frame loop"));
}

TEST_F(AdFrameSystemTest, FullScreenCountdownRunsOnRealTimeWhileTheGameIsPaused) {
    Engine engine;  // the ad service is the engine's: configure its own
    configure([](AdServiceConfig& c) { c.rewardedSeconds = 1; });
    engine.system<AdFrameSystem>();
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::load("unit", {}, [&ad](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    settle();
    ASSERT_TRUE(ad);
    std::atomic<bool> rewarded{false};
    ad->show([&rewarded](AdReward) { rewarded = true; });
    Time::setTimeScale(0);
    for (int i = 0; i < 59; ++i) engine.frame(1 / 60.f);
    settle();
    EXPECT_FALSE(rewarded.load());
    engine.frame(1 / 60.f);
    engine.frame(1 / 60.f);
    settle();
    EXPECT_TRUE(rewarded.load());
    Time::setTimeScale(1);
}

TEST_F(AdFrameSystemTest, APressOnTheCloseButtonClosesTheAdAndIsKeptFromTheGame) {
    Engine engine;  // the ad service is the engine's: configure its own
    configure([](AdServiceConfig& c) { c.interstitialCloseAfterSeconds = 0; });
    engine.system<AdFrameSystem>();
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::load("unit", {}, [&ad](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
    settle();
    ASSERT_TRUE(ad);
    ad->show();
    // No render system: the ads lay out for 1920 x 1080.
    const Rect close = ads().screen(1920, 1080).fullScreen->closeButton;
    PointerState press;
    // The pointer counts from the top-left corner, y down.
    press.position = {close.x + close.w / 2, 1080 - (close.y + close.h / 2)};
    press.down = press.held = true;
    std::optional<PointerState> next;
    AdFrameSystem::setPointerSource([&next] { return next; });

    engine.frame(1 / 60.f);
    EXPECT_FALSE(AdFrameSystem::pressTaken()) << "no press this frame";
    next = press;
    engine.frame(1 / 60.f);
    EXPECT_TRUE(AdFrameSystem::pressTaken());
    EXPECT_FALSE(ads().fullScreenShowing());
    next.reset();
    engine.frame(1 / 60.f);
    EXPECT_FALSE(AdFrameSystem::pressTaken());
    AdFrameSystem::setPointerSource(nullptr);
}

}  // namespace
