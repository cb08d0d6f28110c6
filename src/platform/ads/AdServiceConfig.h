#pragma once
// How the simulated ad service behaves: how long loads take, how often
// they fill, what a failure says, what a shown ad pays and rewards, how
// long the full-screen ads run and what the consent module answers.
// Read from the "simulation" object of data/config/ads.json; every key is
// optional, and a bad value is an error line and keeps the default.
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/core/FieldCodec.h"

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* consentStatusName(ConsentStatus status);

struct ConsentSimulation {
    bool userInEea = false;       // where the user is, as the module finds out
    // Debug geographies act only on test devices (this flag, or the id
    // "SIMULATED-DEVICE" in the debug settings' list), as they would on a real device.
    bool testDevice = false;
    bool formAvailable = true;
    std::string updateError;      // non-empty: the info update fails with this message
    std::string loadError;        // non-empty: loading a form fails
    std::string showError;        // non-empty: showing a form fails
    double delaySeconds = 0.1;    // update and form loads
};

struct AdServiceConfig {
    double initDelaySeconds = 0.2;
    double loadDelaySeconds = 0.5;
    double fillRate = 1;          // 0..1: chance that a load fills
    AdError noFillError{3, "platform.simulated-ads", "No fill."};
    bool emptyResults = false;    // loads answer with neither an ad nor an error
    double interstitialCloseAfterSeconds = 3;  // the close button appears then
    double rewardedSeconds = 15;  // watched to the end after this long
    AdReward reward{"coins", 10};
    AdValue paid{AdValue::Precision::Estimated, "USD", 1500};
    std::string inspectorError;   // non-empty: the inspector fails to open
    uint64_t seed = 1;            // the fill draws
    ConsentSimulation consent;

    // Reads the object's keys over the defaults; each fault adds a line
    // naming `label` and the key.
    static AdServiceConfig fromJson(const Json& object, const std::string& label, std::vector<std::string>& errors);
    // The "simulation" object of a config file; a missing file or object
    // gives the defaults (a missing file is reported, a missing object not).
    static AdServiceConfig loadFile(const std::string& path, std::vector<std::string>& errors);
};

}  // namespace platform
