#pragma once
// Draws what the ad service has on screen into the renderer's 2D overlay:
// banners in their corners, a full-screen ad over everything with its
// countdown and close button, the inspector and the consent form. The
// rectangles are the ones AdService::press hit-tests.
#include "platform/ads/AdScreen.h"
#include "platform/render/Overlay.h"

namespace platform {

void drawAdScreen(Overlay& overlay, const AdScreenState& screen);

}  // namespace platform
