/*
 * Keeps ad, inspector and consent state behind mutex_ and turns requests into delayed jobs for the
 * worker thread, with a load's outcome settled when it is asked for and reported later. Callbacks
 * to the game go through deliver(), which stamps each job with generation_; reset() raises that
 * number to void what is still queued. A shown ad or form lives in showing_ or consentShowing_,
 * advance() moves the ad's clock, and screen() copies the state into rectangles that press()
 * tests. Jobs call handlers with mutex_ released, so a handler may call the service again.
 */
#include "platform/ads/AdService.h"

#include <algorithm>
#include <cstdio>

#include "platform/ads/MainThread.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace platform {

namespace {

// The hashed id this simulated device reports, for test-device lists.
constexpr const char* kDeviceHashedId = "SIMULATED-DEVICE";

AdError serviceError(int code, std::string message) { return AdError{code, "platform.simulated-ads", std::move(message)}; }

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", s);
    return buf;
}

}  // namespace

AdService& AdService::instance() { return currentService<AdService>(); }

AdService::AdService() {
    // The log must outlive the service: its thread may still write a line
    // while the program ends. Touching the log first makes it die last.
    { LogCapture warmUp; }
    MainThread::id();  // the thread that first uses the service is the frame loop's
    rng_.seed(config_.seed);
    worker_ = std::make_unique<AdWorker>();
    // This ends in configure(), which seeds rng_ again, so the seed of the loaded configuration
    // replaces the one set above.
    loadConfigFile(dataPath("config/ads.json"));
}

// Jobs on the worker use this object's mutex and state, so the worker has to go while those still
// exist.
AdService::~AdService() { worker_.reset(); }

// ---- settings ----

void AdService::loadConfigFile(const std::string& path) {
    std::vector<std::string> errors;
    AdServiceConfig c = AdServiceConfig::loadFile(path, errors);
    // Errors are only logged: the configuration that loadFile returned is applied whether or not
    // there were any.
    for (auto& e : errors) Debug::LogError(e);
    configure(c);
}

void AdService::configure(const AdServiceConfig& config) {
    std::lock_guard lock(mutex_);
    config_ = config;
    // Seeding again restarts the sequence of fill draws, so the same seed and the same order of
    // loads give the same outcomes. Loads already posted keep the outcome and delay they were
    // given.
    rng_.seed(config_.seed);
}

AdServiceConfig AdService::config() const {
    std::lock_guard lock(mutex_);
    return config_;
}

void AdService::setAppPauseOnFullScreenAd(bool pause) {
    std::lock_guard lock(mutex_);
    pauseOnFullScreen_ = pause;
}

bool AdService::appPauseOnFullScreenAd() const {
    std::lock_guard lock(mutex_);
    return pauseOnFullScreen_;
}

void AdService::setRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(mutex_);
    requestConfig_ = configuration;
}

RequestConfiguration AdService::requestConfiguration() const {
    std::lock_guard lock(mutex_);
    return requestConfig_;
}

// ---- start-up ----

void AdService::initialize(InitCallback onComplete) {
    // An empty std::function throws when called, so a missing callback becomes one that does
    // nothing and the code below needs no test for it.
    if (!onComplete) onComplete = [](InitializationStatus) {};
    std::lock_guard lock(mutex_);
    ++initializeCalls_;
    if (init_ == Init::Done) {
        // Even when the service is ready, the answer goes through the worker, so the caller never
        // gets its callback from inside this call.
        deliver(0, [cb = std::move(onComplete)] { cb(InitializationStatus{{{"SimulatedAdapter", true}}}); });
        return;
    }
    pendingInit_.push_back(std::move(onComplete));
    // A start is already under way, and its job will serve the callback just added to
    // pendingInit_. Without this return a second start job would be posted.
    if (init_ == Init::Running) return;
    init_ = Init::Running;
    deliver(config_.initDelaySeconds, [this] {
        std::vector<InitCallback> waiting;
        {
            std::lock_guard l(mutex_);
            init_ = Init::Done;
            // Setting Done and emptying the list happen under one lock, so a later initialize()
            // sees Done and can't add to a list nobody will read again. The callbacks then run
            // unlocked, as one that calls initialize() would otherwise block on mutex_.
            waiting.swap(pendingInit_);
        }
        for (auto& cb : waiting) cb(InitializationStatus{{{"SimulatedAdapter", true}}});
    });
}

