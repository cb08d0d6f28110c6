#pragma once
// A page that holds the game while it is up (the help page, a stop's page,
// the pause page): the player's keys and pad do not drive the truck behind
// it. Without this a player reading the help page could start the engine
// with E and roll off with W, and keys pressed behind the pause page would
// send the truck away the moment the game resumes.
//
// Whatever the devices held is let go once when the first page comes up;
// the game's own writers (on-screen pedals, cruise control, a page that
// stops the truck) are untouched.
//
// Scene data: {"type": "ModalPage"} on the page's root object.
#include "platform/core/Component.h"

namespace platform {

class ModalPage : public Component {
    TRUCK_COMPONENT(ModalPage)
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Whether a page of this kind is up now (active and enabled).
    static bool anyOpen();
};

}  // namespace platform
