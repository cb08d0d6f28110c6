/*
 * Checks how anchors, pivot, size and anchored position become a rectangle in screen pixels, and
 * how that result is read back from the Transform. A table of cases is laid out on screens of one
 * shape, then two of them on a portrait screen where the canvas has other proportions. The later
 * tests move the Transform directly, resize the screen, and load and copy a widget from scene
 * data.
 */
#include "UiFixture.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;

namespace {

// The size is the span between the anchors plus sizeDelta, and anchoredPosition moves the pivot
// from its anchor point. For the stretched case: 1920 - 40 = 1880 wide, centred, so x runs from 20
// to 1900. For the top-right case the pivot is at (1920 - 10, 1080 - 10), which is also the rect's
// top-right corner.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 bottomLeft, topRight;  // expected, canvas units from the canvas's lower-left corner
};

// 1920x1080 canvas units on a landscape screen.
const LayoutCase kLandscape[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {860, 490}, {1060, 590}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {110, 70}},
    {"stretched with 20 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {20, 20}, {1900, 1060}},
    {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {300, 100}, {-10, -10}, {1610, 970}, {1910, 1070}},
    {"bottom strip, pivot low", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 5}, {0, 5}, {1920, 85}},
};

class RectLayout : public uitest::UiTest {
protected:
    // Builds in the fixture's own engine and adds a new "Canvas" on each call, so calling it twice
    // in a test leaves two canvases of the same name.
    RectTransform* place(const LayoutCase& c) {
        GameObject* cv = canvas("Canvas");
        GameObject* g = engine.createObject("W", cv);
        auto* rt = g->AddComponent<RectTransform>();
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.anchoredPosition);
        return rt;
    }
    // Takes the expected corners in canvas units and multiplies them by scale to compare in
    // pixels. Corners run clockwise from the bottom left: 0 bottom-left, 1 top-left, 2 top-right,
    // 3 bottom-right. Other tests index worldCorners() in this order.
    static void expectCorners(const RectTransform& rt, Vec2 bl, Vec2 tr, float scale, const char* what) {
        Vec3 c[4];
        rt.GetWorldCorners(c);
        const Vec2 want[4] = {bl * scale, Vec2(bl.x, tr.y) * scale, tr * scale, Vec2(tr.x, bl.y) * scale};
        const char* names[4] = {"bottom-left", "top-left", "top-right", "bottom-right"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(c[i].x, want[i].x, 1e-3f) << what << " " << names[i];
            EXPECT_NEAR(c[i].y, want[i].y, 1e-3f) << what << " " << names[i];
        }
    }
};

TEST_F(RectLayout, AnchorsAndPivotPlaceTheRectAtTwoScreenSizesOfOneShape) {
    // 1280x720 has the reference's shape: the same layout, scaled by 2/3.
    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
        for (const LayoutCase& c : kLandscape) {
            // Built by hand because place() works in the fixture's engine. The screen size is set
            // before the canvas exists.
            Engine fresh;  // one world per case
            fresh.system<UISystem>().setScreenSize(screen);
            GameObject* cv = fresh.createObject("Canvas");
            cv->AddComponent<RectTransform>();
            cv->AddComponent<Canvas>();
            auto* rt = fresh.createObject("W", cv)->AddComponent<RectTransform>();
            rt->setAnchors(c.anchorMin, c.anchorMax);
            rt->setPivot(c.pivot);
            rt->setSizeDelta(c.sizeDelta);
            rt->setAnchoredPosition(c.anchoredPosition);
            // One factor serves both axes because the shape is the same: 1280 / 1920 = 720 / 1080.
            expectCorners(*rt, c.bottomLeft, c.topRight, screen.x / 1920.0f, c.what);
            // The Transform holds the pivot: its world position is the pivot in screen pixels.
            const Vec2 pivotCanvas = c.bottomLeft + (c.topRight - c.bottomLeft) * c.pivot;
            // In the centred case the pivot is at (960, 540) in canvas units, which is (640, 360)
            // in pixels on the smaller screen.
            EXPECT_NEAR(rt->transform().position().x, pivotCanvas.x * screen.x / 1920.0f, 1e-3f) << c.what;
            EXPECT_NEAR(rt->transform().position().y, pivotCanvas.y * screen.x / 1920.0f, 1e-3f) << c.what;
        }
    }
}