bool AdService::initialized() const {
    std::lock_guard lock(mutex_);
    return init_ == Init::Done;
}

int AdService::initializeCalls() const {
    std::lock_guard lock(mutex_);
    return initializeCalls_;
}

// ---- inspector ----

void AdService::openAdInspector(InspectorCallback onComplete) {
    if (!onComplete) onComplete = [](std::optional<AdError>) {};
    std::lock_guard lock(mutex_);
    std::optional<AdError> error;
    // A configured error wins over the real state, so failure can be simulated even after a
    // complete start-up. In both error cases the inspector's open flag stays as it was.
    if (!config_.inspectorError.empty()) {
        error = serviceError(0, config_.inspectorError);
    } else if (init_ != Init::Done) {
        error = serviceError(0, "The ad service is not initialized; call initialize and wait for it to complete.");
    } else {
        inspectorOpen_ = true;
    }
    deliver(0, [cb = std::move(onComplete), error] { cb(error); });
}

// Reads the fields directly because screen() calls this with mutex_ held. Getters such as
// initialized() would lock the same non-recursive mutex again.
std::vector<std::string> AdService::inspectorLines() const {
    std::vector<std::string> lines;
    lines.push_back(std::string("Initialized: ") + (init_ == Init::Done ? "yes" : "no"));
    lines.push_back(std::string("Under age of consent: ") +
                    (requestConfig_.tagForUnderAgeOfConsent ? (*requestConfig_.tagForUnderAgeOfConsent ? "yes" : "no")
                                                            : "not set"));
    lines.push_back(std::string("Pause app on full-screen ads (iOS): ") + (pauseOnFullScreen_ ? "yes" : "no"));
    char buf[96];
    // fillRate is a fraction, so 0.75 prints as 75%.
    std::snprintf(buf, sizeof buf, "Fill rate %.0f%%, load delay %.2f s", config_.fillRate * 100, config_.loadDelaySeconds);
    lines.emplace_back(buf);
    for (auto& b : banners_) {
        lines.push_back("Banner " + b->adUnitId() + (b->loaded_ ? " loaded" : " loading") + (b->hidden_ ? ", hidden" : ""));
    }
    lines.push_back("Requests so far: " + std::to_string(requests_.size()));
    lines.push_back(std::string("Consent: ") + consentStatusName(consentStatus_));
    return lines;
}

// ---- next frame ----

void AdService::runOnNextFrame(std::function<void()> fn) {
    if (!fn) return;
    // This queue has its own mutex, and no method holds it together with mutex_, so there is no
    // lock order to keep between them.
    std::lock_guard lock(nextFrameMutex_);
    nextFrame_.push_back(std::move(fn));
}

void AdService::runNextFrameTasks() {
    // On the wrong thread nothing is taken from the queue, so its calls still wait for the frame
    // loop.
    if (!MainThread::check("AdService::runNextFrameTasks")) return;
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(nextFrameMutex_);
        due.swap(nextFrame_);  // calls queued while these run wait for the next frame
    }
    // The queue's lock is released by now; a call that itself uses runOnNextFrame would otherwise
    // block on it.
    for (auto& fn : due) Engine::guarded(nullptr, "a next-frame call of the ad service", fn);
}

size_t AdService::nextFrameTaskCount() const {
    std::lock_guard lock(nextFrameMutex_);
    return nextFrame_.size();
}

// ---- delivery ----

void AdService::deliver(double delay, std::function<void()> fn) {
    // generation_ is copied when the job is posted, so callers must hold mutex_. A job posted in
    // generation 1 that runs after reset() has made it 2 returns before calling fn.
    worker_->post(delay, [this, gen = generation_, fn = std::move(fn)] {
        {
            std::lock_guard lock(mutex_);
            if (gen != generation_) return;  // from before a reset
        }
        // Counts jobs and not single callbacks: one start-up job that serves three waiting
        // callbacks adds 1. Jobs dropped by the generation test aren't counted.
        delivered_.fetch_add(1);
        if (MainThread::isCurrent()) deliveredOnMain_.fetch_add(1);
        fn();
    });
}

