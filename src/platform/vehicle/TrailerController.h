#pragma once
// TrailerController: on a trailer with a Rigidbody and a ConfigurableJoint.
// While it is enabled and the joint holds a vehicle's body, the trailer's
// wheels brake with that vehicle (pedal and handbrake) and roll freely
// otherwise; disabled, it leaves the wheels alone.
#include "platform/core/Component.h"

namespace platform {

class VehicleController;

class TrailerController : public Component {
    TRUCK_COMPONENT(TrailerController)
public:
    float brakeTorque = 12000.0f;  // per wheel at full pedal

    void FixedUpdate() override;
    // The vehicle pulling the trailer, or null.
    VehicleController* towingVehicle() const;
};

}  // namespace platform
