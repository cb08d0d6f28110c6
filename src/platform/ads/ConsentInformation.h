#pragma once
// The consent module: asks (after a delay, answered on the service's
// thread) whether the user must be asked for consent, and tells whether a
// consent form can be loaded. The status lasts for the run; a user who
// consents through a form is Obtained from then on.
#include <functional>
#include <optional>

#include "platform/ads/ConsentTypes.h"

namespace platform {

class ConsentInformation {
public:
    using UpdateCallback = std::function<void(std::optional<FormError>)>;
    static void update(const ConsentRequestParameters& parameters, UpdateCallback onUpdated);
    static bool isConsentFormAvailable();
    static ConsentStatus consentStatus();
    // Forgets the status (Unknown) and the consent given.
    static void reset();
};

}  // namespace platform
