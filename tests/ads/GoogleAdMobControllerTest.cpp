// The game's ad controller against the simulated service: its status lines
// letter for letter, the reload after a close, one banner across scene
// starts, and handlers that stay off scene objects on the service's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AdsFixture.h"
#include "ads/GoogleAdMobController.h"
#include "platform/ads/AdFrameSystem.h"
#include "platform/core/Engine.h"

using namespace platform;
using game::GoogleAdMobController;

namespace adstest {

// A page that asks for a banner before its first frame, as every menu page does.
class BannerPage : public Component {
    TRUCK_COMPONENT(BannerPage)
public:
    // Goes through the static instance, so a controller must exist before the page's first frame;
    // ControllerTest::SetUp sees to that.
    void Start() override { GoogleAdMobController::instance->RequestBannerAd(); }
};
TRUCK_REGISTER(BannerPage) {}

}  // namespace adstest

namespace {

using adstest::BannerPage;

// Gives each test a controller that has already run its first frame and finished initializing,
// with an empty log. Tests then call the controller on the main thread and use settle() to wait
// for the callbacks before they read the log or the held ads.
class ControllerTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        GameObject* holder = engine.createObject("AdMob");
        // Keeps the controller alive through unloadScene(), which the two-scene test depends on.
        engine.DontDestroyOnLoad(holder);
        controller = holder->AddComponent<GoogleAdMobController>();
        engine.frame(1 / 60.f);  // Start: initialize
        settle();
        // Removes the initialization line, so tests can compare the whole log with just the lines
        // they cause.
        log.clear();
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(1 / 60.f);
    }
    GoogleAdMobController& c() { return *controller; }

    Engine engine;
    // Owned by the engine. Once its object is destroyed, c() must not be used again.
    GoogleAdMobController* controller = nullptr;
};

// The second frame and settle are there to show that initialization is not repeated and that no ad
// load follows it.
TEST_F(ControllerTest, StartConfiguresAndInitializesOnceWithoutLoadingAnAd) {
    Engine fresh;  // a controller of its own, watched from its first frame
    // The fixture's own controller has already initialized the service. The reset drops that call,
    // so the count of 1 below belongs to the fresh controller.
    ads().reset();
    log.clear();
    fresh.createObject("AdMob")->AddComponent<GoogleAdMobController>();
    fresh.frame(1 / 60.f);
    settle();
    fresh.frame(1 / 60.f);
    settle();
    EXPECT_EQ(lines(), std::vector<std::string>{"Initialization complete."});
    EXPECT_EQ(ads().initializeCalls(), 1);
    EXPECT_TRUE(ads().requests().empty());
    EXPECT_TRUE(ads().appPauseOnFullScreenAd());
    // Compared as a whole: the under-age tag is the one value that differs from a default
    // RequestConfiguration, so changing another setting in the controller also fails here.
    RequestConfiguration want;
    want.tagForUnderAgeOfConsent = true;
    EXPECT_EQ(ads().requestConfiguration(), want);
}

TEST_F(ControllerTest, ShowWithoutALoadedAdSaysNotReadyAndNothingElse) {
    struct Case {
        void (GoogleAdMobController::*show)();
        const char* line;
    };
    for (const Case& k : {Case{&GoogleAdMobController::ShowInterstitialAd, "Interstitial ad is not ready yet."},
                          Case{&GoogleAdMobController::ShowRewardedAd, "Rewarded ad is not ready yet."}}) {
        SCOPED_TRACE(k.line);
        log.clear();
        (c().*k.show)();
        settle();
        EXPECT_EQ(lines(), std::vector<std::string>{k.line});
        EXPECT_FALSE(ads().fullScreenShowing());
    }
}

