// The shipped menu pages read cleanly at every window size the game is
// looked at in: page titles on one line inside their bar, and the truck
// page's and the showroom's "not enough coins" message clear of the truck's
// card and of the buttons, the settings rows evenly spaced, and the main
// menu's show truck whole on screen, clear of the menu's buttons.
#include "MenuPageScene.h"

#include "menus/CarSelectionHandler.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace menutest {
namespace {

struct Screen {
    float w, h;
};
const Screen kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1440}, {720, 1280}};

Rect screenRect(const GameObject& g) {
    const auto c = g.GetComponent<RectTransform>()->worldCorners();
    return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

class ShippedLayouts : public MenuPageScene {
protected:
    void SetUp() override {
        MenuPageScene::SetUp();
        ASSERT_TRUE(SceneManager::system().loadSceneList(dataPath("scenes/scenes.json")));
    }
    void TearDown() override {
        CarSelectionHandler::carIndex = 0;
        MenuPageScene::TearDown();
    }
    void openAt(const char* scene, const Screen& s) {
        engine.system<UISystem>().setScreenSize(Vec2(s.w, s.h));
        RenderSystem::get().renderer().setScreenSize(int(s.w), int(s.h));
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        frames(2);
        seconds(1.3);  // the widgets' slide-in
        ASSERT_EQ(sceneName(), scene);
    }
};

TEST_F(ShippedLayouts, PageTitlesStayOnOneLineInsideTheirBar) {
    for (const Screen& s : kScreens) {
        for (const char* scene : {"0_LevelSelection", "0_Upgrade", "0_Showroom"}) {
            SCOPED_TRACE(testing::Message() << scene << " at " << s.w << "x" << s.h);
            openAt(scene, s);
            const Text& title = comp<Text>("/Canvas/TopBar/Title");
            EXPECT_EQ(title.layoutNow().lines.size(), 1u) << title.text;
            const Rect t = screenRect(at("/Canvas/TopBar/Title"));
            const Rect bar = screenRect(at("/Canvas/TopBar"));
            EXPECT_GE(t.y, bar.y - 0.5f);
            EXPECT_LE(t.top(), bar.top() + 0.5f);
        }
    }
}

TEST_F(ShippedLayouts, TheNotEnoughCoinsMessageLeavesTheTrucksCardAndButtonsClear) {
    struct Page {
        const char* scene;
        const char* card;                   // the card of figures of the truck shown (truck 1)
        std::vector<const char*> controls;  // what the player presses next
    };
    const Page pages[] = {
        {"0_Upgrade", "/Vehicles/Truck1/Card/Panel", {"/Canvas/BuyBtn"}},
        {"0_Showroom", "/Canvas/Figures/Card1", {"/Canvas/BuyBtn", "/Canvas/PrevBtn", "/Canvas/NextBtn", "/Canvas/StoreCorner/StoreBtn"}},
    };
    for (const Screen& s : kScreens) {
        for (const Page& p : pages) {
            SCOPED_TRACE(testing::Message() << p.scene << " at " << s.w << "x" << s.h);
            CarSelectionHandler::carIndex = 0;  // the truck page opens on the first truck
            openAt(p.scene, s);
            comp<Button>("/Canvas/NextBtn").onClick.Invoke();
            seconds(1.3f);  // the showroom's camera move, its page hidden meanwhile
            comp<Button>("/Canvas/BuyBtn").onClick.Invoke();  // 0 coins
            frames(2);
            ASSERT_TRUE(active("/Canvas/Toast/Panel")) << "the message is up";
            ASSERT_TRUE(active(p.card));
            const Rect message = screenRect(at("/Canvas/Toast/Panel"));
            std::vector<const char*> others{p.card};
            others.insert(others.end(), p.controls.begin(), p.controls.end());
            for (const char* other : others) {
                const Rect o = screenRect(at(other));
                EXPECT_FALSE(overlap(message, o)) << "message x " << message.x << ".." << message.right() << " y " << message.y
                                                  << ".." << message.top() << ", " << other << " x " << o.x << ".." << o.right()
                                                  << " y " << o.y << ".." << o.top();
            }
            for (const Rect& r : {message, screenRect(at(p.card))}) {
                EXPECT_GE(r.x, 0);
                EXPECT_LE(r.right(), s.w);
                EXPECT_GE(r.y, 0);
                EXPECT_LE(r.top(), s.h);
            }
            EXPECT_LE(comp<Text>("/Canvas/Toast/Panel/Text").layoutNow().lines.size(), 2u) << "the strip holds two lines";
        }
    }
}

// The settings panel's rows (title bar, sound with its hint, graphics, the
// two buttons at the foot) stand apart with even space between them: no
// row flush on the next, no empty band under the title.
TEST_F(ShippedLayouts, TheSettingsRowsAreEvenlySpaced) {
    const char* panel = "/Canvas/SettingsPage/Panel/";
    const std::vector<std::vector<const char*>> rows = {
        {"Header"}, {"SoundLabel", "SoundOnBtn", "Hint"}, {"GraphicsLabel", "GraphicsBtn"}, {"PrivacyBtn", "BackBtn"}};
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        openAt("0_MenuScene", s);
        comp<Button>("/Canvas/MenuPage/Row/SettingsBtn").onClick.Invoke();
        seconds(1.3f);
        const Rect whole = screenRect(at("/Canvas/SettingsPage/Panel"));
        std::vector<std::pair<float, float>> spans;  // each row's bottom and top
        for (const auto& row : rows) {
            float lo = 1e9f, hi = -1e9f;
            for (const char* w : row) {
                const Rect r = screenRect(at(std::string(panel) + w));
                lo = std::min(lo, r.y);
                hi = std::max(hi, r.top());
            }
            spans.emplace_back(lo, hi);
        }
        float least = 1e9f, most = -1e9f;
        for (size_t i = 1; i < spans.size(); ++i) {
            const float gap = spans[i - 1].first - spans[i].second;
            EXPECT_GE(gap, whole.h * 0.03f) << "row " << i << " is flush on the row above (gap " << gap << " px)";
            least = std::min(least, gap);
            most = std::max(most, gap);
        }
        EXPECT_LE(most, least * 1.5f) << "gaps between rows from " << least << " to " << most << " px";
        EXPECT_GE(spans.back().first - whole.y, whole.h * 0.03f) << "the buttons sit inside the panel";
    }
}

