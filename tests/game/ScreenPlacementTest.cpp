// A widget's place follows the screen's shape: its portrait place on a tall
// screen, its own (or its landscape) place again when the window turns
// wide, for one widget or for every card under a list of trucks.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace gametest {
namespace {

using namespace platform;

// Loads a small scene from text, resizes the screen and compares each widget's position, scale and
// size with a table. One placement component sits on the clock it moves; the other sits on a
// separate object and reaches the panels through a root path and a child path. The clock has no
// landscape place, so on a wide screen it must return to its authored (396, -24). The panels do
// have one, so their authored (200, -40) is never expected.
const char* kPlacementScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Clock", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [396, -24], "sizeDelta": [200, 110]},
      {"type": "ScreenPlacement", "portraitAnchorMin": [0, 1], "portraitAnchorMax": [0, 1], "portraitPivot": [0, 1],
       "portraitPosition": [290, -150], "portraitSize": [200, 110]}]}]},
  {"name": "Trucks", "children": [
    {"name": "T0", "children": [{"name": "Card", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [200, -40], "sizeDelta": [500, 520]}]}]}]},
    {"name": "T1", "active": false, "children": [{"name": "Card", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [200, -40], "sizeDelta": [480, 500]}]}]}]}]},
  {"name": "Cards", "components": [{"type": "ScreenPlacement", "under": "/Trucks", "childPath": "Card/Panel", "keepSize": true,
    "landscape": true, "landscapePosition": [28, 40], "landscapeScale": 0.85, "portraitPosition": [0, 230]}]}]})";

class ScreenPlacementTest : public ::testing::Test {
protected:
    Engine engine;
    void SetUp() override {
        LoadedTrees t = SceneLoader::loadText(kPlacementScene, "placement.json");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a half-loaded scene.
        ASSERT_TRUE(t.ok()) << t.errors.front();
        // Hands the trees to the engine; t.roots is not to be used afterwards.
        engine.adoptLive(std::move(t.roots));
    }
    // The size is set before the frame, which gives the placements a chance to react to it.
    void screen(float w, float h) {
        engine.system<UISystem>().setScreenSize(Vec2(w, h));
        engine.frame(1.0f / 60);
    }
    // The path must exist and carry a RectTransform, as neither is checked. Objects under the
    // inactive T1 are found too.
    RectTransform& rect(const char* path) { return *engine.findByPath(path)->GetComponent<RectTransform>(); }
};

TEST_F(ScreenPlacementTest, EachShapeOfScreenGetsItsPlaceAndTurningBackRestoresIt) {
    struct Step {
        float w, h;
        Vec2 clock, card;
        float cardScale;
    };
    // The order matters: all steps run on one scene, and only a wide step after the tall one shows
    // that the portrait values are undone. The portrait scale is not given in the scene and is
    // expected to be 1.
    const Step steps[] = {
        {1280, 720, {396, -24}, {28, 40}, 0.85f},   // wide: the clock's own place, the cards' landscape one
        {720, 1280, {290, -150}, {0, 230}, 1.0f},   // tall
        {1024, 768, {396, -24}, {28, 40}, 0.85f},   // wide again, after a resize
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        screen(s.w, s.h);
        EXPECT_EQ(rect("/Canvas/Clock").anchoredPosition(), s.clock);
        for (const char* card : {"/Trucks/T0/Card/Panel", "/Trucks/T1/Card/Panel"}) {
            SCOPED_TRACE(card);
            EXPECT_EQ(rect(card).anchoredPosition(), s.card) << "hidden trucks' cards too";
            EXPECT_FLOAT_EQ(rect(card).transform().localScale().x, s.cardScale);
        }
        // The two panels differ in size on purpose of the check: one size applied to both would
        // fail on at least one of them.
        EXPECT_EQ(rect("/Trucks/T0/Card/Panel").sizeDelta(), Vec2(500, 520)) << "each card keeps its own size";
        EXPECT_EQ(rect("/Trucks/T1/Card/Panel").sizeDelta(), Vec2(480, 500));
    }
}

}  // namespace
}  // namespace gametest
