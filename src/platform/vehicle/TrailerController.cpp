#include "platform/vehicle/TrailerController.h"

#include <algorithm>
#include <cmath>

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

float TrailerController::articulation() const {
    const VehicleController* vc = towingVehicle();
    if (!vc) return 0.0f;
    const Vec2 truck = flat(vc->transform().forward()), trailer = flat(transform().forward());
    // A positive yaw turns +z towards +x (to the right seen from above).
    const float cross = truck.y * trailer.x - truck.x * trailer.y;
    return glm::degrees(std::atan2(cross, glm::dot(truck, trailer)));
}

// Frozen under the truck, the trailer rode along without a speed of its own;
// released, it (and the cargo released with it) moves as the truck does, so
// hitching on the move does not yank the truck back.
void TrailerController::matchTowingVelocity(VehicleController& vc) {
    Rigidbody* truck = vc.rigidbody();
    if (!truck) return;
    const Vec3 spin = truck->angularVelocity();
    for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>()) {
        if (body->kinematic()) continue;
        body->setVelocity(truck->GetPointVelocity(body->worldCenterOfMass()));
        body->setAngularVelocity(spin);
    }
}

void TrailerController::Start() {
    for (WheelCollider* w : gameObject().GetComponentsInChildren<WheelCollider>(true)) wheels_.emplace_back(w);
    for (Rigidbody* b : gameObject().GetComponentsInChildren<Rigidbody>(true)) bodies_.emplace_back(b);
}

void TrailerController::FixedUpdate() {
    VehicleController* vc = towingVehicle();
    Rigidbody* rb = GetComponent<Rigidbody>();
    const bool frozen = !rb || rb->kinematic();
    if (vc && wasFrozen_ && !frozen) matchTowingVelocity(*vc);
    wasFrozen_ = frozen;
    float pedal = 0;
    if (vc) {
        // The trailer's brakes share the truck's air: they build up with it.
        pedal = vc->brakePressure;
        if (vc->canControl) pedal = std::max(pedal, vc->handbrakeInput);
        // The truck pulls the trailer and its load away uphill: it is told
        // their weight every step while they are hitched and live.
        if (!frozen) {
            for (const Handle<Rigidbody>& h : bodies_) {
                if (Rigidbody* b = h.get(); b && !b->kinematic()) vc->towedMass += b->mass;
            }
        }
    }
    for (const Handle<WheelCollider>& h : wheels_) {
        WheelCollider* w = h.get();
        if (!w || !w->gameObject().activeInHierarchy()) continue;  // a wheel set switched off
        w->setMotorTorque(0);
        w->setBrakeTorque(pedal * brakeTorque);
    }
}

}  // namespace platform
