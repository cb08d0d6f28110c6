#pragma once
// MinimapIcon: shows the object it sits on as an icon on the minimap while
// the object is in play. It registers the object with MiniMapController
// (a copy of `icon`) each time it becomes active, and removes it again
// when it goes inactive or is destroyed, so the registry never holds an
// object that is gone.
//
// Scene data: {"type": "MinimapIcon", "icon": {"prefab": "Prefabs/ui/minimap/FuelIcon"}}
// (any Image: a template or an object of the scene).
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace game {

class MinimapIcon : public platform::Component {
    TRUCK_COMPONENT(MinimapIcon)
public:
    platform::Handle<platform::Image> icon;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
