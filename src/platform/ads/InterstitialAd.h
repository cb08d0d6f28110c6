#pragma once
// An interstitial: a full-screen ad the player closes with its close button
// once it appears.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ads/FullScreenAd.h"

namespace platform {

class InterstitialAd : public FullScreenAd {
public:
    // Called on the service's thread with the ad, or with the load error.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    void show();

    InterstitialAd(std::string unitId, uint64_t serial, uint64_t generation)
        : FullScreenAd(AdFormat::Interstitial, std::move(unitId), serial, generation) {}
};

}  // namespace platform
