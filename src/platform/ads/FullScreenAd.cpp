/*
 * Answers the ad's state queries and destroys it through the AdService singleton, because the
 * flags involved are guarded by the service's lock.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdService.h"

namespace platform {

bool FullScreenAd::canShowAd() const { return AdService::instance().canShow(*this); }
void FullScreenAd::destroy() { AdService::instance().destroy(*this); }
bool FullScreenAd::destroyed() const { return AdService::instance().isDestroyed(*this); }
bool FullScreenAd::shown() const { return AdService::instance().wasShown(*this); }

}  // namespace platform
