/*
 * Formats consent errors as text and forwards consent updates, queries and resets to the AdService
 * singleton. The class holds no state of its own, so callers all ask about the same status.
 */
#include "platform/ads/ConsentInformation.h"

#include "platform/ads/AdService.h"

namespace platform {

std::string FormError::toString() const {
    return "FormError { Code: " + std::to_string(errorCode) + ", Message: " + message + " }";
}

void ConsentInformation::update(const ConsentRequestParameters& parameters, UpdateCallback onUpdated) {
    AdService::instance().updateConsent(parameters, std::move(onUpdated));
}
bool ConsentInformation::isConsentFormAvailable() { return AdService::instance().consentFormAvailable(); }
ConsentStatus ConsentInformation::consentStatus() { return AdService::instance().consentStatus(); }
void ConsentInformation::reset() { AdService::instance().resetConsent(); }

}  // namespace platform
