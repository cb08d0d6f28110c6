#pragma once
// Widgets built in code on a fresh engine, and a pointer driven frame by frame.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    platform::Engine engine;

    platform::UISystem& ui() { return engine.system<platform::UISystem>(); }

    platform::GameObject* canvas(const std::string& name, int sortingOrder = 0) {
        platform::GameObject* g = engine.createObject(name);
        g->AddComponent<platform::RectTransform>();
        g->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
        return g;
    }

    // A widget at `pos` (canvas units from its anchors), `size` big, with
    // anchors and pivot at the centre unless changed afterwards.
    platform::GameObject* widget(const std::string& name, platform::GameObject* parent, platform::Vec2 pos,
                                 platform::Vec2 size) {
        platform::GameObject* g = engine.createObject(name, parent);
        auto* rt = g->AddComponent<platform::RectTransform>();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return g;
    }

    platform::GameObject* image(const std::string& name, platform::GameObject* parent, platform::Vec2 pos,
                                platform::Vec2 size) {
        platform::GameObject* g = widget(name, parent, pos, size);
        g->AddComponent<platform::Image>();
        return g;
    }

    void frame(float dt = 1.0f / 60.0f) { engine.frame(dt); }

    // The pointer in UI pixels (y up) is turned into window pixels (y down).
    platform::PointerState pointerAt(platform::Vec2 p, bool held, bool down, bool up) {
        return {{p.x, ui().screenSize().y - p.y}, held, down, up};
    }
    void pointerDown(platform::Vec2 at) { ui().feedPointer(pointerAt(at, true, true, false)); frame(); }
    void pointerMove(platform::Vec2 at) { ui().feedPointer(pointerAt(at, true, false, false)); frame(); }
    void pointerUp(platform::Vec2 at) { ui().feedPointer(pointerAt(at, false, false, true)); frame(); }
    void click(platform::Vec2 at) { pointerDown(at); pointerUp(at); }

    static platform::Vec2 centreOf(platform::GameObject* g) {
        const auto c = g->GetComponent<platform::RectTransform>()->worldCorners();
        return platform::Vec2(c[0] + c[2]) * 0.5f;
    }
};

}  // namespace uitest
