// The continue offer at time-up: shown with an empty fill, the continue
// granted at the press (60 s on the clock, the truck free) whether a video
// played, was not ready, or there is no ad controller at all; cancel loads
// the fail scene at once.
#include "TruckSystemsScene.h"

#include "ads/AdsFixture.h"
#include "ads/GoogleAdMobController.h"
#include "outcome/PreLevelFail.h"
#include "platform/ads/AdService.h"
#include "platform/ads/MainThread.h"

namespace trucksystems {
namespace {

class PreLevelFailTest : public TruckSystemsScene {
protected:
    void SetUp() override {
        TruckSystemsScene::SetUp();
        MainThread::adopt();
        AdService::instance().reset();
        AdService::instance().configure(adstest::fastConfig());
    }
    void TearDown() override {
        AdService::instance().reset();
        TruckSystemsScene::TearDown();
    }
    // The level's time runs out with the engine running.
    void runOutOfTime() {
        LevelManager::instance->levelTime = 0.5f;
        vehicle().StartEngine();
        seconds(0.6f);
    }
    bool offerShown() const { return active("/Canvas/ContinueOffer"); }
    PreLevelFail& offer() const { return comp<PreLevelFail>("/Canvas/ContinueOffer"); }
    Image& fill() const { return comp<Image>("/Canvas/ContinueOffer/Fill"); }
    GoogleAdMobController& addAdController() {
        GameObject* holder = engine.createObject("AdMob");
        auto* c = holder->AddComponent<GoogleAdMobController>();
        frames(1);
        EXPECT_TRUE(AdService::instance().settle(5));
        frames(1);
        return *c;
    }
};

TEST_F(PreLevelFailTest, TheContinueIsGrantedAtThePressWhateverBecomesOfTheVideo) {
    enum class Ads { None, NotReady, Loaded };
    struct Case {
        const char* name;
        Ads ads;
        bool withVideoButton;
        const char* adLine;  // what the ad controller says at the press
    };
    const Case cases[] = {
        {"no ad controller", Ads::None, true, nullptr},
        {"video not ready", Ads::NotReady, true, "Rewarded ad is not ready yet."},
        {"video shown", Ads::Loaded, true, nullptr},
        {"continue without a video", Ads::Loaded, false, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine.unloadScene();
        AdService::instance().reset();
        open();
        GoogleAdMobController* ads = k.ads == Ads::None ? nullptr : &addAdController();
        if (k.ads == Ads::Loaded) {
            ads->RequestAndLoadRewardedAd();
            ASSERT_TRUE(AdService::instance().settle(5));
            frames(1);
            ASSERT_TRUE(ads->heldRewarded());
        }
        runOutOfTime();
        ASSERT_TRUE(offerShown());
        EXPECT_EQ(fill().fillAmount(), 0.0f) << "emptied at opening";
        EXPECT_EQ(PreLevelFail::instance.get(), &offer());
        EXPECT_TRUE(truckBody().kinematic());

        log.clear();
        if (k.withVideoButton) offer().YesWatchVideo();
        else offer().WatchVideoToContinue();
        // Granted now, before any video could have ended.
        EXPECT_FALSE(offerShown());
        EXPECT_FALSE(truckBody().kinematic());
        EXPECT_EQ(LevelManager::instance->levelTime, 60.0f);
        if (k.adLine) {
            EXPECT_TRUE(log.containsLine(k.adLine));
        }
        if (k.ads == Ads::Loaded && k.withVideoButton) {
            ASSERT_TRUE(AdService::instance().settle(5));
            frames(1);
            EXPECT_TRUE(AdService::instance().fullScreenShowing()) << "the video plays on top of the going game";
            EXPECT_TRUE(AdService::instance().closeTop());
        }
        seconds(1.0f);
        EXPECT_NEAR(LevelManager::instance->levelTime, 59.0f, 2 * kFrame) << "the clock counts on from 60";
        EXPECT_FALSE(offerShown());
    }
}

TEST_F(PreLevelFailTest, EachOpeningEmptiesTheFillAndCancelLoadsTheFailSceneAtOnce) {
    open();
    runOutOfTime();
    fill().setFillAmount(0.7f);  // the page's own animation filling it
    offer().WatchVideoToContinue();
    LevelManager::instance->levelTime = 0.1f;
    seconds(0.2f);
    ASSERT_TRUE(offerShown());
    EXPECT_EQ(fill().fillAmount(), 0.0f);
    EXPECT_FALSE(offer().isShowLF);

    offer().CancelWatchVideos();
    frames(1);
    EXPECT_EQ(sceneName(), "0_LevelFail");
}

}  // namespace
}  // namespace trucksystems
