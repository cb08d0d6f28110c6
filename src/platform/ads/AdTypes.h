#pragma once
// Plain values passed to and from the simulated ad service: sizes and
// positions, requests, the request configuration, errors, paid values and
// rewards.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* adFormatName(AdFormat format);

// Size of a banner in density-independent pixels (window pixels here).
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize banner() { return {320, 50}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// One ad request. The game builds a new one for every load.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

// Settings that apply to every request made after they are set.
struct RequestConfiguration {
    std::optional<bool> tagForUnderAgeOfConsent;
    std::optional<bool> tagForChildDirectedTreatment;
    std::string maxAdContentRating;  // empty: not set
    std::vector<std::string> testDeviceIds;
    friend bool operator==(const RequestConfiguration&, const RequestConfiguration&) = default;
};

// What went wrong with a load, a show or the inspector.
struct AdError {
    int code = 0;
    std::string domain = "platform.simulated-ads";
    std::string message;

    const std::string& getMessage() const { return message; }
    // The full text: code, domain and message.
    std::string toString() const;
};

// Revenue reported by a paid event: an amount in micros of the currency.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    Precision precision = Precision::Estimated;
    std::string currencyCode = "USD";
    int64_t value = 0;
};

// What a rewarded ad grants when it is watched to the end.
struct AdReward {
    std::string type = "coins";
    double amount = 0;
};

// Handed to the initialization callback: the state of each ad source.
struct InitializationStatus {
    std::map<std::string, bool> adapterReady;
};

}  // namespace platform
