#pragma once
// A rewarded ad: a full-screen ad that grants its reward when the player
// watches it to the end. Closing it sooner grants nothing.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ads/FullScreenAd.h"

namespace platform {

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    using RewardCallback = std::function<void(AdReward)>;

    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    // onReward is called on the service's thread when the ad has been
    // watched to the end.
    void show(RewardCallback onReward);
    // The reward this ad grants.
    AdReward getRewardItem() const { return reward_; }

    RewardedAd(std::string unitId, uint64_t serial, uint64_t generation, AdReward reward)
        : FullScreenAd(AdFormat::Rewarded, std::move(unitId), serial, generation), reward_(std::move(reward)) {}

private:
    const AdReward reward_;
};

}  // namespace platform
