#pragma once
// Values of the consent module: the request parameters of an information
// update (with debug settings that pretend a geography) and its errors.
#include <string>
#include <vector>

#include "platform/ads/AdServiceConfig.h"

namespace platform {

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
    std::string toString() const;
};

}  // namespace platform
