/*
 * Sends interstitial loads and shows to the AdService singleton, with the load callback moved on
 * rather than copied.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdService.h"

namespace platform {

void InterstitialAd::load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    AdService::instance().loadInterstitial(adUnitId, request, std::move(onLoaded));
}

void InterstitialAd::show() { AdService::instance().show(*this, nullptr); }

}  // namespace platform
