#pragma once
// Shows on the truck page which level the truck is being picked for
// ("LEVEL 3"), from the level map's choice. Opened without a choice (a
// development start), the tag (this object) is hidden.
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace game {

class ChosenLevelLabel : public platform::Component {
    TRUCK_COMPONENT(ChosenLevelLabel)
public:
    platform::Handle<platform::Text> label;

    void Start() override;
};

}  // namespace game
