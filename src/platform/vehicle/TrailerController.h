#pragma once
// TrailerController: on a trailer with a Rigidbody and a ConfigurableJoint.
// While it is enabled and the joint holds a vehicle's body, the trailer's
// wheels brake with that vehicle (pedal and handbrake) and roll freely
// otherwise; disabled, it leaves the wheels alone. When its body is let go
// (no longer kinematic) while towed, it takes the truck's motion; towed and
// live, it adds its bodies' mass to the truck's towedMass each step.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

class VehicleController;
class WheelCollider;
class Rigidbody;

class TrailerController : public Component {
    TRUCK_COMPONENT(TrailerController)
public:
    float brakeTorque = 12000.0f;  // per wheel at full pedal

    void Start() override;
    void FixedUpdate() override;
    // The vehicle pulling the trailer, or null.
    VehicleController* towingVehicle() const;
    // How far the trailer is folded against the vehicle pulling it, in
    // degrees on the ground: 0 straight behind, positive with the trailer's
    // heading turned to the truck's right. 0 when nothing pulls it.
    float articulation() const;

private:
    void matchTowingVelocity(VehicleController& vc);
    bool wasFrozen_ = true;
    // Every wheel of the trailer, found once: the brakes are set at every
    // physics step, and the trailer's wheels never change.
    std::vector<Handle<WheelCollider>> wheels_;
    // Its body and the load's, reported to the towing truck (its hill start).
    std::vector<Handle<Rigidbody>> bodies_;
};

}  // namespace platform