TEST_F(RectLayout, PortraitScreenKeepsAnchoredEdgesAndScalesByTheBlend) {
    ui().setScreenSize({1080, 1920});
    // Matching halfway between width and height: (1080/1920 * 1920/1080)^0.5 = 1.
    RectTransform* stretched = place(kLandscape[2]);
    // At scale 1 the canvas measures 1080 x 1920 units, so the inset of 20 now ends at 1060 and
    // 1900. The size follows the screen; the inset does not change.
    expectCorners(*stretched, {20, 20}, {1060, 1900}, 1, "stretched, portrait");
    RectTransform* corner = place(kLandscape[3]);
    expectCorners(*corner, {770, 1810}, {1070, 1910}, 1, "top-right, portrait");

    // 0 follows the width alone and 1 the height alone. Halfway is the geometric mean, not the
    // average: sqrt(0.5625) * sqrt(1.7778) = 0.75 * 1.3333 = 1.
    struct { float match; float scale; } kScales[] = {{0, 1080.0f / 1920.0f}, {1, 1920.0f / 1080.0f}, {0.5f, 1}};
    auto* c = engine.findByPath("/Canvas")->GetComponent<Canvas>();
    for (auto s : kScales) {
        c->matchWidthOrHeight = s.match;
        // Read with no frame in between, so the scale has to follow a changed match value at once.
        EXPECT_NEAR(c->currentScale(), s.scale, 1e-5f) << "match " << s.match;
    }
}

TEST_F(RectLayout, MovingTheTransformMovesTheRectAndBack) {
    GameObject* cv = canvas("Canvas");
    GameObject* panel = widget("Panel", cv, {100, -50}, {400, 300});
    auto* rt = panel->GetComponent<RectTransform>();
    const Vec3 home = panel->transform().position();
    EXPECT_NEAR(home.x, 960 + 100, 1e-3f);
    EXPECT_NEAR(home.y, 540 - 50, 1e-3f);

    // A slide-in puts the widget at world x = -1500 and tweens it back.
    panel->transform().setPosition({-1500, home.y, home.z});
    // The anchored position is worked out back from the world position, before any frame has run.
    // The anchor is the canvas centre at x 960, which gives -2460.
    EXPECT_NEAR(rt->anchoredPosition().x, -1500 - 960, 1e-3f);
    // The pivot is in the middle of a 400-wide panel, so the left edge lies 200 further left.
    EXPECT_NEAR(rt->worldCorners()[0].x, -1500 - 200, 1e-3f);
    frame();
    EXPECT_NEAR(panel->transform().position().x, -1500, 1e-3f) << "layout keeps what the Transform was given";
    panel->transform().setPosition(home);
    frame();
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -50, 1e-3f);

    // A child follows its parent's rectangle; a resized screen keeps anchors.
    GameObject* child = engine.createObject("Fill", panel);
    auto* crt = child->AddComponent<RectTransform>();
    // Anchored to the left half of the panel with no extra size: 400 * 0.5 = 200 wide.
    crt->setAnchors({0, 0}, {0.5f, 1});
    crt->setSizeDelta({0, 0});
    EXPECT_NEAR(crt->worldCorners()[2].x - crt->worldCorners()[0].x, 200, 1e-3f);
    ui().setScreenSize({960, 540});
    frame();
    // Half the screen gives scale 0.5. The panel's left edge is at 860 canvas units, so at 430
    // pixels, and the child's 200 units become 100 pixels.
    EXPECT_NEAR(crt->worldCorners()[0].x, (960 + 100 - 200) * 0.5f, 1e-3f);
    EXPECT_NEAR(crt->worldCorners()[2].x - crt->worldCorners()[0].x, 100, 1e-3f);
}

TEST_F(RectLayout, SceneDataGivesAnchoredPositionAndCopiesKeepTheirPlace) {
    // Badge has both a plain position and an anchoredPosition. The corners checked below match the
    // anchored one, so [5, 5, 0] must not move it.
    const char* scene = R"({"objects": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Badge", "position": [5, 5, 0], "components": [
                {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                 "sizeDelta": [120, 60], "anchoredPosition": [-30, 40]},
                {"type": "Image", "color": "#FF0000"}]}]}]})";
    LoadedTrees t = SceneLoader::loadText(scene, "badge.json");
    ASSERT_TRUE(t.ok()) << t.errors.front();
    engine.adoptLive(std::move(t.roots));
    GameObject* badge = engine.findByPath("/Canvas/Badge");
    frame();
    const auto c = badge->GetComponent<RectTransform>()->worldCorners();
    // Corner 3 is the bottom right, which is also the pivot: 30 left of the canvas's right edge
    // and 40 above its bottom.
    EXPECT_NEAR(c[3].x, 1920 - 30, 1e-3f);
    EXPECT_NEAR(c[3].y, 40, 1e-3f);

    GameObject* copy = engine.Instantiate(*badge, engine.findByPath("/Canvas"));
    frame();
    const auto cc = copy->GetComponent<RectTransform>()->worldCorners();
    // The copy has the same parent and the same anchor settings, so it must land exactly on the
    // original.
    EXPECT_NEAR(cc[3].x, c[3].x, 1e-3f);
    EXPECT_NEAR(cc[3].y, c[3].y, 1e-3f);
}

}  // namespace