TEST_F(ControllerTest, EveryRequestUsesTheConfiguredUnitAndExactlyOneKeyword) {
    ASSERT_FALSE(c().settings().requestKeyword.empty()) << "data/config/ads.json has no request keyword";
    c().RequestBannerAd();
    c().RequestAndLoadInterstitialAd();
    c().RequestAndLoadRewardedAd();
    settle();
    // Requests are recorded in call order, so index 0 is the banner, 1 the interstitial and 2 the
    // rewarded ad, matching the units array below.
    auto req = ads().requests();
    ASSERT_EQ(req.size(), 3u);
    const std::string units[] = {c().settings().bannerUnitId, c().settings().interstitialUnitId, c().settings().rewardedUnitId};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(units[i].empty());
        EXPECT_EQ(req[i].unitId, units[i]);
        EXPECT_EQ(req[i].request.keywords, std::vector<std::string>{c().settings().requestKeyword});
        EXPECT_TRUE(req[i].request.extras.empty());
    }
    EXPECT_EQ(req[0].size, AdSize::banner());
    EXPECT_EQ(req[0].position, AdPosition::TopRight);
    // The three request lines come first because they are written as the calls are made, while the
    // results arrive after the load delay. The banner records its impression and paid event as
    // soon as it loads; the full-screen ads do so only when shown. The comparison is exact, so the
    // paid line must end at the value, with no closing parenthesis.
    EXPECT_EQ(lines(), (std::vector<std::string>{
        "Requesting Banner ad.", "Requesting Interstitial ad.", "Requesting Rewarded ad.",
        "Banner ad loaded.", "Banner ad recorded an impression.",
        "Banner ad received a paid event. (currency: USD, value: 1500",
        "Interstitial ad loaded.", "Rewarded ad loaded."}));
}

// Nothing here asks for the second load: the request line after the closed line comes from the
// controller's own reaction to the close.
TEST_F(ControllerTest, ClosingAFullScreenAdStartsTheNextLoadAtOnce) {
    struct Case {
        const char* name;
        void (GoogleAdMobController::*load)();
        void (GoogleAdMobController::*show)();
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"Interstitial", &GoogleAdMobController::RequestAndLoadInterstitialAd, &GoogleAdMobController::ShowInterstitialAd,
         {"Interstitial ad opening.", "Interstitial ad recorded an impression.",
          "Interstitial ad received a paid event. (currency: USD, value: 1500",
          "Interstitial ad closed.", "Requesting Interstitial ad.", "Interstitial ad loaded."}},
        {"Rewarded", &GoogleAdMobController::RequestAndLoadRewardedAd, &GoogleAdMobController::ShowRewardedAd,
         {"Rewarded ad opening.", "Rewarded ad recorded an impression.",
          "Rewarded ad received a paid event. (currency: USD, value: 1500",
          "Rewarded ad granted a reward: 10", "Rewarded ad closed.", "Requesting Rewarded ad.", "Rewarded ad loaded."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        (c().*k.load)();
        settle();
        // The two getters return different ad types, so both are cast to the shared base. Holding
        // this pointer also keeps the first ad alive, so the replacement cannot turn up at the
        // same address and compare equal.
        const auto first = k.load == &GoogleAdMobController::RequestAndLoadInterstitialAd
                               ? std::static_pointer_cast<FullScreenAd>(c().heldInterstitial())
                               : std::static_pointer_cast<FullScreenAd>(c().heldRewarded());
        ASSERT_TRUE(first);
        // Drops the lines of the first load, so the expected list starts at the opening line.
        log.clear();
        (c().*k.show)();
        settle();
        // Watching to the end comes before closing: the expected rewarded lines have the reward
        // ahead of the close.
        ASSERT_TRUE(ads().watchToEnd());
        ASSERT_TRUE(ads().closeTop());
        settle();
        EXPECT_EQ(lines(), k.want);
        const auto next = k.load == &GoogleAdMobController::RequestAndLoadInterstitialAd
                              ? std::static_pointer_cast<FullScreenAd>(c().heldInterstitial())
                              : std::static_pointer_cast<FullScreenAd>(c().heldRewarded());
        ASSERT_TRUE(next);
        EXPECT_NE(next, first) << "the closed ad was replaced by the new load";
        EXPECT_TRUE(next->canShowAd());
    }
}

TEST_F(ControllerTest, FailedLoadsWriteTheirLineAndKeepWhatWasHeld) {
    struct Case {
        const char* name;
        bool empty;
        void (GoogleAdMobController::*load)();
        const char* line;
    };
    // A load can fail in two ways: with an error, whose message ends the line, or with neither an
    // ad nor an error, which gives the shorter line.
    const Case cases[] = {
        {"banner, no fill", false, &GoogleAdMobController::RequestBannerAd, "Banner ad failed to load with error: No fill."},
        {"interstitial, no fill", false, &GoogleAdMobController::RequestAndLoadInterstitialAd,
         "Interstitial ad failed to load with error: No fill."},
        {"rewarded, no fill", false, &GoogleAdMobController::RequestAndLoadRewardedAd,
         "Rewarded ad failed to load with error: No fill."},
        {"interstitial, nothing", true, &GoogleAdMobController::RequestAndLoadInterstitialAd, "Interstitial ad failed to load."},
        {"rewarded, nothing", true, &GoogleAdMobController::RequestAndLoadRewardedAd, "Rewarded ad failed to load."},
    };
    // Loaded while everything still fills, so there is a held ad that the failing rewarded loads
    // could wrongly replace.
    c().RequestAndLoadRewardedAd();
    settle();
    const auto heldRewarded = c().heldRewarded();
    ASSERT_TRUE(heldRewarded);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AdServiceConfig cfg = adstest::fastConfig();
        // An empty result needs the fill to succeed, so the rate is 1 for those cases and 0 for
        // the no-fill ones.
        cfg.fillRate = k.empty ? 1 : 0;
        cfg.emptyResults = k.empty;
        ads().configure(cfg);
        log.clear();
        (c().*k.load)();
        settle();
        // The first line is the request and the second the failure. The size is asserted because
        // the next check reads index 1.
        ASSERT_EQ(lines().size(), 2u);
        EXPECT_EQ(lines()[1], k.line);
        EXPECT_EQ(c().heldRewarded(), heldRewarded) << "a failed load leaves the held rewarded ad in place";
    }
    settle();
    // One rewarded load before the loop plus five failing cases makes six; a retry would raise the
    // count.
    EXPECT_EQ(ads().requests().size(), 6u) << "no retries";
}

