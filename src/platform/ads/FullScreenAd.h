#pragma once
// A loaded full-screen ad (interstitial or rewarded): its six events, the
// can-show check and destroy. Loads make them (InterstitialAd::load,
// RewardedAd::load); the service keeps their state.
//
// An ad is shown at most once. A destroyed or already-shown ad answers
// canShowAd() with false, and showing it reports onAdFullScreenContentFailed.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdTypes.h"

namespace platform {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdEvent<> onAdImpressionRecorded;
    AdEvent<> onAdClicked;
    AdEvent<> onAdFullScreenContentOpened;
    AdEvent<> onAdFullScreenContentClosed;
    AdEvent<AdError> onAdFullScreenContentFailed;
    AdEvent<AdValue> onAdPaid;

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return unitId_; }
    uint64_t serial() const { return serial_; }

    bool canShowAd() const;
    void destroy();
    bool destroyed() const;
    bool shown() const;

protected:
    FullScreenAd(AdFormat format, std::string unitId, uint64_t serial, uint64_t generation)
        : format_(format), unitId_(std::move(unitId)), serial_(serial), generation_(generation) {}

private:
    friend class AdService;
    const AdFormat format_;
    const std::string unitId_;
    const uint64_t serial_;
    const uint64_t generation_;  // the service's run; a reset ends older ads
    // Guarded by the service's lock.
    bool destroyed_ = false;
    bool shown_ = false;
};

}  // namespace platform
