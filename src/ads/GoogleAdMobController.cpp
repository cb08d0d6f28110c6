/*
 * Passes page requests to the ad service and turns its answers into status lines. A full-screen ad
 * goes round a loop: a request loads it, the load callback stores it in its slot and subscribes
 * its events, and its closed event requests the next one. Banners skip the load callback: the view
 * is created, stored and subscribed first, then told to load. Settings are read in Awake, ahead of
 * the requests that use them, and service callbacks go through one guard that OnDestroy revokes.
 */
#include "ads/GoogleAdMobController.h"

#include "platform/ads/AdFrameSystem.h"
#include "platform/ads/AdService.h"
#include "platform/ads/MainThread.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneManager.h"

namespace game {

using namespace platform;

// Binds each method to a string name. The strings are separate from the C++ names, so renaming a
// method does not rename what callers look up.
TRUCK_REGISTER(GoogleAdMobController) {
    r.method("RequestBannerAd", &GoogleAdMobController::RequestBannerAd);
    r.method("DestroyBannerAd", &GoogleAdMobController::DestroyBannerAd);
    r.method("RequestAndLoadInterstitialAd", &GoogleAdMobController::RequestAndLoadInterstitialAd);
    r.method("ShowInterstitialAd", &GoogleAdMobController::ShowInterstitialAd);
    r.method("DestroyInterstitialAd", &GoogleAdMobController::DestroyInterstitialAd);
    r.method("RequestAndLoadRewardedAd", &GoogleAdMobController::RequestAndLoadRewardedAd);
    r.method("ShowRewardedAd", &GoogleAdMobController::ShowRewardedAd);
    r.method("OpenAdInspector", &GoogleAdMobController::OpenAdInspector);
    r.method("LoadUmpScene", &GoogleAdMobController::LoadUmpScene);
}

namespace {

// `what` is a whole sentence with its full stop, so a line starts like "Banner ad received a paid
// event. (currency: ".
std::string paidLine(const std::string& what, const AdValue& value) {
    // The closing parenthesis is missing on purpose: the line reads as the
    // game has always written it, and log readers match it letter for letter.
    return what + " (currency: " + value.currencyCode + ", value: " + std::to_string(value.value);
}

}  // namespace

void GoogleAdMobController::Awake() {
    MainThread::check("GoogleAdMobController.Awake");
    instance = this;
    settings_ = AdSettings::loadDefault();
    Engine::get().system<AdFrameSystem>();  // next-frame calls and the ad overlay
}

void GoogleAdMobController::Start() {
    MainThread::check("GoogleAdMobController.Start");
    AdService& ads = AdService::instance();
    ads.setAppPauseOnFullScreenAd(true);
    RequestConfiguration config;
    config.tagForUnderAgeOfConsent = true;
    // The request configuration is handed over before initialize, so it is already in place when
    // the service starts up.
    ads.setRequestConfiguration(config);
    ads.initialize(callbacks_.wrap([this](InitializationStatus) { PrintStatus("Initialization complete."); }));
}

// Revokes here rather than waiting for the destructor, so callbacks stop as soon as the component
// is destroyed, even if the object itself lives a little longer.
void GoogleAdMobController::OnDestroy() { callbacks_.revoke(); }

void GoogleAdMobController::PrintStatus(const std::string& message) const { Debug::Log(message); }

// Adds exactly one keyword, which is an empty string when the settings entry was missing or bad.
AdRequest GoogleAdMobController::CreateAdRequest() const {
    AdRequest request;
    request.keywords.push_back(settings_.requestKeyword);
    return request;
}

// ---- banner ----

void GoogleAdMobController::RequestBannerAd() {
    PrintStatus("Requesting Banner ad.");
    // The previous banner is destroyed before its handle is replaced; once the slot holds the new
    // view, this class has no other way to reach the old one.
    if (auto old = bannerView.get()) old->destroy();
    auto banner = BannerView::create(settings_.bannerUnitId, AdSize::banner(), AdPosition::TopRight);
    bannerView.set(banner);
    // Handlers are subscribed before loadAd, because the service answers on its own thread and a
    // fast result could otherwise arrive with nobody listening.
    RegisterEventHandlers(*banner);
    banner->loadAd(CreateAdRequest());
}

// Destroys the ad but leaves its handle in the slot, so heldBanner() can still return a destroyed
// view. DestroyInterstitialAd does the same.
void GoogleAdMobController::DestroyBannerAd() {
    if (auto banner = bannerView.get()) banner->destroy();
}

void GoogleAdMobController::RegisterEventHandlers(BannerView& ad) {
    ad.onBannerAdLoaded += callbacks_.wrap([this] { PrintStatus("Banner ad loaded."); });
    ad.onBannerAdLoadFailed += callbacks_.wrap([this](const AdError& e) {
        PrintStatus("Banner ad failed to load with error: " + e.getMessage());
    });
    ad.onAdPaid += callbacks_.wrap([this](const AdValue& v) { PrintStatus(paidLine("Banner ad received a paid event.", v)); });
    ad.onAdImpressionRecorded += callbacks_.wrap([this] { PrintStatus("Banner ad recorded an impression."); });
    ad.onAdClicked += callbacks_.wrap([this] { PrintStatus("Banner ad recorded a click."); });
    ad.onAdFullScreenContentOpened += callbacks_.wrap([this] { PrintStatus("Banner ad opening."); });
    ad.onAdFullScreenContentClosed += callbacks_.wrap([this] { PrintStatus("Banner ad closed."); });
}

// ---- interstitial ----

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
    PrintStatus("Requesting Interstitial ad.");
    if (auto old = interstitialAd.get()) old->destroy();  // the field keeps it until a new ad arrives
    // Only a successful load writes the slot. After an error or a null ad the previous handle
    // stays, already destroyed by the line above, and no new load is started from here.
    InterstitialAd::load(settings_.interstitialUnitId, CreateAdRequest(),
        callbacks_.wrap([this](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            if (error) {
                PrintStatus("Interstitial ad failed to load with error: " + error->getMessage());
                return;
            }
            if (!ad) {
                PrintStatus("Interstitial ad failed to load.");
                return;
            }
            PrintStatus("Interstitial ad loaded.");
            interstitialAd.set(ad);
            RegisterEventHandlers(*ad, "Interstitial");
        }));
}

