/*
 * Places ads on a screen with plain arithmetic and sums up a screen state as one line of text. The
 * rectangle functions keep no state and depend on nothing but their arguments, so equal input
 * gives equal rectangles for drawing and for hit tests.
 */
#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
constexpr float kCloseSize = 48;
constexpr float kCloseMargin = 16;
}  // namespace

// The y axis points up, so top is the screen height less the banner height. A 320 × 50 banner at
// Top on a 1080 × 1920 screen gets x = (1080 - 320) / 2 = 380 and y = 1920 - 50 = 1870.
Rect bannerRect(AdSize size, AdPosition position, int width, int height) {
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    const float sw = static_cast<float>(width), sh = static_cast<float>(height);
    const float left = 0, centreX = (sw - w) / 2, right = sw - w;
    const float bottom = 0, centreY = (sh - h) / 2, top = sh - h;
    switch (position) {
        case AdPosition::Top: return {centreX, top, w, h};
        case AdPosition::Bottom: return {centreX, bottom, w, h};
        case AdPosition::TopLeft: return {left, top, w, h};
        case AdPosition::TopRight: return {right, top, w, h};
        case AdPosition::BottomLeft: return {left, bottom, w, h};
        case AdPosition::BottomRight: return {right, bottom, w, h};
        case AdPosition::Center: return {centreX, centreY, w, h};
    }
    // Reached when position holds none of the listed values; the banner then goes to the top-right
    // corner.
    return {right, top, w, h};
}

Rect closeButtonRect(const Rect& frame) {
    // A Rect starts at its lower-left corner, so both margin and size come off: a right edge at
    // 800 gives x = 800 - 16 - 48 = 736.
    return {frame.right() - kCloseMargin - kCloseSize, frame.top() - kCloseMargin - kCloseSize, kCloseSize, kCloseSize};
}

Rect panelRect(int width, int height, float share) {
    share = std::clamp(share, 0.1f, 1.0f);
    const float w = static_cast<float>(width) * share, h = static_cast<float>(height) * share;
    return {(static_cast<float>(width) - w) / 2, (static_cast<float>(height) - h) / 2, w, h};
}

std::string AdScreenState::describe() const {
    std::string s = "banners " + std::to_string(banners.size());
    if (fullScreen) {
        char buf[96];
        std::snprintf(buf, sizeof buf, ", %s %.1f s left%s%s", adFormatName(fullScreen->format), fullScreen->countdown(),
                      fullScreen->closeShown ? ", close shown" : "", fullScreen->rewardEarned ? ", reward earned" : "");
        s += buf;
    }
    if (inspector) s += ", inspector";
    if (consent) s += ", consent form";
    return s;
}

}  // namespace platform
