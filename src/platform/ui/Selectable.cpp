/*
 * Keeps the pressed flag and the interactable switch, and turns them into a tint on the target
 * graphic. A change of either flag is followed by applyState, except on disable, where the tint
 * goes back to white. The colour fields are read only when applyState runs, so a newly assigned
 * colour shows at the next state change.
 */
#include "platform/ui/Selectable.h"

namespace platform {

TRUCK_REGISTER(Selectable) { Selectable::registerFields(r); }

void Selectable::registerFields(TypeBuilder<Selectable>& r) {
    r.field("interactable", &Selectable::interactable_);
    r.enumField("transition", &Selectable::transition,
                {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
    r.field("targetGraphic", &Selectable::targetGraphic);
    r.field("normalColor", &Selectable::normalColor);
    r.field("pressedColor", &Selectable::pressedColor);
    r.field("disabledColor", &Selectable::disabledColor);
    r.field("colorMultiplier", &Selectable::colorMultiplier);
}

void Selectable::Awake() {
    if (!targetGraphic.assigned()) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    pressed_ = false;
    applyState();
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.get()) g->setTint(Color::white());
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Dropping the press here keeps the control from showing as pressed when it is switched back
    // on mid-press.
    if (!on) pressed_ = false;
    applyState();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    applyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    applyState();
}

void Selectable::applyState() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        g->setTint(Color::white());
        return;
    }
    // Disabled wins over pressed. Channels are capped at 1: 0.784 with a multiplier of 1.5 would
    // be 1.176.
    const Color& c = !interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor;
    const float m = colorMultiplier;
    g->setTint({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

}  // namespace platform