std::optional<AdError> AdService::loadOutcome(const std::string& unitId) {
    // An empty result means the request was filled. A request with an empty identifier fails
    // before the draw, so it doesn't shift the random sequence for later loads.
    if (unitId.empty()) return serviceError(1, "Invalid request: the ad unit identifier is empty.");
    const double draw = std::uniform_real_distribution<double>(0, 1)(rng_);
    // The draw is at least 0 and below 1, so a rate of 1 fills every valid request and a rate of 0
    // fills none. At 0.7 a draw of 0.65 fills and one of 0.7 does not.
    if (draw < config_.fillRate) return std::nullopt;
    return config_.noFillError;
}

// ---- banners ----

std::shared_ptr<BannerView> AdService::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
    std::lock_guard lock(mutex_);
    auto banner = std::make_shared<BannerView>(unitId, size, position, nextSerial_++, generation_);
    // The list shares ownership, so a banner stays on screen even if its creator drops the
    // pointer, until destroy() or reset() removes it.
    banners_.push_back(banner);
    return banner;
}

void AdService::loadBanner(BannerView& banner, const AdRequest& request) {
    std::lock_guard lock(mutex_);
    requests_.push_back({AdFormat::Banner, banner.adUnitId(), request, banner.size(), banner.position()});
    // The request is recorded first, so requests() also shows loads asked of a destroyed banner.
    // Such a load ends here without an event.
    if (banner.destroyed_ || banner.generation_ != generation_) return;
    // A newer load replaces one in flight. If a second call raises the number from 3 to 4, the job
    // holding 3 finds a mismatch and returns without events.
    const uint64_t attempt = ++banner.loadSerial_;
    std::optional<AdError> error = loadOutcome(banner.adUnitId());
    // The shared pointer keeps the banner alive until the job has run, even if destroy() drops it
    // from the list meanwhile.
    deliver(config_.loadDelaySeconds, [this, b = banner.shared_from_this(), attempt, error] {
        AdValue paid;
        bool visible = false;
        {
            std::lock_guard l(mutex_);
            if (b->destroyed_ || b->loadSerial_ != attempt) return;
            // A failed load doesn't clear loaded_, so a banner that was already showing stays up
            // when its reload fails.
            if (!error) b->loaded_ = true;
            // What the events need is copied under the lock, because the handlers run without it.
            // A banner hidden at this moment reports that it loaded but records no impression.
            visible = !b->hidden_;
            paid = config_.paid;
        }
        if (error) {
            b->onBannerAdLoadFailed.invoke(*error);
            return;
        }
        b->onBannerAdLoaded.invoke();
        if (visible) b->onAdImpressionRecorded.invoke();
        b->onAdPaid.invoke(paid);
    });
}

void AdService::destroy(BannerView& banner) {
    std::lock_guard lock(mutex_);
    // The flag is set as well as the entry erased, since a posted load or the game may still hold
    // the banner. The erase comes last because it may release the final reference.
    banner.destroyed_ = true;
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(), [&](auto& b) { return b.get() == &banner; }),
                   banners_.end());
}

void AdService::setHidden(BannerView& banner, bool hidden) {
    std::lock_guard lock(mutex_);
    banner.hidden_ = hidden;
}

bool AdService::isDestroyed(const BannerView& banner) const {
    std::lock_guard lock(mutex_);
    return banner.destroyed_ || banner.generation_ != generation_;
}

bool AdService::isLoaded(const BannerView& banner) const {
    std::lock_guard lock(mutex_);
    return banner.loaded_;
}

bool AdService::isHidden(const BannerView& banner) const {
    std::lock_guard lock(mutex_);
    return banner.hidden_;
}

size_t AdService::liveBannerCount() const {
    std::lock_guard lock(mutex_);
    return banners_.size();
}

// ---- full-screen ads ----

void AdService::loadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialAd::LoadCallback onLoaded) {
    if (!onLoaded) onLoaded = [](std::shared_ptr<InterstitialAd>, std::optional<AdError>) {};
    std::lock_guard lock(mutex_);
    requests_.push_back({AdFormat::Interstitial, unitId, request, {}, {}});
    std::optional<AdError> error = loadOutcome(unitId);
    // The serial is taken at request time, failed loads included, so serials follow the order of
    // requests and may have gaps among the ads handed out.
    const uint64_t serial = nextSerial_++, gen = generation_;
    const bool empty = config_.emptyResults;
    deliver(config_.loadDelaySeconds, [unitId, serial, gen, error, empty, cb = std::move(onLoaded)] {
        // There are three outcomes: an error without an ad, neither ad nor error when emptyResults
        // is set, or an ad without an error. A callback must therefore test the ad pointer and not
        // only the error.
        if (error) cb(nullptr, error);
        else if (empty) cb(nullptr, std::nullopt);
        else cb(std::make_shared<InterstitialAd>(unitId, serial, gen), std::nullopt);
    });
}

