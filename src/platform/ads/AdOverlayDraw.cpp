/*
 * Paints a snapshot of the ad service's screen state with plain rectangles and text. drawAdScreen
 * picks the parts that are present and passes each to its own helper, and the helpers share the
 * colours, the text style and the close button. Nothing here changes the state. Coordinates count
 * from the lower-left corner, so a larger y is higher up.
 */
#include "platform/ads/AdOverlayDraw.h"

#include <cmath>
#include <string>

namespace platform {
namespace {

const Color kInk{0.1f, 0.1f, 0.12f, 1};
const Color kPaper{0.97f, 0.97f, 0.95f, 1};
const Color kAccent{0.16f, 0.45f, 0.85f, 1};
const Color kShade{0, 0, 0, 0.6f};

TextStyle style(float size, TextAlignH h = TextAlignH::Center, TextAlignV v = TextAlignV::Middle) {
    TextStyle s;
    s.size = size;
    s.alignH = h;
    s.alignV = v;
    return s;
}

void closeButton(Overlay& o, const Rect& r) {
    o.drawRect(r, Color{0, 0, 0, 0.75f});
    // The X scales with the button: a height of 40 gives a text size of 24.
    o.drawText("X", r, style(r.h * 0.6f), Color::white());
}

// A small tag in the corner marks every simulated creative, as test ads are marked.
void adTag(Overlay& o, const Rect& frame) {
    // Sits inside the upper-left corner: on a frame from y 0 to 50 the tag covers 32 to 50.
    Rect tag{frame.x, frame.top() - 18, 34, 18};
    o.drawRect(tag, Color{1, 0.8f, 0.1f, 1});
    o.drawText("Ad", tag, style(13), kInk);
}

void banner(Overlay& o, const AdScreenBanner& b) {
    o.drawRect(b.rect, kPaper);
    // A strip 3 units high along the banner's lower edge, drawn after the background so it stays
    // visible.
    o.drawRect({b.rect.x, b.rect.y, b.rect.w, 3}, kAccent);
    o.drawText("Test banner 320x50", b.rect, style(16), kInk, b.rect);
    adTag(o, b.rect);
}

void fullScreen(Overlay& o, const AdScreenFullScreen& f) {
    o.drawRect(f.frame, Color{0.08f, 0.1f, 0.16f, 1});
    const bool rewarded = f.format == AdFormat::Rewarded;
    // Layout follows the frame's height. At 1080 the title spans y 594 to 810 with a text size of
    // about 76; the minimum of 24 takes over below a height of about 343.
    Rect title{f.frame.x, f.frame.y + f.frame.h * 0.55f, f.frame.w, f.frame.h * 0.2f};
    o.drawText(rewarded ? "Test rewarded video" : "Test interstitial", title, style(std::max(24.0f, f.frame.h * 0.07f)),
               Color::white());
    std::string line;
    // Rounded up, so 4.2 s left reads as 5 and 0 appears only once the countdown has run out.
    const int left = static_cast<int>(std::ceil(f.countdown()));
    // A rewarded ad's line follows rewardEarned, an interstitial's follows closeShown. The button
    // itself depends on closeShown for both.
    if (rewarded) line = f.rewardEarned ? "Reward earned - close the ad" : "Reward in " + std::to_string(left) + " s";
    else line = f.closeShown ? "Tap X to close" : "Close in " + std::to_string(left) + " s";
    Rect sub{f.frame.x, f.frame.y + f.frame.h * 0.4f, f.frame.w, f.frame.h * 0.1f};
    o.drawText(line, sub, style(std::max(18.0f, f.frame.h * 0.04f)), Color{0.85f, 0.88f, 0.95f, 1});
    // The test avoids a division by zero for an ad with no length. The share is capped at 1: 2 s
    // of 5 fills 0.4 of the bar, and 6 s of 5 just fills it.
    if (f.length > 0) {
        const float done = static_cast<float>(std::min(1.0, f.elapsed / f.length));
        Rect bar{f.frame.x + f.frame.w * 0.2f, f.frame.y + f.frame.h * 0.3f, f.frame.w * 0.6f, 10};
        o.drawRect(bar, Color{1, 1, 1, 0.2f});
        o.drawRect({bar.x, bar.y, bar.w * done, bar.h}, kAccent);
    }
    adTag(o, f.frame);
    if (f.closeShown) closeButton(o, f.closeButton);
}

// Dims the whole screen, then lays the form's background on top; callers draw their content
// afterwards.
void panel(Overlay& o, int width, int height, const Rect& frame) {
    o.drawRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, kShade);
    o.drawRect(frame, kPaper);
}

void inspector(Overlay& o, const AdScreenState& s, const AdScreenInspector& i) {
    panel(o, s.width, s.height, i.frame);
    Rect head{i.frame.x + 24, i.frame.top() - 72, i.frame.w - 48, 48};
    o.drawText("Ad inspector", head, style(28, TextAlignH::Left), kInk);
    std::string body;
    for (auto& l : i.lines) body += l + "\n";
    // Leaves 24 units under the heading: in a frame 600 high the text covers 24 to 504 and the
    // heading 528 to 576.
    Rect text{i.frame.x + 24, i.frame.y + 24, i.frame.w - 48, i.frame.h - 120};
    o.drawText(body, text, style(18, TextAlignH::Left, TextAlignV::Top), kInk, i.frame);
    closeButton(o, i.closeButton);
}

void consent(Overlay& o, const AdScreenState& s, const AdScreenConsent& c) {
    panel(o, s.width, s.height, c.frame);
    Rect head{c.frame.x + 24, c.frame.top() - 80, c.frame.w - 48, 56};
    o.drawText("Your privacy choices", head, style(28), kInk);
    // Fills the space between button and heading with a gap of 24 at each end: with the button's
    // top at 100 and the heading at 400, it covers 124 to 376. The heading must be more than 48
    // above the button for any height to remain.
    Rect text{c.frame.x + 32, c.consentButton.top() + 24, c.frame.w - 64, head.y - c.consentButton.top() - 48};
    TextStyle body = style(18, TextAlignH::Center, TextAlignV::Top);
    body.wrap = true;
    o.drawText("This game and its ad partners ask to use data from your device to show you ads. "
               "Choose Consent to allow it, or close this form to decide later.",
               text, body, kInk, c.frame);
    o.drawRect(c.consentButton, kAccent);
    o.drawText("Consent", c.consentButton, style(22), Color::white());
    closeButton(o, c.closeButton);
}

}  // namespace

// Later parts cover earlier ones, so the consent form ends up on top and banners at the bottom.
void drawAdScreen(Overlay& overlay, const AdScreenState& s) {
    for (auto& b : s.banners) banner(overlay, b);
    if (s.fullScreen) fullScreen(overlay, *s.fullScreen);
    if (s.inspector) inspector(overlay, s, *s.inspector);
    if (s.consent) consent(overlay, s, *s.consent);
}

}  // namespace platform
