// What the ad overlay draws lands where the service hit-tests presses.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdsFixture.h"
#include "platform/ads/AdOverlayDraw.h"

using namespace platform;

namespace {

// Starts inside out, so the first vertex sets all four sides.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Box bounds(const Overlay& o) {
    Box b;
    for (size_t i = 0; i < o.vertices().size(); ++i) {
        const Vec2 p = o.vertices()[i].position;
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Asks for a vertex more than one unit inside the rectangle, so corners lying on its border do not
// count. A larger shape that merely covers the rectangle does not count either, as its corners are
// outside.
bool anyVertexIn(const Overlay& o, const Rect& r) {
    return std::any_of(o.vertices().begin(), o.vertices().end(), [&](const OverlayVertex& v) {
        return v.position.x > r.x + 1 && v.position.x < r.right() - 1 && v.position.y > r.y + 1 && v.position.y < r.top() - 1;
    });
}

TEST(AdOverlayDraw, BannerStaysInItsRectangle) {
    AdScreenState s;
    s.width = 1280;
    s.height = 720;
    s.banners.push_back({1, "b", bannerRect(AdSize::banner(), AdPosition::TopRight, 1280, 720)});
    Overlay o;
    drawAdScreen(o, s);
    // Needed for the checks below to mean anything: with no vertices x0 and y0 stay at 1e9 and x1
    // and y1 at -1e9, which would pass all four.
    ASSERT_FALSE(o.empty());
    const Box b = bounds(o);
    // The banner is 320 x 50 and y counts upwards, so at the top right it begins at 1280 - 320 =
    // 960 and 720 - 50 = 670.
    EXPECT_GE(b.x0, 960);
    EXPECT_LE(b.x1, 1280);
    EXPECT_GE(b.y0, 670);
    EXPECT_LE(b.y1, 720);
}

TEST(AdOverlayDraw, FullScreenAdCoversTheScreenAndDrawsItsCloseButtonOnlyWhenShown) {
    for (bool closeShown : {false, true}) {
        SCOPED_TRACE(closeShown ? "close shown" : "close hidden");
        AdScreenState s;
        s.width = 800;
        s.height = 600;
        AdScreenFullScreen f;
        f.format = AdFormat::Interstitial;
        f.length = 3;
        // The state is made by hand, without the service, so elapsed is chosen to fit closeShown:
        // 3 of 3 seconds with the button, 1 of 3 without.
        f.elapsed = closeShown ? 3 : 1;
        f.closeShown = closeShown;
        f.frame = {0, 0, 800, 600};
        f.closeButton = closeButtonRect(f.frame);
        s.fullScreen = f;
        Overlay o;
        drawAdScreen(o, s);
        const Box b = bounds(o);
        EXPECT_EQ(b.x0, 0);
        EXPECT_EQ(b.y0, 0);
        EXPECT_EQ(b.x1, 800);
        EXPECT_EQ(b.y1, 600);
        // The button's rectangle is filled in on both passes, so closeShown alone has to decide
        // whether it is drawn.
        EXPECT_EQ(anyVertexIn(o, f.closeButton), closeShown);
    }
}

class AdOverlayOnService : public adstest::AdsTest {};

TEST_F(AdOverlayOnService, ConsentFormButtonsAreDrawnWhereTheyArePressed) {
    AdServiceConfig cfg = adstest::fastConfig();
    cfg.consent.userInEea = true;
    ads().configure(cfg);
    ConsentInformation::update({}, nullptr);
    settle();
    ConsentForm::load([](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { f->show(nullptr); });
    settle();
    const AdScreenState s = ads().screen(1280, 720);
    ASSERT_TRUE(s.consent);
    Overlay o;
    drawAdScreen(o, s);
    EXPECT_TRUE(anyVertexIn(o, s.consent->consentButton));
    EXPECT_TRUE(anyVertexIn(o, s.consent->closeButton));
    const Rect b = s.consent->consentButton;
    // Presses the middle of the rectangle just drawn, with the same 1280 x 720 the layout was made
    // for. The consent status then tells that the press reached this button and not the close
    // button.
    EXPECT_TRUE(ads().press({b.x + b.w / 2, b.y + b.h / 2}, 1280, 720));
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
}

}  // namespace
