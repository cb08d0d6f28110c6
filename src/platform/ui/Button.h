#pragma once
// Button: a press and release on it (pointer down and up on the same
// button) fires onClick, bound in scene data to registered methods of
// components by name:
//   {"type": "Button", "onClick": [{"target": "/GameManager",
//    "component": "GameManager", "method": "PausebtnClicked"}]}
// Other components on the button's object may take the pointer-down and
// pointer-up events too (PointerEvents.h).
//
// Click() does what a player's tap does: pointer-down, pointer-up and the
// click, to the components of this object. The headless runner presses
// buttons with it (registered as "Click"); it respects interactable.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public PointerClickHandler {
    TRUCK_COMPONENT(Button)
public:
    Event onClick;

    void OnPointerClick(const PointerEventData& e) override;
    // False (and nothing happens) when the button is inactive, disabled or
    // not interactable.
    bool Click();
};

}  // namespace platform
