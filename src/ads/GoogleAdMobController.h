#pragma once
// The game's single gateway to the ad service: starts it, keeps at most one
// banner, one interstitial and one rewarded ad, loads and shows them when
// the pages ask, reloads a full-screen ad as soon as the last one closes,
// and writes a status line for every request and every event.
//
// Pages reach it through `instance` and get nothing back. It grants no
// reward: a page that offers one grants it when it calls ShowRewardedAd.
//
// The service calls back on its own thread. Every handler here only logs,
// stores an ad handle, subscribes events or starts a load; none touches a
// scene object. Anything that must is handed to the frame loop with
// AdService::runOnNextFrame.
#include <string>

#include "ads/AdSettings.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/CallbackGuard.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"

namespace game {

class GoogleAdMobController : public platform::Component {
    TRUCK_COMPONENT(GoogleAdMobController)
public:
    // The live controller: the most recently created one.
    static inline platform::RunHandle<GoogleAdMobController> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void OpenAdInspector();
    void LoadUmpScene();

    // For tests and the inspector: what the controller holds now.
    std::shared_ptr<platform::BannerView> heldBanner() const { return bannerView.get(); }
    std::shared_ptr<platform::InterstitialAd> heldInterstitial() const { return interstitialAd.get(); }
    std::shared_ptr<platform::RewardedAd> heldRewarded() const { return rewardedAd.get(); }
    const AdSettings& settings() const { return settings_; }

private:
    void PrintStatus(const std::string& message) const;
    platform::AdRequest CreateAdRequest() const;
    void RegisterEventHandlers(platform::BannerView& ad);
    void RegisterEventHandlers(platform::FullScreenAd& ad, const std::string& name);

    // Written on the service's thread by load callbacks, read by the frame loop.
    platform::AdSlot<platform::BannerView> bannerView;
    platform::AdSlot<platform::InterstitialAd> interstitialAd;
    platform::AdSlot<platform::RewardedAd> rewardedAd;
    AdSettings settings_;  // read in Awake, only read after
    // Last member, so it is revoked first: no late callback reaches a
    // controller that is being torn down.
    platform::CallbackGuard callbacks_;
};

}  // namespace game
