// The simulated ad service on its own: load outcomes, can-show answers,
// what a shown ad reports and when, the banner on screen, the press
// targets, start-up and the inspector.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "AdsFixture.h"
#include "platform/core/Json.h"

using namespace platform;

namespace {

// Events as they arrive, with the thread they arrived on.
struct Journal {
    // Events arrive on the service's thread while the test may be reading, so add and get both
    // lock.
    std::mutex mutex;
    std::vector<std::string> events;
    // Runs parallel to events, one entry for each. It has no locked getter, so read it only after
    // settle.
    std::vector<std::thread::id> threads;
    void add(const std::string& e) {
        std::lock_guard lock(mutex);
        events.push_back(e);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> get() {
        std::lock_guard lock(mutex);
        return events;
    }
};

// The handlers keep a reference to j, so the journal must outlive every event the ad can still
// raise. The tests call settle before their journal goes out of scope.
void record(FullScreenAd& ad, Journal& j) {
    ad.onAdFullScreenContentOpened += [&j] { j.add("opened"); };
    ad.onAdImpressionRecorded += [&j] { j.add("impression"); };
    ad.onAdPaid += [&j](AdValue v) { j.add("paid " + v.currencyCode + " " + std::to_string(v.value)); };
    ad.onAdClicked += [&j] { j.add("clicked"); };
    ad.onAdFullScreenContentClosed += [&j] { j.add("closed"); };
    ad.onAdFullScreenContentFailed += [&j](AdError e) { j.add("failed: " + e.getMessage()); };
}

// Makes a plain call out of a load that answers by callback. A load that brings no ad returns
// null, which the callers catch with ASSERT_TRUE.
template <class Ad>
std::shared_ptr<Ad> loadNow(const std::string& unit = "unit") {
    std::shared_ptr<Ad> out;
    Ad::load(unit, AdRequest{{"kw"}, {}}, [&out](std::shared_ptr<Ad> ad, std::optional<AdError>) { out = ad; });
    // The callback writes to the local out, so it has to be finished before this function returns.
    EXPECT_TRUE(AdService::instance().settle(5));
    return out;
}

class AdServiceTest : public adstest::AdsTest {};

// Four cases in two formats make eight loads. The third case shows that a missing error does not
// mean there is an ad: both can be absent, so a caller has to test the ad itself.
TEST_F(AdServiceTest, LoadOutcomesFollowFillRateErrorsAndEmptyResults) {
    struct Case {
        const char* name;
        double fill;
        bool empty;
        const char* unit;
        bool wantAd;
        const char* wantError;  // nullptr: none
    };
    const Case cases[] = {
        {"fills", 1, false, "unit", true, nullptr},
        {"no fill", 0, false, "unit", false, "No fill."},
        {"neither ad nor error", 1, true, "unit", false, nullptr},
        {"empty unit id", 1, false, "", false, "Invalid request: the ad unit identifier is empty."},
    };
    for (const Case& c : cases) {
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            SCOPED_TRACE(std::string(c.name) + ", " + adFormatName(format));
            // A fresh config for each load, so that no setting of one case carries over into the
            // next.
            AdServiceConfig cfg = adstest::fastConfig();
            cfg.fillRate = c.fill;
            cfg.emptyResults = c.empty;
            ads().configure(cfg);
            bool gotAd = false, called = false;
            std::optional<AdError> error;
            std::thread::id where;
            auto done = [&](bool ad, std::optional<AdError> e) {
                called = true;
                gotAd = ad;
                error = e;
                where = std::this_thread::get_id();
            };
            if (format == AdFormat::Interstitial) {
                InterstitialAd::load(c.unit, {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError> e) { done(a != nullptr, e); });
            } else {
                RewardedAd::load(c.unit, {}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError> e) { done(a != nullptr, e); });
            }
            settle();
            // Tells an answer with neither ad nor error from no answer at all; in the third case
            // gotAd and error look the same for both.
            ASSERT_TRUE(called);
            EXPECT_NE(where, std::this_thread::get_id()) << "load callbacks arrive off the calling thread";
            EXPECT_EQ(gotAd, c.wantAd);
            ASSERT_EQ(error.has_value(), c.wantError != nullptr);
            if (error) {
                EXPECT_EQ(error->getMessage(), c.wantError);
            }
        }
    }
}