void GoogleAdMobController::ShowInterstitialAd() {
    auto ad = interstitialAd.get();
    // A non-null handle is not enough: the slot is never cleared, so it may hold an ad that was
    // already shown or destroyed. The ad itself has to say whether it can be shown.
    if (ad && ad->canShowAd()) {
        ad->show();
    } else {
        PrintStatus("Interstitial ad is not ready yet.");
    }
}

void GoogleAdMobController::DestroyInterstitialAd() {
    if (auto ad = interstitialAd.get()) ad->destroy();
}

// ---- rewarded ----

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    PrintStatus("Requesting Rewarded ad.");
    // Unlike the interstitial request, this one leaves the held ad alone. It stays in the slot
    // until a new ad loads and replaces it, and a failed load leaves it there.
    RewardedAd::load(settings_.rewardedUnitId, CreateAdRequest(),
        callbacks_.wrap([this](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
            if (error) {
                PrintStatus("Rewarded ad failed to load with error: " + error->getMessage());
                return;
            }
            if (!ad) {
                PrintStatus("Rewarded ad failed to load.");
                return;
            }
            PrintStatus("Rewarded ad loaded.");
            rewardedAd.set(ad);
            RegisterEventHandlers(*ad, "Rewarded");
        }));
}

void GoogleAdMobController::ShowRewardedAd() {
    auto ad = rewardedAd.get();
    if (!ad) {
        PrintStatus("Rewarded ad is not ready yet.");
        return;
    }
    // Shown without asking whether it can be: the service reports a used
    // ad through the failed-to-show event. The reward is only logged; the
    // page that asked has granted it already.
    ad->show(callbacks_.wrap([this](AdReward reward) {
        PrintStatus("Rewarded ad granted a reward: " + toText(reward.amount));
    }));
}

// ---- events of both full-screen formats ----

void GoogleAdMobController::RegisterEventHandlers(FullScreenAd& ad, const std::string& name) {
    const std::string n = name + " ad";
    // The name and this flag are captured by value, because the handlers run long after this call
    // returns; capturing `ad` or `name` by reference could leave them dangling.
    const bool interstitial = ad.format() == AdFormat::Interstitial;
    ad.onAdPaid += callbacks_.wrap([this, n](const AdValue& v) { PrintStatus(paidLine(n + " received a paid event.", v)); });
    ad.onAdImpressionRecorded += callbacks_.wrap([this, n] { PrintStatus(n + " recorded an impression."); });
    ad.onAdClicked += callbacks_.wrap([this, n] { PrintStatus(n + " recorded a click."); });
    ad.onAdFullScreenContentOpened += callbacks_.wrap([this, n] { PrintStatus(n + " opening."); });
    // Closing starts the load of the next ad of the same format, which registers its own handlers
    // when it arrives, so the cycle keeps itself going until a load fails. For an interstitial,
    // the request first destroys whatever the slot still holds, normally the ad that just closed.
    ad.onAdFullScreenContentClosed += callbacks_.wrap([this, n, interstitial] {
        PrintStatus(n + " closed.");
        if (interstitial) RequestAndLoadInterstitialAd();
        else RequestAndLoadRewardedAd();
    });
    // A failed show is only logged. It does not reload, so the next ad has to be requested by a
    // caller.
    ad.onAdFullScreenContentFailed += callbacks_.wrap([this, n](const AdError& e) {
        PrintStatus(n + " failed to show with error: " + e.getMessage());
    });
}

// ---- inspector and consent scene ----

void GoogleAdMobController::OpenAdInspector() {
    PrintStatus("Opening Ad inspector.");
    // The callback reports both outcomes: an empty optional means the inspector opened without
    // error.
    AdService::instance().openAdInspector(callbacks_.wrap([this](std::optional<AdError> error) {
        if (error) PrintStatus("Ad inspector failed to open with error: " + error->toString());
        else PrintStatus("Ad inspector opened successfully.");
    }));
}

// Checks for the main thread because it changes scenes, so it must not be called directly from a
// service callback.
void GoogleAdMobController::LoadUmpScene() {
    MainThread::check("GoogleAdMobController.LoadUmpScene");
    SceneManager::LoadScene("GoogleUmpScene");
}

}  // namespace game