void AdService::loadRewarded(const std::string& unitId, const AdRequest& request, RewardedAd::LoadCallback onLoaded) {
    if (!onLoaded) onLoaded = [](std::shared_ptr<RewardedAd>, std::optional<AdError>) {};
    std::lock_guard lock(mutex_);
    requests_.push_back({AdFormat::Rewarded, unitId, request, {}, {}});
    std::optional<AdError> error = loadOutcome(unitId);
    const uint64_t serial = nextSerial_++, gen = generation_;
    const bool empty = config_.emptyResults;
    // Copied now, so a configure() call during the delay doesn't change the reward of an ad
    // already requested.
    const AdReward reward = config_.reward;
    deliver(config_.loadDelaySeconds, [unitId, serial, gen, error, empty, reward, cb = std::move(onLoaded)] {
        if (error) cb(nullptr, error);
        else if (empty) cb(nullptr, std::nullopt);
        else cb(std::make_shared<RewardedAd>(unitId, serial, gen, reward), std::nullopt);
    });
}

bool AdService::canShow(const FullScreenAd& ad) const {
    std::lock_guard lock(mutex_);
    // Looks at the ad alone and not at whether another one is on screen, so show() can still
    // refuse an ad that passes here.
    return !ad.destroyed_ && !ad.shown_ && ad.generation_ == generation_;
}

bool AdService::isDestroyed(const FullScreenAd& ad) const {
    std::lock_guard lock(mutex_);
    return ad.destroyed_ || ad.generation_ != generation_;
}

bool AdService::wasShown(const FullScreenAd& ad) const {
    std::lock_guard lock(mutex_);
    return ad.shown_;
}

void AdService::show(FullScreenAd& ad, RewardedAd::RewardCallback onReward) {
    std::lock_guard lock(mutex_);
    // Testing and marking happen under one lock, so two threads can't both show the same ad. The
    // shared pointer keeps the ad alive for events delivered after this call returns.
    auto self = ad.shared_from_this();
    std::optional<AdError> error;
    if (ad.destroyed_ || ad.generation_ != generation_) error = serviceError(4, "The ad has been destroyed.");
    else if (ad.shown_) error = serviceError(5, "The ad has already been shown.");
    else if (showing_) error = serviceError(6, "Another full-screen ad is being shown.");
    if (error) {
        // A refusal arrives as an event on the ad, and onReward is dropped. shown_ isn't set here,
        // so an ad refused because another was up can be shown later.
        deliver(0, [self, e = *error] { self->onAdFullScreenContentFailed.invoke(e); });
        return;
    }
    ad.shown_ = true;
    // From here showing_ also owns the ad, so it stays on screen if the game lets go of it. The
    // clock starts at 0 and moves only through advance() and watchToEnd().
    showing_ = Showing{self, std::move(onReward), 0, false};
    deliver(0, [self, paid = config_.paid] {
        self->onAdFullScreenContentOpened.invoke();
        self->onAdImpressionRecorded.invoke();
        self->onAdPaid.invoke(paid);
    });
}

void AdService::destroy(FullScreenAd& ad) {
    std::unique_lock lock(mutex_);
    ad.destroyed_ = true;
    // Destroying the ad on screen also closes it and sends its closed event; a reward not yet
    // earned is lost. Destroying some other ad leaves the screen alone.
    if (showing_ && showing_->ad.get() == &ad) closeShowing(lock);
}

double AdService::lengthOf(AdFormat format) const {
    return format == AdFormat::Rewarded ? config_.rewardedSeconds : config_.interstitialCloseAfterSeconds;
}

// Called after each change of elapsed. With rewardedSeconds at 5, a step from 4.9 to 5.1 earns the
// reward, and rewardEarned keeps later steps from granting it twice.
void AdService::earnRewardIfDue() {
    if (!showing_ || showing_->rewardEarned || showing_->ad->format() != AdFormat::Rewarded) return;
    if (showing_->elapsed < config_.rewardedSeconds) return;
    showing_->rewardEarned = true;
    // The cast relies on the format test above. getRewardItem() is called while mutex_ is held, so
    // it must not lock the service again.
    auto ad = std::static_pointer_cast<RewardedAd>(showing_->ad);
    deliver(0, [cb = showing_->onReward, reward = ad->getRewardItem()] { if (cb) cb(reward); });
}