TEST_F(AdServiceTest, FillRateIsAShareOfLoadsAndRepeatsWithTheSeed) {
    auto run = [this] {
        AdServiceConfig cfg = adstest::fastConfig();
        cfg.fillRate = 0.3;
        cfg.loadDelaySeconds = 0;
        // Configuring again is what the comparison at the end relies on to start the fills over
        // from the seed.
        ads().configure(cfg);
        std::string pattern;
        std::mutex m;
        for (int i = 0; i < 200; ++i) {
            InterstitialAd::load("unit", {}, [&, i](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) {
                std::lock_guard lock(m);
                // Each callback writes at its own index, so the pattern follows the order of the
                // requests, whatever order the answers come in. The first answer gives the string
                // its length; later resizes change nothing.
                pattern.resize(200, '?');
                pattern[static_cast<size_t>(i)] = a ? '1' : '0';
            });
        }
        settle();
        return pattern;
    };
    const std::string first = run();
    const auto fills = std::count(first.begin(), first.end(), '1');
    // 200 loads at 0.3 give 60 fills on average, with a standard deviation of about 6.5, so both
    // limits lie more than four deviations away.
    EXPECT_GT(fills, 30);
    EXPECT_LT(fills, 90);
    EXPECT_EQ(run(), first) << "the same seed gives the same fills";
}

TEST_F(AdServiceTest, DestroyedShownAndStaleAdsCannotBeShown) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below can capture nothing and reach the service
        // through its instance.
        void (*spoil)(InterstitialAd&);
        const char* failure;
    };
    const Case cases[] = {
        {"destroyed", [](InterstitialAd& a) { a.destroy(); }, "The ad has been destroyed."},
        {"already shown", [](InterstitialAd& a) {
             // The ad is closed as well as shown, or fullScreenShowing would still be true at the
             // end of the case.
             a.show();
             AdService::instance().watchToEnd();
             AdService::instance().closeTop();
         }, "The ad has already been shown."},
        {"from before a reset", [](InterstitialAd&) { AdService::instance().reset(); }, "The ad has been destroyed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ad = loadNow<InterstitialAd>();
        ASSERT_TRUE(ad);
        // Checked first, so that the refusal further down can be put down to spoil.
        EXPECT_TRUE(ad->canShowAd());
        c.spoil(*ad);
        settle();
        EXPECT_FALSE(ad->canShowAd());
        Journal j;
        // Attached only after spoil has run and settled, so the journal holds the failed show
        // alone and not the events of an earlier, successful one.
        record(*ad, j);
        ad->show();
        settle();
        EXPECT_EQ(j.get(), std::vector<std::string>{std::string("failed: ") + c.failure});
        EXPECT_FALSE(ads().fullScreenShowing());
    }
}

