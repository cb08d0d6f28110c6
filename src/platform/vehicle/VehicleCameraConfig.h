#pragma once
// Per-vehicle camera settings on a vehicle's root object, which the
// VehicleCamera takes up while following that vehicle: with `automatic`
// the distance and height come from the vehicle's size; otherwise the
// values here are used as they are.
#include "platform/core/Component.h"

namespace platform {

class VehicleCameraConfig : public Component {
    TRUCK_COMPONENT(VehicleCameraConfig)
public:
    bool automatic = true;
    float distance = 12.0f;
    float height = 4.0f;
};

}  // namespace platform