// The show truck on the main menu (every part of it: cab, wheels, trailer)
// as the menu's camera sees it, in screen pixels (y up).
Rect showTruckOnScreen(const GameObject& truck, const Camera& camera, const Screen& s) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    std::vector<const GameObject*> parts{&truck};
    for (size_t i = 0; i < parts.size(); ++i) {
        for (const auto& c : parts[i]->children()) parts.push_back(c.get());
        const MeshRenderer* r = parts[i]->GetComponent<MeshRenderer>();
        if (!r || !r->meshPtr()) continue;
        const Bounds& b = r->meshPtr()->bounds();
        for (int k = 0; k < 8; ++k) {
            const Vec3 local{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z};
            const Vec3 v = camera.WorldToViewportPoint(parts[i]->transform().TransformPoint(local));
            if (v.z <= 0) return Rect{-1e9f, -1e9f, 0, 0};  // behind the camera: not in view at all
            lo = glm::min(lo, Vec2(v.x * s.w, v.y * s.h));
            hi = glm::max(hi, Vec2(v.x * s.w, v.y * s.h));
        }
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(ShippedLayouts, TheMenusShowTruckStandsWholeOnScreenClearOfTheButtons) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        openAt("0_MenuScene", s);
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const Rect truck = showTruckOnScreen(at("/Backdrop/Truck"), *camera, s);
        ASSERT_GT(truck.w, 0) << "the truck has parts in view";
        EXPECT_GE(truck.x, 0) << "cut by the left edge";
        EXPECT_LE(truck.right(), s.w) << "cut by the right edge";
        EXPECT_GE(truck.y, 0) << "cut by the bottom edge";
        EXPECT_LE(truck.top(), s.h) << "cut by the top edge";
        EXPECT_GT(truck.h, s.h * 0.08f) << "big enough to see";
        for (const char* widget : {"/Canvas/MenuPage/Title", "/Canvas/MenuPage/PlayBtn", "/Canvas/MenuPage/Row",
                                   "/Canvas/MenuPage/Icons", "/Canvas/MenuPage/Coins", "/Canvas/MenuPage/QuitBtn"}) {
            const Rect w = screenRect(at(widget));
            EXPECT_FALSE(overlap(truck, w)) << widget << " covers the truck: truck x " << truck.x << ".." << truck.right()
                                            << " y " << truck.y << ".." << truck.top() << ", widget x " << w.x << ".."
                                            << w.right() << " y " << w.y << ".." << w.top();
        }
    }
}

}  // namespace
}  // namespace menutest
