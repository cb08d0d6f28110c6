/*
 * Turns ad formats and errors into text; a format value outside the enum falls back to "banner".
 */
#include "platform/ads/AdTypes.h"

namespace platform {

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "banner";
}

// An empty domain or message still leaves its label in the text.
std::string AdError::toString() const {
    return "{ Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message + " }";
}

}  // namespace platform