TEST_F(ControllerTest, DestroyedOrUsedAdsAreNotShown) {
    c().RequestAndLoadInterstitialAd();
    c().RequestAndLoadRewardedAd();
    settle();
    ASSERT_TRUE(c().heldInterstitial());

    // The controller still holds the handle after this, so the not-ready answer below has to come
    // from the ad's state and not from an empty field.
    c().DestroyInterstitialAd();
    log.clear();
    c().ShowInterstitialAd();
    settle();
    EXPECT_EQ(lines(), std::vector<std::string>{"Interstitial ad is not ready yet."});
    EXPECT_TRUE(c().heldInterstitial()) << "destroy leaves the field holding the handle";

    // The rewarded ad is shown without asking; once used (and the reload
    // failed), the service's answer is the failed-to-show line.
    c().ShowRewardedAd();
    settle();
    // Must come before the close, because closing starts a reload at once. With no fill that
    // reload fails, and the used ad stays in the field for the second show.
    configure([](AdServiceConfig& cfg) { cfg.fillRate = 0; });
    ads().closeTop();
    settle();
    log.clear();
    c().ShowRewardedAd();
    settle();
    EXPECT_EQ(lines(), std::vector<std::string>{"Rewarded ad failed to show with error: The ad has already been shown."});
    EXPECT_FALSE(ads().fullScreenShowing());
}

// The controller outlives both scenes while each page is new, so two requests are made. The second
// must replace the first banner instead of adding to it.
TEST_F(ControllerTest, TwoSceneStartsLeaveOneBanner) {
    for (const char* scene : {"0_MenuScene", "0_LevelSelection"}) {
        engine.unloadScene();
        engine.setSceneName(scene);
        engine.createObject("Page")->AddComponent<BannerPage>();
        // This frame runs the page's Start, which makes the request.
        frames();
        settle();
    }
    EXPECT_EQ(ads().liveBannerCount(), 1u);
    EXPECT_EQ(ads().screen(1920, 1080).banners.size(), 1u);
    EXPECT_EQ(log.count("Requesting Banner ad."), 2);
    // Matching serials show that the banner left on screen is the one the controller holds, not a
    // leftover from the first scene.
    EXPECT_EQ(ads().screen(1920, 1080).banners[0].serial, c().heldBanner()->serial());
}

TEST_F(ControllerTest, BannerPaidEventLineMatchesLetterForLetter) {
    // The precision is set too, but only the currency and value appear in the line.
    configure([](AdServiceConfig& cfg) { cfg.paid = {AdValue::Precision::Precise, "USD", 1500}; });
    c().RequestBannerAd();
    settle();
    EXPECT_TRUE(log.containsLine("Banner ad received a paid event. (currency: USD, value: 1500"));
}

