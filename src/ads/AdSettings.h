#pragma once
// The game's ad settings from data/config/ads.json: the ad unit of each
// format and the one keyword every request carries. A missing or bad entry
// is an error line and stays empty (the service then refuses that load with
// its own error, which the controller logs).
#include <string>
#include <vector>

namespace game {

struct AdSettings {
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string requestKeyword;

    // Faults go to `errors`, one line each, naming the file and the key.
    static AdSettings fromText(const std::string& text, const std::string& label, std::vector<std::string>& errors);
    static AdSettings loadFile(const std::string& path, std::vector<std::string>& errors);
    // data/config/ads.json, faults logged at error level.
    static AdSettings loadDefault();
};

}  // namespace game
