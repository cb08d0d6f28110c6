/*
 * Enrols a wheel with one VehicleController at a time and, in LateUpdate, copies the collider's
 * world pose onto the drawn model. Start, OnDestroy and the destructor all change the binding
 * through bindTo.
 */
#include "platform/vehicle/VehicleWheel.h"

#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"

namespace platform {

TRUCK_REGISTER(VehicleWheel) {
    r.field("canSteer", &VehicleWheel::canSteer);
    r.field("canPower", &VehicleWheel::canPower);
    r.field("canBrake", &VehicleWheel::canBrake);
    r.field("canHandbrake", &VehicleWheel::canHandbrake);
    r.field("wheelModel", &VehicleWheel::wheelModel);
}

// After OnDestroy has run, vehicle_ is already null and this call changes nothing.
VehicleWheel::~VehicleWheel() { bindTo(nullptr); }

void VehicleWheel::Start() {
    VehicleController* vc = nullptr;
    if (auto& hook = VehicleHooks::get().wheelBinding) vc = hook(*this);
    if (!vc) vc = gameObject().GetComponentInParent<VehicleController>();
    bindTo(vc);
}

void VehicleWheel::OnDestroy() { bindTo(nullptr); }

void VehicleWheel::bindTo(VehicleController* vc) {
    // Leaves the old controller before vehicle_ is overwritten, since the handle is the only
    // record of it here. Given the same controller again, it skips the removal but still calls
    // addWheel.
    if (VehicleController* old = vehicle_.get(); old && old != vc) old->removeWheel(this);
    vehicle_ = Handle<VehicleController>(vc);
    if (vc) vc->addWheel(this);
}

void VehicleWheel::LateUpdate() {
    GameObject* model = wheelModel.get();
    WheelCollider* wc = wheelCollider();
    if (!model || !wc) return;
    Vec3 p;
    Quat q;
    wc->GetWorldPose(p, q);
    model->transform().setPositionAndRotation(p, q);
}

}  // namespace platform
