/*
 * Forwards each banner operation to the AdService singleton, which creates the view and keeps its
 * state. The flags are guarded by the service's lock, so the queries go through it too instead of
 * reading the fields here.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdService.h"

namespace platform {

std::shared_ptr<BannerView> BannerView::create(const std::string& adUnitId, AdSize size, AdPosition position) {
    return AdService::instance().createBanner(adUnitId, size, position);
}

void BannerView::loadAd(const AdRequest& request) { AdService::instance().loadBanner(*this, request); }
void BannerView::destroy() { AdService::instance().destroy(*this); }
// setHidden takes the hidden state, so show passes false.
void BannerView::show() { AdService::instance().setHidden(*this, false); }
void BannerView::hide() { AdService::instance().setHidden(*this, true); }
bool BannerView::destroyed() const { return AdService::instance().isDestroyed(*this); }
bool BannerView::loaded() const { return AdService::instance().isLoaded(*this); }
bool BannerView::hidden() const { return AdService::instance().isHidden(*this); }

}  // namespace platform
