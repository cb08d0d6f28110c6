/*
 * Passes form loads and shows to the AdService singleton, moving the caller's callback along with
 * them.
 */
#include "platform/ads/ConsentForm.h"

#include "platform/ads/AdService.h"

namespace platform {

void ConsentForm::load(LoadCallback onLoaded) { AdService::instance().loadConsentForm(std::move(onLoaded)); }
void ConsentForm::show(ShowCallback onDismissed) { AdService::instance().showConsentForm(*this, std::move(onDismissed)); }

}  // namespace platform
