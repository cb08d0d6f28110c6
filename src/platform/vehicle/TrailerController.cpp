#include "platform/vehicle/TrailerController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

TRUCK_REGISTER(TrailerController) { r.field("brakeTorque", &TrailerController::brakeTorque); }

VehicleController* TrailerController::towingVehicle() const {
    ConfigurableJoint* joint = GetComponent<ConfigurableJoint>();
    if (!joint) return nullptr;
    Rigidbody* other = joint->connectedBody.get();
    return other ? other->GetComponent<VehicleController>() : nullptr;
}

void TrailerController::Start() {
    for (WheelCollider* w : gameObject().GetComponentsInChildren<WheelCollider>(true)) wheels_.emplace_back(w);
}

void TrailerController::FixedUpdate() {
    VehicleController* vc = towingVehicle();
    float pedal = 0;
    if (vc) {
        pedal = vc->direction > 0 ? vc->brakeInput : vc->gasInput;
        if (!vc->canControl) pedal = 0;
        pedal = std::max(pedal, vc->handbrakeInput);
    }
    for (const Handle<WheelCollider>& h : wheels_) {
        WheelCollider* w = h.get();
        if (!w || !w->gameObject().activeInHierarchy()) continue;  // a wheel set switched off
        w->setMotorTorque(0);
        w->setBrakeTorque(pedal * brakeTorque);
    }
}

}  // namespace platform