// Needs showing_ to be set. The lock parameter isn't used; it makes callers show that they hold
// mutex_.
void AdService::closeShowing(std::unique_lock<std::mutex>&) {
    // Copied before reset(), which may otherwise drop the last reference while the closed event
    // still needs the ad.
    auto ad = showing_->ad;
    showing_.reset();
    deliver(0, [ad] { ad->onAdFullScreenContentClosed.invoke(); });
}

// ---- the screen ----

AdScreenState AdService::screen(int width, int height) const {
    // One lock covers the whole copy, so all layers in it belong to the same moment.
    std::lock_guard lock(mutex_);
    AdScreenState s;
    s.width = width;
    s.height = height;
    for (auto& b : banners_) {
        if (!b->loaded_ || b->hidden_) continue;
        s.banners.push_back({b->serial(), b->adUnitId(), bannerRect(b->size(), b->position(), width, height)});
    }
    const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    if (showing_) {
        AdScreenFullScreen f;
        f.format = showing_->ad->format();
        f.serial = showing_->ad->serial();
        f.unitId = showing_->ad->adUnitId();
        f.elapsed = showing_->elapsed;
        f.length = lengthOf(f.format);
        // A rewarded ad can be closed from the start, at the price of the reward. An interstitial
        // with length 5 has no button at 4.9 s and has one at 5. closeTop() applies the same
        // limit, so the two must change together.
        f.closeShown = f.format == AdFormat::Rewarded || f.elapsed >= f.length;
        f.rewardEarned = showing_->rewardEarned;
        f.frame = whole;
        f.closeButton = closeButtonRect(whole);
        s.fullScreen = f;
    }
    if (inspectorOpen_) {
        AdScreenInspector i;
        // On a 1000 × 500 screen the panel is 800 × 400 with its corner at (100, 50).
        i.frame = panelRect(width, height, 0.8f);
        i.closeButton = closeButtonRect(i.frame);
        i.lines = inspectorLines();
        s.inspector = std::move(i);
    }
    if (consentShowing_) {
        AdScreenConsent c;
        c.frame = panelRect(width, height, 0.7f);
        c.closeButton = closeButtonRect(c.frame);
        // The button takes 60% of the panel, up to 240 pixels. A 1000-pixel screen gives a
        // 700-pixel panel and the full 240; a 300-pixel screen gives 210 and a button of 126.
        const float bw = std::min(240.0f, c.frame.w * 0.6f), bh = 56;
        c.consentButton = Rect{c.frame.x + (c.frame.w - bw) / 2, c.frame.y + 32, bw, bh};
        s.consent = c;
    }
    return s;
}

void AdService::advance(double unscaledSeconds) {
    // Written as a negated test so that NaN is turned away too; one NaN would spoil elapsed for
    // the rest of the ad.
    if (!(unscaledSeconds > 0)) return;
    std::lock_guard lock(mutex_);
    if (!showing_) return;
    showing_->elapsed += unscaledSeconds;
    earnRewardIfDue();
}

bool AdService::fullScreenShowing() const {
    std::lock_guard lock(mutex_);
    return showing_.has_value();
}

bool AdService::closeTop(std::string* why) {
    std::unique_lock lock(mutex_);
    // Closes one layer per call, in the order press() uses: consent form, inspector, then the ad.
    // The lock stays held into dismissConsent() and closeShowing(), which don't lock for
    // themselves.
    if (consentShowing_) {
        dismissConsent(false);
        return true;
    }
    if (inspectorOpen_) {
        inspectorOpen_ = false;
        return true;
    }
    if (!showing_) {
        if (why) *why = "no full-screen ad, inspector or consent form is on screen";
        return false;
    }
    const AdFormat format = showing_->ad->format();
    if (format == AdFormat::Interstitial && showing_->elapsed < config_.interstitialCloseAfterSeconds) {
        if (why) *why = "the interstitial's close button appears after " + seconds(config_.interstitialCloseAfterSeconds) +
                        " (" + seconds(showing_->elapsed) + " so far)";
        return false;
    }
    closeShowing(lock);
    return true;
}

