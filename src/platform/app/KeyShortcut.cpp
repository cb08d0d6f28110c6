#include "platform/app/KeyShortcut.h"

#include <unordered_map>

#include "platform/app/AdEscapeKey.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace platform {
namespace {

// The frame in which each input button last clicked something, kept by the
// engine so every run (and every test's engine) starts afresh.
class KeyShortcutFrames : public EngineSystem {
public:
    std::unordered_map<int, int64_t> lastClick;  // by input button
};

}  // namespace

TRUCK_REGISTER(KeyShortcut) {
    r.validate([](const KeyShortcut& k, ReadContext& ctx) {
        if (Input::state().mapping().buttonIndex(k.button) < 0) ctx.errorAt("button", "\"" + k.button + "\" is no input button");
    });
    r.field("button", &KeyShortcut::button);
}

void KeyShortcut::Update() {
    if (index_ < 0) index_ = Input::state().mapping().buttonIndex(button);
    if (!Input::state().buttonDown(index_)) return;
    // The keys are the full-screen ad's while it covers the game.
    if (AdEscapeKey::keysTaken()) return;
    int64_t& last = Engine::get().system<KeyShortcutFrames>().lastClick.try_emplace(index_, -1).first->second;
    if (last == Time::frameCount()) return;
    if (!uncovered()) return;
    Button* b = need(GetComponent<Button>(), "Button beside the shortcut");
    if (b->Click()) last = Time::frameCount();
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
