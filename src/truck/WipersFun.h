#pragma once
// Sits on the wipers and carries no behaviour: their sweep is the wipers
// object's animation, which the HUD's wiper button switches on and off.
#include "platform/core/Engine.h"

namespace game {

class WipersFun : public platform::Component {
    TRUCK_COMPONENT(WipersFun)
public:
    float speed = 10;

    void Start() override;

private:
    bool wipersActivated = false;
};

}  // namespace game