bool AdService::watchToEnd(std::string* why) {
    std::lock_guard lock(mutex_);
    if (!showing_) {
        if (why) *why = "no full-screen ad is on screen";
        return false;
    }
    // max keeps the clock from running backwards: with a length of 5, an ad at 2 s jumps to 5 and
    // one at 8 s stays at 8. The ad stays on screen until it is closed.
    showing_->elapsed = std::max(showing_->elapsed, lengthOf(showing_->ad->format()));
    earnRewardIfDue();
    return true;
}

bool AdService::clickFullScreenAd() {
    std::lock_guard lock(mutex_);
    if (!showing_) return false;
    deliver(0, [ad = showing_->ad] { ad->onAdClicked.invoke(); });
    return true;
}

bool AdService::clickBanner() {
    std::lock_guard lock(mutex_);
    for (auto& b : banners_) {
        // The same test as in screen(), so a banner that isn't drawn can't be clicked.
        if (!b->loaded_ || b->hidden_) continue;
        // A banner's click opens its landing page, which the player leaves again.
        deliver(0, [b] {
            b->onAdClicked.invoke();
            b->onAdFullScreenContentOpened.invoke();
            b->onAdFullScreenContentClosed.invoke();
        });
        return true;
    }
    return false;
}

bool AdService::acceptConsent() {
    std::lock_guard lock(mutex_);
    if (!consentShowing_) return false;
    dismissConsent(true);
    return true;
}

bool AdService::press(Vec2 p, int width, int height) {
    // screen() has released mutex_ when it returns, so the methods called below can lock it. The
    // state may change in between, which is why they test it again for themselves.
    const AdScreenState s = screen(width, height);
    if (s.consent) {
        if (s.consent->consentButton.contains(p)) acceptConsent();
        else if (s.consent->closeButton.contains(p)) closeTop();
        // A press beside the buttons is taken as well, so it can't reach the layers or the game
        // underneath.
        return true;
    }
    if (s.inspector) {
        if (s.inspector->closeButton.contains(p)) closeTop();
        return true;
    }
    if (s.fullScreen) {
        // Until the close button is shown, a press on its place counts as a click on the ad like
        // any other.
        if (s.fullScreen->closeShown && s.fullScreen->closeButton.contains(p)) closeTop();
        else clickFullScreenAd();
        return true;
    }
    for (auto& b : s.banners) {
        if (b.rect.contains(p)) {
            clickBanner();
            return true;
        }
    }
    return false;
}

// ---- consent ----

void AdService::updateConsent(const ConsentRequestParameters& parameters, ConsentInformation::UpdateCallback onUpdated) {
    if (!onUpdated) onUpdated = [](std::optional<FormError>) {};
    std::lock_guard lock(mutex_);
    // A copy, so the job answers by the settings in force when the update was requested.
    const ConsentSimulation sim = config_.consent;
    const ConsentDebugSettings& debug = parameters.consentDebugSettings;
    const auto& ids = debug.testDeviceHashedIds;
    const bool testDevice = sim.testDevice || std::find(ids.begin(), ids.end(), kDeviceHashedId) != ids.end();
    // The requested geography counts only on a test device, one marked so in the settings or
    // listed by its hashed id. Elsewhere it is ignored and userInEea decides.
    const DebugGeography geo = testDevice ? debug.debugGeography : DebugGeography::Disabled;
    // With Disabled the simulated user's own setting applies; EEA gives true and any other
    // geography gives false, even if userInEea is set.
    const bool inEea = geo == DebugGeography::Disabled ? sim.userInEea : geo == DebugGeography::EEA;
    deliver(sim.delaySeconds, [this, sim, inEea, cb = std::move(onUpdated)] {
        // Leaves before any state is written, so a failed update keeps the earlier status and form
        // availability.
        if (!sim.updateError.empty()) {
            cb(FormError{1, sim.updateError});
            return;
        }
        {
            std::lock_guard l(mutex_);
            consentUpdated_ = true;
            // consentGiven_ is read when the job runs, so consent given during the delay counts.
            // Outside the EEA the status is NotRequired even if consent was given before.
            consentStatus_ = !inEea ? ConsentStatus::NotRequired
                           : consentGiven_ ? ConsentStatus::Obtained : ConsentStatus::Required;
        }
        cb(std::nullopt);
    });
}

bool AdService::consentFormAvailable() const {
    std::lock_guard lock(mutex_);
    return consentUpdated_ && config_.consent.formAvailable;
}

ConsentStatus AdService::consentStatus() const {
    std::lock_guard lock(mutex_);
    return consentStatus_;
}