TEST_F(AdServiceTest, RewardedAdGrantsItsRewardOnlyWhenWatchedToTheEnd) {
    configure([](AdServiceConfig& c) {
        c.rewardedSeconds = 2;
        c.reward = {"coins", 25};
    });
    for (bool toTheEnd : {true, false}) {
        SCOPED_TRACE(toTheEnd ? "watched" : "closed early");
        auto ad = loadNow<RewardedAd>();
        ASSERT_TRUE(ad);
        Journal j;
        record(*ad, j);
        ad->show([&j](AdReward r) { j.add("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount))); });
        ads().advance(1.0);
        EXPECT_TRUE(ads().screen(800, 600).fullScreen->closeShown) << "a rewarded ad can be closed at any time";
        // The ad lasts 2 seconds: this second step brings it to 1 + 1 = 2 and earns the reward,
        // while without it the ad is closed at 1.
        if (toTheEnd) ads().advance(1.0);
        ASSERT_TRUE(ads().closeTop());
        settle();
        // The order is part of the check: the reward comes after the payment and before the close,
        // and closing early leaves out that one entry and nothing else.
        std::vector<std::string> want{"opened", "impression", "paid USD 1500"};
        if (toTheEnd) want.push_back("reward coins 25");
        want.push_back("closed");
        EXPECT_EQ(j.get(), want);
        for (auto id : j.threads) EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST_F(AdServiceTest, InterstitialCloseButtonAppearsAfterItsDelay) {
    configure([](AdServiceConfig& c) { c.interstitialCloseAfterSeconds = 3; });
    auto ad = loadNow<InterstitialAd>();
    ASSERT_TRUE(ad);
    ad->show();
    ads().advance(1);
    auto s = ads().screen(1280, 720);
    ASSERT_TRUE(s.fullScreen);
    EXPECT_FALSE(s.fullScreen->closeShown);
    // The delay less the time shown: 3 - 1 = 2.
    EXPECT_DOUBLE_EQ(s.fullScreen->countdown(), 2);
    std::string why;
    // A refused close puts its reason in why and leaves the ad on screen, so the steps below can
    // go on with the same ad.
    EXPECT_FALSE(ads().closeTop(&why));
    EXPECT_NE(why.find("appears after 3.0 s"), std::string::npos) << why;
    // 1 + 2 = 3 meets the delay exactly, which is enough for the button to appear.
    ads().advance(2);
    EXPECT_TRUE(ads().screen(1280, 720).fullScreen->closeShown);
    EXPECT_TRUE(ads().closeTop());
    EXPECT_FALSE(ads().fullScreenShowing());
}

TEST_F(AdServiceTest, LoadedBannerSitsInItsCornerUntilDestroyed) {
    auto banner = BannerView::create("b", AdSize::banner(), AdPosition::TopRight);
    Journal j;
    banner->onBannerAdLoaded += [&j] { j.add("loaded"); };
    banner->onAdImpressionRecorded += [&j] { j.add("impression"); };
    banner->onAdPaid += [&j](AdValue v) { j.add("paid " + std::to_string(v.value)); };
    EXPECT_TRUE(ads().screen(1920, 1080).banners.empty()) << "nothing shows before the load completes";
    banner->loadAd({});
    settle();
    EXPECT_EQ(j.get(), (std::vector<std::string>{"loaded", "impression", "paid 1500"}));
    auto s = ads().screen(1920, 1080);
    ASSERT_EQ(s.banners.size(), 1u);
    // 1920 - 320 = 1600 and 1080 - 50 = 1030: y counts up from the bottom, so a banner at the top
    // has the high value.
    EXPECT_EQ(s.banners[0].rect, (Rect{1600, 1030, 320, 50}));
    // Hiding keeps the loaded ad, so show brings it back without another load; destroy also takes
    // the banner off the service's live count.
    banner->hide();
    EXPECT_TRUE(ads().screen(1920, 1080).banners.empty());
    banner->show();
    EXPECT_EQ(ads().screen(1920, 1080).banners.size(), 1u);
    banner->destroy();
    EXPECT_TRUE(ads().screen(1920, 1080).banners.empty());
    EXPECT_EQ(ads().liveBannerCount(), 0u);
}

TEST_F(AdServiceTest, DestroyingABannerWhileItLoadsDropsTheLoad) {
    // The delay keeps the load pending while destroy runs; without it the load might finish first,
    // and its event would be counted.
    configure([](AdServiceConfig& c) { c.loadDelaySeconds = 0.05; });
    auto banner = BannerView::create("b", AdSize::banner(), AdPosition::TopRight);
    int events = 0;
    banner->onBannerAdLoaded += [&events] { ++events; };
    banner->onBannerAdLoadFailed += [&events](AdError) { ++events; };
    banner->loadAd({});
    banner->destroy();
    settle();
    // Counts both outcomes: a dropped load reports neither success nor failure.
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(banner->loaded());
}

TEST_F(AdServiceTest, PressesGoToWhatIsDrawnOnTop) {
    // No delay, so the close button can be pressed right after show without advancing the clock.
    configure([](AdServiceConfig& c) { c.interstitialCloseAfterSeconds = 0; });
    auto banner = BannerView::create("b", AdSize::banner(), AdPosition::TopRight);
    Journal bj;
    banner->onAdClicked += [&bj] { bj.add("banner clicked"); };
    banner->loadAd({});
    settle();
    const int w = 1280, h = 720;
    const Rect bannerAt = ads().screen(w, h).banners.at(0).rect;
    EXPECT_FALSE(ads().press({10, 10}, w, h)) << "a press beside every ad belongs to the game";
    EXPECT_TRUE(ads().press({bannerAt.x + 5, bannerAt.y + 5}, w, h));

    auto ad = loadNow<InterstitialAd>();
    ASSERT_TRUE(ad);
    Journal j;
    record(*ad, j);
    ad->show();
    // The same point that was left to the game above. Now it lands on the ad and counts as a
    // click, hence "clicked" before "closed" in the journal.
    EXPECT_TRUE(ads().press({10, 10}, w, h)) << "a full-screen ad takes every press";
    const Rect close = ads().screen(w, h).fullScreen->closeButton;
    EXPECT_TRUE(ads().press({close.x + close.w / 2, close.y + close.h / 2}, w, h));
    settle();
    // Still the one click from before the full-screen ad opened: neither of the later presses went
    // through to the banner.
    EXPECT_EQ(bj.get(), std::vector<std::string>{"banner clicked"});
    EXPECT_EQ(j.get(), (std::vector<std::string>{"opened", "impression", "paid USD 1500", "clicked", "closed"}));
}

TEST_F(AdServiceTest, InitializeStartsOnceAndAnswersEveryCaller) {
    // Atomic because the answers are counted on the callback thread.
    std::atomic<int> answers{0};
    // Three calls with no wait between them, then one more after start-up is done; each gets an
    // answer of its own, so the count goes to 3 and then to 4.
    for (int i = 0; i < 3; ++i) ads().initialize([&answers](InitializationStatus) { ++answers; });
    settle();
    EXPECT_EQ(answers.load(), 3);
    EXPECT_TRUE(ads().initialized());
    ads().initialize([&answers](InitializationStatus) { ++answers; });
    settle();
    EXPECT_EQ(answers.load(), 4);
    EXPECT_TRUE(ads().requests().empty()) << "start-up requests no ad";
}

TEST_F(AdServiceTest, InspectorOpensOnlyOnceTheServiceIsReady) {
    std::optional<AdError> result;
    bool called = false;
    auto open = [&] {
        // Cleared for each try, so an answer to an earlier one cannot stand in for this one.
        called = false;
        ads().openAdInspector([&](std::optional<AdError> e) { called = true; result = e; });
        settle();
    };
    open();
    ASSERT_TRUE(called);
    ASSERT_TRUE(result);
    EXPECT_NE(result->toString().find("not initialized"), std::string::npos);
    EXPECT_FALSE(ads().screen(800, 600).inspector);

    ads().initialize(nullptr);
    settle();
    open();
    // The first try's error stays in result until a callback overwrites it, so this fails as well
    // if the second answer never comes.
    EXPECT_FALSE(result);
    EXPECT_TRUE(ads().screen(800, 600).inspector);
    EXPECT_TRUE(ads().closeTop());
    EXPECT_FALSE(ads().screen(800, 600).inspector);
}

TEST_F(AdServiceTest, ConfigFaultsAreReportedAndKeepTheDefaults) {
    struct Case {
        const char* json;
        const char* fault;  // part of the one expected error line
    };
    const Case cases[] = {
        {R"({"fillRate": 1.5})", "fillRate: expected a number from 0 to 1"},
        {R"({"fillRate": "all"})", "fillRate: expected a number from 0 to 1"},
        {R"({"loadDelaySeconds": -1})", "loadDelaySeconds: expected a number from 0"},
        {R"({"paidValue": 1.5})", "paidValue: expected a whole number"},
        {R"({"noFillError": {"message": 3}})", "noFillError.message: expected a string"},
        {R"({"consent": []})", "consent: expected an object"},
    };
    const AdServiceConfig defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        // The second argument becomes the front of each message, followed by a dot and the field,
        // as in "ads.json: simulation.fillRate".
        AdServiceConfig got = AdServiceConfig::fromJson(Json::parse(c.json), "ads.json: simulation", errors);
        // One fault must give one message, no more; it also has to hold before errors[0] is read.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("ads.json: simulation."), std::string::npos) << errors[0];
        // All four values are compared in each case, so a bad field must leave the others at their
        // defaults too.
        EXPECT_EQ(got.fillRate, defaults.fillRate);
        EXPECT_EQ(got.loadDelaySeconds, defaults.loadDelaySeconds);
        EXPECT_EQ(got.paid.value, defaults.paid.value);
        EXPECT_EQ(got.noFillError.message, defaults.noFillError.message);
    }
    std::vector<std::string> errors;
    // A file that cannot be read is reported through errors like a bad field; the config it
    // returns is not looked at here.
    AdServiceConfig::loadFile("/nonexistent/ads.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot read"), std::string::npos);
}

}  // namespace
