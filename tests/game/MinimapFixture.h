#pragma once
// A minimap on its own: a 1280x720 screen (the 1920x1080 canvas drawn at
// two thirds), a 300x150 panel with the controller, and a map camera
// straight above the truck at the origin, orthographic, 10 m from the
// centre to each edge of its square view, the world's +z up the map. So an
// object at (x, _, z) is seen at viewport (0.5 + x / 20, 0.5 + z / 20).
// The fixture names the truck itself: there is no play-scene controller.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "play/MiniMapController.h"

namespace gametest {

class MinimapTest : public ::testing::Test {
protected:
    platform::Engine engine;
    platform::LogCapture log;
    platform::GameObject* panel = nullptr;
    platform::GameObject* truck = nullptr;
    platform::GameObject* iconTemplate = nullptr;
    game::MiniMapController* map = nullptr;
    platform::RectTransform* panelRect = nullptr;

    static constexpr platform::Vec2 kPanelSize{300, 150};

    void SetUp() override {
        using namespace platform;
        game::MiniMapController::mapObjects->clear();  // the registry outlives every engine
        engine.system<UISystem>().setScreenSize({1280, 720});
        GameObject* canvas = engine.createObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        panel = engine.createObject("Map", canvas);
        panelRect = panel->AddComponent<RectTransform>();
        panelRect->setSizeDelta(kPanelSize);
        panelRect->setAnchoredPosition({-400, 100});

        GameObject* cam = engine.createObject("MapCamera");
        cam->transform().setPosition({0, 50, 0});
        cam->transform().setRotation(eulerDegrees(90, 0, 0));
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10;
        camera->targetTexture = std::make_shared<RenderTexture>(256, 256);

        truck = engine.createObject("Truck");
        map = panel->AddComponent<game::MiniMapController>();
        map->mapCamera = camera;
        // With no play-scene controller here, the controller's own search
        // for the truck (a call due the frame after its first) finds nothing,
        // with one error line; the test names the truck instead.
        frames(2);
        log.clear();
        map->playerPos = truck;

        iconTemplate = engine.createObject("IconTemplate", canvas);
        iconTemplate->AddComponent<RectTransform>()->setSizeDelta({20, 20});
        iconTemplate->AddComponent<Image>();
    }
    void TearDown() override { game::MiniMapController::mapObjects->clear(); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }

    platform::GameObject* object(const char* name, platform::Vec3 at) {
        platform::GameObject* g = engine.createObject(name);
        g->transform().setPosition(at);
        return g;
    }
    platform::GameObject* registered(const char* name, platform::Vec3 at) {
        platform::GameObject* g = object(name, at);
        game::MiniMapController::RegisterMapObject(g, iconTemplate->GetComponent<platform::Image>());
        return g;
    }
    platform::GameObject& icon(size_t entry) const {
        return game::MiniMapController::mapObjects->at(entry).icon->gameObject();
    }
    // Where the icon stands in the panel's own rectangle, in canvas units
    // from the panel's lower-left corner as a fraction of its size.
    platform::Vec2 onPanel(const platform::GameObject& g) const {
        const platform::Vec3 p = g.transform().position();
        const platform::Vec2 local = panelRect->screenToLocal({p.x, p.y});
        const platform::Rect r = panelRect->rect();
        return {(local.x - r.x) / r.w, (local.y - r.y) / r.h};
    }
};

}  // namespace gametest
