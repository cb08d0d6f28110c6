#pragma once
// A banner: a small ad drawn in a corner of the screen over the game. The
// service shows a banner once it has loaded (unless it is hidden) and keeps
// it on screen, across scene loads, until it is destroyed.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdTypes.h"

namespace platform {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    // A new banner, not yet loaded. The service holds it until destroy().
    static std::shared_ptr<BannerView> create(const std::string& adUnitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<> onBannerAdLoaded;
    AdEvent<AdError> onBannerAdLoadFailed;
    AdEvent<AdValue> onAdPaid;
    AdEvent<> onAdImpressionRecorded;
    AdEvent<> onAdClicked;
    AdEvent<> onAdFullScreenContentOpened;
    AdEvent<> onAdFullScreenContentClosed;

    // Events arrive on the service's thread after the load delay.
    void loadAd(const AdRequest& request);
    void destroy();
    void show();
    void hide();

    bool destroyed() const;
    bool loaded() const;
    bool hidden() const;
    const std::string& adUnitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    uint64_t serial() const { return serial_; }

    BannerView(std::string unitId, AdSize size, AdPosition position, uint64_t serial, uint64_t generation)
        : unitId_(std::move(unitId)), size_(size), position_(position), serial_(serial), generation_(generation) {}

private:
    friend class AdService;
    const std::string unitId_;
    const AdSize size_;
    const AdPosition position_;
    const uint64_t serial_;
    const uint64_t generation_;
    // Guarded by the service's lock.
    bool destroyed_ = false;
    bool loaded_ = false;
    bool hidden_ = false;
    uint64_t loadSerial_ = 0;  // the latest loadAd; an older completion is dropped
};

}  // namespace platform
