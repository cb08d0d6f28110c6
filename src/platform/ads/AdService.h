#pragma once
// The simulated ad service: no ad network can be reached from here, so
// this stands in for one with the operations the game relies on.
//
//  - initialize, the request configuration, and the option that pauses
//    the app while a full-screen ad is shown (kept and reported; it acts
//    only on iOS, which this build never is);
//  - banners (BannerView), interstitials (InterstitialAd) and rewarded ads
//    (RewardedAd): loads finish after AdServiceConfig::loadDelaySeconds,
//    fill with AdServiceConfig::fillRate and otherwise fail with its
//    noFillError; a loaded banner is shown in its corner until destroyed;
//    a full-screen ad is drawn over the game with a close button, and a
//    rewarded one grants its reward when it has been watched to the end;
//  - paid, impression, click, opened, closed and failed-to-show events;
//  - the ad inspector, and the consent module (ConsentInformation,
//    ConsentForm).
//
// Every callback runs on the service's own thread (AdWorker), never on the
// thread that asked, as a real network's callbacks do. Handlers must not
// touch scene objects there: what must, goes through runOnNextFrame, which
// the frame loop runs at the start of the next frame (AdFrameSystem).
//
// The service lives for the whole run, so a banner stays on screen across
// scene loads. The screen operations (advance, close, watch, press) belong
// to the frame loop; the headless runner's "ads" verbs call them too.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdScreen.h"
#include "platform/ads/AdServiceConfig.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/ConsentForm.h"
#include "platform/ads/ConsentInformation.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Math.h"

namespace platform {

// One request the service received, for the inspector and for tests.
struct AdRequestRecord {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdRequest request;
    AdSize size;                          // banners only
    AdPosition position = AdPosition::Top;  // banners only
};

// Where the service's callbacks ran.
struct AdCallbackStats {
    int delivered = 0;
    int onMainThread = 0;
};

class AdService {
public:
    using InitCallback = std::function<void(InitializationStatus)>;
    using InspectorCallback = std::function<void(std::optional<AdError>)>;

    static AdService& instance();
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // ---- settings ----
    // Reads data/config/ads.json ("simulation"); faults are error lines.
    void loadConfigFile(const std::string& path);
    void configure(const AdServiceConfig& config);
    AdServiceConfig config() const;
    void setAppPauseOnFullScreenAd(bool pause);
    bool appPauseOnFullScreenAd() const;
    void setRequestConfiguration(const RequestConfiguration& configuration);
    RequestConfiguration requestConfiguration() const;

    // ---- start-up ----
    // The first call starts the service; every call gets its callback once,
    // when the service is ready.
    void initialize(InitCallback onComplete);
    bool initialized() const;
    int initializeCalls() const;

    // ---- the inspector ----
    void openAdInspector(InspectorCallback onComplete);

    // ---- run on the next frame ----
    // Safe from any thread. The frame loop runs the queued calls at the
    // start of its next frame, on the main thread, each behind the engine's
    // error boundary.
    void runOnNextFrame(std::function<void()> fn);
    void runNextFrameTasks();  // main thread (AdFrameSystem)
    size_t nextFrameTaskCount() const;

    // ---- the screen (main thread) ----
    AdScreenState screen(int width, int height) const;
    // Real seconds the full-screen ad has been on screen (countdown, reward).
    void advance(double unscaledSeconds);
    bool fullScreenShowing() const;
    // The close button of what is on top: consent form (closed without
    // consenting), inspector, or full-screen ad. False, with `why`, when
    // there is nothing to close or an interstitial's close button is not
    // shown yet.
    bool closeTop(std::string* why = nullptr);
    // Runs the full-screen ad to its end: a rewarded ad earns its reward,
    // an interstitial shows its close button.
    bool watchToEnd(std::string* why = nullptr);
    bool clickFullScreenAd();
    bool clickBanner();
    // The player consents on the consent form that is shown.
    bool acceptConsent();
    // A press at `position` (pixels, lower-left origin) on a width × height
    // screen; true when the ads took it (anything on a full-screen layer).
    bool press(Vec2 position, int width, int height);
    size_t liveBannerCount() const;

