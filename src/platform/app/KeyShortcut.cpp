#include "platform/app/KeyShortcut.h"

#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace platform {

TRUCK_REGISTER(KeyShortcut) {
    r.validate([](const KeyShortcut& k, ReadContext& ctx) {
        if (Input::state().mapping().buttonIndex(k.button) < 0) ctx.errorAt("button", "\"" + k.button + "\" is no input button");
    });
    r.field("button", &KeyShortcut::button);
}

void KeyShortcut::Update() {
    if (!Input::buttonDown(button)) return;
    // The frame in which each input button last clicked something.
    static std::unordered_map<std::string, int64_t> clickedIn;
    const int64_t frame = Time::frameCount();
    auto it = clickedIn.try_emplace(button, -1).first;
    if (it->second == frame) return;
    if (!uncovered()) return;
    Button* b = need(GetComponent<Button>(), "Button beside the shortcut");
    if (b->Click()) it->second = frame;
}

// A finger on the button's centre would reach it: no page or panel lies
// over it there.
bool KeyShortcut::uncovered() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return true;
    const auto corners = rect->worldCorners();
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const Graphic* top = Engine::get().system<UISystem>().raycast(Vec2(centre.x, centre.y));
    if (!top) return false;
    const GameObject& hit = top->gameObject();
    return &hit == &gameObject() || hit.isChildOf(&gameObject());
}

}  // namespace platform
