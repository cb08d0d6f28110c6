#pragma once
// Shows the player's coin total on the label of its object, in plain
// decimal, each time the object is activated (a page opened later in the
// scene shows the total as it stands then).
//
// Scene data: {"type": "TotalCoinsLabel"} beside a Text.
#include "platform/core/Engine.h"

namespace game {

class TotalCoinsLabel : public platform::Component {
    TRUCK_COMPONENT(TotalCoinsLabel)
public:
    void OnEnable() override;
};

}  // namespace game
