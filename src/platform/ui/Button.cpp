/*
 * Invokes onClick for pointer clicks while the button is interactable, and lets code press it
 * through the UI system.
 */
#include "platform/ui/Button.h"

#include "platform/ui/UISystem.h"

namespace platform {

TRUCK_REGISTER(Button) {
    r.inherit<Selectable>();
    r.field("onClick", &Button::onClick);
    r.methodFn("Click", MethodSignature::None, [](Button& b, const MethodArg&) { b.Click(); });
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

bool Button::Click() {
    // Tested before the tap, so a refused press sends no pointer events either.
    if (!IsInteractable()) return false;
    Engine::get().system<UISystem>().tap(gameObject());
    return true;
}

}  // namespace platform
