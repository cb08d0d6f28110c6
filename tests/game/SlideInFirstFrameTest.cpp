// A page that slides in is never drawn at its final place before its slide
// has begun: on every frame of the slide's start each of its widgets stands
// well left of where it ends, at each shape of window the game is looked at in
// (in portrait the bars are placed for the screen's shape on their first
// frame, which once drew them at home for a frame and then jumped them off
// to the left). Pages opened by a real click go through the pointer.
#include "MenuPageScene.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace menutest {
namespace {

struct WindowSize {
    float w, h;
};
// One window of each shape: the placements follow the shape, and the canvas
// scales the same shape's sizes alike.
const WindowSize kWindowSizes[] = {{1280, 720}, {1024, 768}, {720, 1280}};

class SlideInFirstFrame : public MenuPageScene {
protected:
    void SetUp() override {
        MenuPageScene::SetUp();
        ASSERT_TRUE(SceneManager::system().loadSceneList(dataPath("scenes/scenes.json")));
    }
    UISystem& ui() { return engine.system<UISystem>(); }
    void screen(const WindowSize& s) {
        ui().setScreenSize(Vec2(s.w, s.h));
        RenderSystem::get().renderer().setScreenSize(int(s.w), int(s.h));
    }
    // Pointer down on one frame and up on the next at the button's middle:
    // the click comes in at the start of the second frame, as a player's.
    void clickAt(const std::string& path) {
        const auto c = comp<RectTransform>(path).worldCorners();
        const Vec2 mid = Vec2(c[0] + c[2]) * 0.5f;
        const Vec2 window{mid.x, ui().screenSize().y - mid.y};
        ui().feedPointer({window, true, true, false});
        frames(1);
        ui().feedPointer({window, false, false, true});
    }
    // Waits in long frames: only where the slides end matters here.
    void skip(float s) { frames(int(std::ceil(s / 0.1f)), 0.1f); }
    float x(const std::string& path) const { return at(path).transform().position().x; }
};

TEST_F(SlideInFirstFrame, NoSlidingPageIsDrawnAtItsPlaceBeforeItsSlide) {
    struct Page {
        const char* button;  // nullptr: the page slides in as its scene loads
        std::vector<const char*> widgets;
        const char* back;  // the button that closes it again
    };
    struct Scene {
        const char* name;
        std::vector<Page> pages;
    };
    const Scene scenes[] = {
        {"0_MenuScene",
         {{nullptr, {"/Canvas/MenuPage/Title", "/Canvas/MenuPage/PlayBtn", "/Canvas/MenuPage/Row", "/Canvas/MenuPage/Icons"}, nullptr},
          {"/Canvas/MenuPage/Row/SettingsBtn", {"/Canvas/SettingsPage/Panel"}, "/Canvas/SettingsPage/Panel/BackBtn"},
          {"/Canvas/MenuPage/Row/StoreBtn", {"/Canvas/StorePage/Panel"}, nullptr}}},
        {"0_LevelSelection", {{nullptr, {"/Canvas/TopBar"}, nullptr}}},
        {"0_Showroom",
         {{nullptr, {"/Canvas/TopBar", "/Canvas/StoreCorner", "/Canvas/PrevBtn", "/Canvas/NextBtn", "/Canvas/Figures"}, nullptr}}},
        {"0_LevelComplete", {{nullptr, {"/Canvas/Header", "/Canvas/ScorePanel"}, nullptr}}},
    };
    for (const WindowSize& s : kWindowSizes) {
        screen(s);
        for (const Scene& scene : scenes) {
            ASSERT_TRUE(SceneManager::LoadScene(scene.name));
            for (const Page& p : scene.pages) {
                SCOPED_TRACE(testing::Message() << scene.name << " " << (p.button ? p.button : "on load") << " at " << s.w
                                                << "x" << s.h);
                if (p.button) clickAt(p.button);
                std::vector<std::vector<float>> drawn(p.widgets.size());
                for (int f = 0; f < 3; ++f) {
                    frames(1);
                    for (size_t i = 0; i < p.widgets.size(); ++i) drawn[i].push_back(x(p.widgets[i]));
                }
                skip(2.5f);
                for (size_t i = 0; i < p.widgets.size(); ++i) {
                    const float home = x(p.widgets[i]);
                    for (size_t f = 0; f < drawn[i].size(); ++f) {
                        EXPECT_LT(drawn[i][f], home - s.w * 0.5f) << p.widgets[i] << " drawn at x " << drawn[i][f]
                                                                  << " on frame " << f + 1 << "; its place is " << home;
                    }
                }
                if (p.back) {
                    clickAt(p.back);
                    skip(2.5f);
                }
            }
        }
    }
}

// The level map's cards are what the page is for: they stand on the screen
// from the scene's first frame (only the top bar slides), where a slide of
// the whole map kept them off to the left while the page showed a bare field.
TEST_F(SlideInFirstFrame, TheLevelMapsCardsAreOnScreenFromItsFirstFrame) {
    const char* cards[] = {"/Canvas/Map/Viewport/Content/Level1", "/Canvas/Map/Viewport/Content/Level2"};
    for (const WindowSize& s : kWindowSizes) {
        screen(s);
        ASSERT_TRUE(SceneManager::LoadScene("0_LevelSelection"));
        for (int f = 1; f <= 3; ++f) {
            frames(1);
            for (const char* card : cards) {
                const auto c = comp<RectTransform>(card).worldCorners();
                EXPECT_TRUE(c[0].x >= 0 && c[2].x <= s.w && c[0].y >= 0 && c[2].y <= s.h)
                    << card << " at " << s.w << "x" << s.h << " on frame " << f << ": from (" << c[0].x << ", "
                    << c[0].y << ") to (" << c[2].x << ", " << c[2].y << ")";
            }
        }
    }
}

}  // namespace
}  // namespace menutest