    // ---- tests and the headless runner ----
    // Waits until the service's thread has nothing queued or running.
    bool settle(double timeoutSeconds = 5);
    // A fresh run: forgets every ad, banner, screen, initialization, consent
    // and queued call (older ads answer as destroyed). Keeps the settings.
    void reset();
    std::vector<AdRequestRecord> requests() const;
    AdCallbackStats callbackStats() const;
    bool onCallbackThread() const { return worker_->isCurrent(); }

    // ---- for the ad and consent classes ----
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position);
    void loadBanner(BannerView& banner, const AdRequest& request);
    void destroy(BannerView& banner);
    void setHidden(BannerView& banner, bool hidden);
    bool isDestroyed(const BannerView& banner) const;
    bool isLoaded(const BannerView& banner) const;
    bool isHidden(const BannerView& banner) const;

    void loadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialAd::LoadCallback onLoaded);
    void loadRewarded(const std::string& unitId, const AdRequest& request, RewardedAd::LoadCallback onLoaded);
    bool canShow(const FullScreenAd& ad) const;
    void show(FullScreenAd& ad, RewardedAd::RewardCallback onReward);
    void destroy(FullScreenAd& ad);
    bool isDestroyed(const FullScreenAd& ad) const;
    bool wasShown(const FullScreenAd& ad) const;

    void updateConsent(const ConsentRequestParameters& parameters, ConsentInformation::UpdateCallback onUpdated);
    bool consentFormAvailable() const;
    ConsentStatus consentStatus() const;
    void resetConsent();
    void loadConsentForm(ConsentForm::LoadCallback onLoaded);
    void showConsentForm(ConsentForm& form, ConsentForm::ShowCallback onDismissed);

private:
    friend class Engine;  // each engine makes its own (Engine::service)
    template <class T> friend T& currentService();
    AdService();

    struct Showing {
        std::shared_ptr<FullScreenAd> ad;
        RewardedAd::RewardCallback onReward;  // rewarded ads only
        double elapsed = 0;
        bool rewardEarned = false;
    };
    struct ConsentShowing {
        std::shared_ptr<ConsentForm> form;
        ConsentForm::ShowCallback onDismissed;
    };

    // Runs fn on the service's thread after `delay`, unless the service was
    // reset in between.
    void deliver(double delay, std::function<void()> fn);
    // Fill draw and load error of a new request (lock held).
    std::optional<AdError> loadOutcome(const std::string& unitId);
    double lengthOf(AdFormat format) const;  // lock held
    void earnRewardIfDue();                   // lock held
    void closeShowing(std::unique_lock<std::mutex>& lock);
    void dismissConsent(bool consented);      // lock held
    std::vector<std::string> inspectorLines() const;  // lock held

    mutable std::mutex mutex_;
    AdServiceConfig config_;
    std::mt19937_64 rng_;
    bool pauseOnFullScreen_ = false;
    RequestConfiguration requestConfig_;
    enum class Init { None, Running, Done } init_ = Init::None;
    std::vector<InitCallback> pendingInit_;
    int initializeCalls_ = 0;
    uint64_t generation_ = 1;
    uint64_t nextSerial_ = 1;
    std::vector<std::shared_ptr<BannerView>> banners_;  // not destroyed
    std::optional<Showing> showing_;
    bool inspectorOpen_ = false;
    std::optional<ConsentShowing> consentShowing_;
    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    bool consentUpdated_ = false;
    bool consentGiven_ = false;
    std::vector<AdRequestRecord> requests_;

    mutable std::mutex nextFrameMutex_;
    std::vector<std::function<void()>> nextFrame_;

    std::atomic<int> delivered_{0};
    std::atomic<int> deliveredOnMain_{0};

    std::unique_ptr<AdWorker> worker_;  // last: stopped before the rest goes
};

}  // namespace platform
