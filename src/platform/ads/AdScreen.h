#pragma once
// What the ad service has on the screen, laid out for a screen size: the
// banners in their corners, a full-screen ad with its close button and
// countdown, the inspector and a consent form. Pixels with the origin at the
// lower-left corner, y up (the overlay's frame). AdService::screen() makes
// one; drawAdScreen (AdOverlayDraw.h) draws it; AdService::press hit-tests
// the same rectangles, so what is drawn is what can be pressed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/render/RenderTypes.h"

namespace platform {

struct AdScreenBanner {
    uint64_t serial = 0;
    std::string unitId;
    Rect rect;
};

struct AdScreenFullScreen {
    AdFormat format = AdFormat::Interstitial;
    uint64_t serial = 0;
    std::string unitId;
    double elapsed = 0;    // seconds on screen
    double length = 0;     // interstitial: until the close button; rewarded: until the reward
    bool closeShown = false;
    bool rewardEarned = false;
    Rect frame;            // the whole screen
    Rect closeButton;
    double countdown() const { return length > elapsed ? length - elapsed : 0; }
};

struct AdScreenInspector {
    Rect frame;
    Rect closeButton;
    std::vector<std::string> lines;
};

struct AdScreenConsent {
    Rect frame;
    Rect consentButton;
    Rect closeButton;
};

struct AdScreenState {
    int width = 0, height = 0;
    std::vector<AdScreenBanner> banners;
    std::optional<AdScreenFullScreen> fullScreen;
    std::optional<AdScreenInspector> inspector;
    std::optional<AdScreenConsent> consent;

    // One line for logs and scenario prints: "banners 1, interstitial 2.0 s left".
    std::string describe() const;
};

// Where a banner of `size` at `position` sits on a width × height screen.
Rect bannerRect(AdSize size, AdPosition position, int width, int height);
// The close button in the top-right corner of `frame`.
Rect closeButtonRect(const Rect& frame);
// A centred panel taking the given share of the screen.
Rect panelRect(int width, int height, float share);

}  // namespace platform
