#pragma once
// A constant spin of an image about its own z axis: speed × 50 degrees a
// second (250 at the usual speed of 5), while its object is active.
#include "platform/core/Engine.h"

namespace game {

class rotateImg : public platform::Component {
    TRUCK_COMPONENT(rotateImg)
public:
    float speed = 5;
    bool rotate = false;

    void OnEnable() override;
    void Update() override;
};

}  // namespace game