void AdService::resetConsent() {
    std::lock_guard lock(mutex_);
    consentStatus_ = ConsentStatus::Unknown;
    consentUpdated_ = false;
    // This has to be cleared with the status, or the next update in the EEA would report Obtained
    // again.
    consentGiven_ = false;
}

void AdService::loadConsentForm(ConsentForm::LoadCallback onLoaded) {
    if (!onLoaded) onLoaded = [](std::shared_ptr<ConsentForm>, std::optional<FormError>) {};
    std::lock_guard lock(mutex_);
    const ConsentSimulation sim = config_.consent;
    std::optional<FormError> error;
    // The first matching cause is reported, and it is settled at the request: an update that
    // completes during the delay doesn't rescue this load.
    if (!sim.loadError.empty()) error = FormError{2, sim.loadError};
    else if (!consentUpdated_) error = FormError{3, "Consent information has not been updated; request an update first."};
    else if (!sim.formAvailable) error = FormError{4, "No consent form is available."};
    const uint64_t serial = nextSerial_++;
    deliver(sim.delaySeconds, [serial, error, cb = std::move(onLoaded)] {
        if (error) cb(nullptr, error);
        else cb(std::make_shared<ConsentForm>(serial), std::nullopt);
    });
}

void AdService::showConsentForm(ConsentForm& form, ConsentForm::ShowCallback onDismissed) {
    if (!onDismissed) onDismissed = [](std::optional<FormError>) {};
    std::lock_guard lock(mutex_);
    std::optional<FormError> error;
    if (!config_.consent.showError.empty()) error = FormError{5, config_.consent.showError};
    else if (form.shown_) error = FormError{6, "The consent form has already been shown; load a new one."};
    else if (consentShowing_) error = FormError{7, "Another consent form is being shown."};
    if (error) {
        // A refused form isn't marked as shown, so the same form can be tried again once the cause
        // is gone.
        deliver(0, [cb = std::move(onDismissed), e = *error] { cb(e); });
        return;
    }
    form.shown_ = true;
    // Nothing is delivered on success yet. The callback waits here with the form until
    // dismissConsent() sends it, whichever way the form is closed.
    consentShowing_ = ConsentShowing{form.shared_from_this(), std::move(onDismissed)};
}

// Needs a form on screen, which both callers test first. Closing without consent leaves the status
// and any earlier consent as they were.
void AdService::dismissConsent(bool consented) {
    if (consented) {
        consentGiven_ = true;
        consentStatus_ = ConsentStatus::Obtained;
    }
    // Moved out before reset(), which destroys the stored callback.
    auto cb = std::move(consentShowing_->onDismissed);
    consentShowing_.reset();
    deliver(0, [cb = std::move(cb)] { cb(std::nullopt); });
}

// ---- tests and the headless runner ----

bool AdService::settle(double timeoutSeconds) { return worker_->waitIdle(timeoutSeconds); }

void AdService::reset() {
    {
        std::lock_guard lock(mutex_);
        // Raised first, so queued jobs and ads from the old run are stale by the time the lock is
        // released. nextSerial_ isn't set back, so serials don't repeat across runs.
        ++generation_;
        rng_.seed(config_.seed);
        for (auto& b : banners_) b->destroyed_ = true;
        banners_.clear();
        showing_.reset();
        inspectorOpen_ = false;
        consentShowing_.reset();
        consentStatus_ = ConsentStatus::Unknown;
        consentUpdated_ = false;
        consentGiven_ = false;
        init_ = Init::None;
        pendingInit_.clear();
        initializeCalls_ = 0;
        pauseOnFullScreen_ = false;
        requestConfig_ = {};
        requests_.clear();
    }
    {
        std::lock_guard lock(nextFrameMutex_);
        nextFrame_.clear();
    }
    // Done with mutex_ released: a running job may need it to finish, and waiting with it held
    // would stall both until the timeout.
    worker_->cancelAll();
    worker_->waitIdle(5);  // a callback running now finishes; queued ones are gone
    // Zeroed after the wait, so a callback that was still finishing isn't counted in the new run.
    delivered_.store(0);
    deliveredOnMain_.store(0);
}

std::vector<AdRequestRecord> AdService::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

AdCallbackStats AdService::callbackStats() const { return {delivered_.load(), deliveredOnMain_.load()}; }

}  // namespace platform
