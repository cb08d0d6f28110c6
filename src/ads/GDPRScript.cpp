/*
 * Runs a chain of callbacks: the consent update leads to a form load, the load to a show, and the
 * dismissed form to another load. The loop ends when the status after a load is no longer
 * Required, or when any step reports an error, which is logged and not retried.
 */
#include "ads/GDPRScript.h"

#include "platform/ads/AdFrameSystem.h"
#include "platform/ads/ConsentInformation.h"
#include "platform/ads/MainThread.h"
#include "platform/core/Log.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(GDPRScript) {
    r.method("LoadConsentForm", &GDPRScript::LoadConsentForm);
}

void GDPRScript::Start() {
    MainThread::check("GDPRScript.Start");
    Engine::get().system<AdFrameSystem>();  // the form is drawn by the ads' overlay
    ConsentDebugSettings debug;
    debug.debugGeography = DebugGeography::EEA;
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = true;
    request.consentDebugSettings = debug;
    // Each callback that captures `this` goes through the guard, so that OnDestroy can cut it off
    // with one revoke; a bare lambda would escape that.
    ConsentInformation::update(request, callbacks_.wrap([this](std::optional<FormError> e) { OnConsentInfoUpdated(e); }));
}

void GDPRScript::OnDestroy() { callbacks_.revoke(); }

void GDPRScript::OnConsentInfoUpdated(std::optional<FormError> error) {
    if (error) {
        Debug::LogError(error->toString());
        return;
    }
    // With no form available the chain ends here without a log line.
    if (ConsentInformation::isConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
    ConsentForm::load(callbacks_.wrap([this](std::shared_ptr<ConsentForm> form, std::optional<FormError> e) {
        OnLoadConsentForm(std::move(form), e);
    }));
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    if (error) {
        Debug::LogError(error->toString());
        return;
    }
    // Stored before the status is checked, so heldForm() returns the latest loaded form even when
    // it is not shown.
    _consentForm.set(form);
    if (form && ConsentInformation::consentStatus() == ConsentStatus::Required) {
        form->show(callbacks_.wrap([this](std::optional<FormError> e) { OnShowForm(e); }));
    }
}

void GDPRScript::OnShowForm(std::optional<FormError> error) {
    if (error) {
        Debug::LogError(error->toString());
        return;
    }
    LoadConsentForm();  // a fresh form, shown at once while consent is still required
}

}  // namespace game
