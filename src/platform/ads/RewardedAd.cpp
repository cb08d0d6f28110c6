/*
 * Hands the loading and showing of rewarded ads to the one AdService instance.
 */
#include "platform/ads/RewardedAd.h"

#include "platform/ads/AdService.h"

namespace platform {

void RewardedAd::load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    AdService::instance().loadRewarded(adUnitId, request, std::move(onLoaded));
}

void RewardedAd::show(RewardCallback onReward) {
    // Calling an empty std::function throws, so a no-op takes its place.
    if (!onReward) onReward = [](AdReward) {};
    AdService::instance().show(*this, std::move(onReward));
}

}  // namespace platform
