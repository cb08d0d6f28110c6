#pragma once
// MinimapPointer: the truck's pointer on the minimap keeps pulsing. Every
// frame it asks for a punch of its scale towards 5 x 5 (z kept) over
// 0.8 s; the tween engine ignores the request while the same pulse runs,
// so one pulse follows another from the frame after the last one ended.
#include "platform/core/Engine.h"

namespace game {

class MinimapPointer : public platform::Component {
    TRUCK_COMPONENT(MinimapPointer)
public:
    static constexpr float kPulseScale = 5.0f;
    static constexpr float kPulseSeconds = 0.8f;

    void Update() override;
};

}  // namespace game
