#pragma once
// A wheel of a VehicleController: the WheelCollider on the same object, what
// the controller may do with it (steer, drive, brake, handbrake) and the
// wheel model it turns. It binds to its controller before its first frame:
// through the wheel-binding hook when one is set, else the nearest
// controller in its parents.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

class VehicleController;
class WheelCollider;
class GameObject;

class VehicleWheel : public Component {
    TRUCK_COMPONENT(VehicleWheel)
public:
    bool canSteer = false;
    bool canPower = false;
    bool canBrake = true;
    bool canHandbrake = false;
    Handle<GameObject> wheelModel;  // turned and spun to follow the wheel

    VehicleWheel() = default;
    VehicleWheel(const VehicleWheel& o)
        : Component(o), canSteer(o.canSteer), canPower(o.canPower), canBrake(o.canBrake),
          canHandbrake(o.canHandbrake), wheelModel(o.wheelModel) {}
    ~VehicleWheel() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    WheelCollider* wheelCollider() const { return GetComponent<WheelCollider>(); }
    VehicleController* vehicle() const { return vehicle_.get(); }
    void bindTo(VehicleController* vc);

private:
    Handle<VehicleController> vehicle_;
};

}  // namespace platform
