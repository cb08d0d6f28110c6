/*
 * Show fills the label, reveals the panel and sets left_ to the full time, which Update counts
 * down until it hides the panel; a message arriving meanwhile starts the time afresh.
 */
#include "ui/Toast.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(Toast) {
    r.field("panel", &Toast::panel);
    r.field("label", &Toast::label);
    r.field("seconds", &Toast::seconds);
    r.method("Show", &Toast::Show);
}

void Toast::Awake() { instance = this; }

void Toast::Show(const std::string& message) {
    Debug::Log("Message shown: " + message);
    label->text = message;
    panel->SetActive(true);
    left_ = seconds;
}

void Toast::Update() {
    // Nothing is showing, so the panel is left alone instead of being hidden every frame.
    if (left_ <= 0) return;
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) panel->SetActive(false);
}

void Toast::show(const std::string& message) {
    if (Toast* t = instance.get()) t->Show(message);
    else Debug::Log("Message (no toast in this scene): " + message);
}

}  // namespace game
