#pragma once
// Selectable: the part every control shares (Button, Slider, Scrollbar):
// the interactable switch and the colour tint that shows the control's
// state on its target graphic (normal, pressed, disabled).
//
// A control that is not interactable still covers what is under it (its
// graphics stay raycast targets) but ignores the pointer.
//
// Scene data: "interactable": true, "targetGraphic": "./Icon" (default: the
// first Graphic on the same object), "transition": "ColorTint" | "None",
// "normalColor", "pressedColor", "disabledColor", "colorMultiplier".
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
    TRUCK_COMPONENT(Selectable)
public:
    enum class Transition { None, ColorTint };
    static void registerFields(TypeBuilder<Selectable>& r);

    Transition transition = Transition::ColorTint;
    Handle<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable, enabled and active: the pointer acts on it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void applyState();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace platform
