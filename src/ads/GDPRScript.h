#pragma once
// Asks the consent module, once when its scene starts, for the user's
// consent information, and shows the consent form while the module says
// consent is required. It stands alone: it neither waits for nor starts the
// ad controller and loads no scene when it is done.
//
// The module answers on the service's thread; the handlers only log, store
// the form and call the module again.
#include <memory>
#include <optional>

#include "platform/ads/AdSlot.h"
#include "platform/ads/CallbackGuard.h"
#include "platform/ads/ConsentForm.h"
#include "platform/core/Engine.h"

namespace game {

class GDPRScript : public platform::Component {
    TRUCK_COMPONENT(GDPRScript)
public:
    void Start() override;
    void OnDestroy() override;

    void LoadConsentForm();
    void OnConsentInfoUpdated(std::optional<platform::FormError> error);
    void OnLoadConsentForm(std::shared_ptr<platform::ConsentForm> form, std::optional<platform::FormError> error);
    void OnShowForm(std::optional<platform::FormError> error);

    std::shared_ptr<platform::ConsentForm> heldForm() const { return _consentForm.get(); }

private:
    platform::AdSlot<platform::ConsentForm> _consentForm;
    platform::CallbackGuard callbacks_;  // last: revoked first
};

}  // namespace game