TEST_F(ControllerTest, BannerClickAndInspectorLines) {
    c().RequestBannerAd();
    settle();
    log.clear();
    ASSERT_TRUE(ads().clickBanner());
    settle();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Banner ad recorded a click.", "Banner ad opening.", "Banner ad closed."}));

    configure([](AdServiceConfig& cfg) { cfg.inspectorError = "Inspector unavailable."; });
    log.clear();
    c().OpenAdInspector();
    settle();
    EXPECT_EQ(lines(), (std::vector<std::string>{
        "Opening Ad inspector.",
        "Ad inspector failed to open with error: { Code: 0, Domain: platform.simulated-ads, Message: Inspector unavailable. }"}));
    // A configuration stays in force until the next one, so the inspector error has to be taken
    // out before the success case.
    ads().configure(adstest::fastConfig());
    log.clear();
    c().OpenAdInspector();
    settle();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Opening Ad inspector.", "Ad inspector opened successfully."}));
}

TEST_F(ControllerTest, ADestroyedControllerGetsNoLateCallbacks) {
    // Much longer than the usual 2 ms, so both loads are still pending when the controller is
    // destroyed.
    configure([](AdServiceConfig& cfg) { cfg.loadDelaySeconds = 0.05; });
    c().RequestAndLoadInterstitialAd();
    c().RequestBannerAd();
    engine.Destroy(&c().gameObject());
    // Lets the engine finish the destruction. From here on only the static instance may be looked
    // at, not c().
    frames();
    EXPECT_FALSE(GoogleAdMobController::instance);
    settle();
    EXPECT_EQ(log.count("loaded"), 0);
    EXPECT_EQ(ads().liveBannerCount(), 1u) << "the banner stays on screen without its controller";
}

// Callbacks arrive on the service's thread while the main thread keeps
// changing the scene; the handlers log, store handles and start loads, and
// never reach a scene object. Under ThreadSanitizer (the tsan preset) a
// handler that did is a reported race: between the ad calls the main thread
// churns objects for a while without taking any lock the service's thread
// takes, so the two are not ordered by a lock and a shared touch shows.
// Everywhere, the callback threads and the main-thread checks are counted.
TEST_F(ControllerTest, HandlersRunOffTheMainThreadAndTouchNoSceneObject) {
    // With no waiting time on either kind of ad, the loop below can open and close several of them
    // before its deadline.
    configure([](AdServiceConfig& cfg) {
        cfg.interstitialCloseAfterSeconds = 0;
        cfg.rewardedSeconds = 0;
    });
    // SetUp has already caused callbacks, so deliveries are judged by how much the count grows.
    const auto before = ads().callbackStats();
    c().RequestBannerAd();
    c().RequestAndLoadInterstitialAd();
    c().RequestAndLoadRewardedAd();
    std::vector<GameObject*> churn;
    auto churnFor = [&](std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            churn.push_back(engine.createObject("Churn"));
            for (auto* g : churn) g->SetActive(!g->activeSelf());
            // The 31st object triggers the clean-up. The list is emptied along with it, since
            // destroyed objects must not be toggled on the next pass.
            if (churn.size() > 30) {
                for (auto* g : churn) engine.Destroy(g);
                churn.clear();
            }
        }
    };
    // Bounds the loop if ads stop closing; the count check after it then reports the shortfall.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int shows = 0;
    while (log.count("ad closed.") < 4 && std::chrono::steady_clock::now() < until) {
        churnFor(std::chrono::milliseconds(15));
        frames();
        // Each pass either shows an ad or finishes the one on screen. The counter goes up even
        // when the ad was not ready, so the kinds keep alternating: interstitial on 0, rewarded on
        // 1, interstitial on 2.
        if (!ads().fullScreenShowing()) {
            if (shows++ % 2 == 0) c().ShowInterstitialAd();
            else c().ShowRewardedAd();
        } else {
            ads().watchToEnd();
            ads().closeTop();
        }
    }
    // Keeps the scene changing while callbacks from the last close and its reload may still
    // arrive.
    churnFor(std::chrono::milliseconds(15));
    settle();
    const auto after = ads().callbackStats();
    // Without new deliveries, the zero main-thread count below would prove nothing.
    EXPECT_GT(after.delivered, before.delivered);
    EXPECT_EQ(after.onMainThread, 0);
    EXPECT_GE(log.count("ad closed."), 4);
    EXPECT_EQ(MainThread::violations(), 0);
}

}  // namespace
