#pragma once
// The WheelCollider component: a raycast suspension wheel on the nearest
// Rigidbody in its parents. Its object's position (plus `center`) is the
// wheel centre with the suspension fully compressed; the wheel hangs up to
// `suspensionDistance` below it. Radius 0 or a disabled component gives no
// contact. Motor and brake torques and the steer angle are inputs the
// driving code sets every frame or step; they persist until changed.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsWheel;
class Rigidbody;
class Collider;

class WheelCollider : public Component {
    TRUCK_COMPONENT(WheelCollider)
public:
    Vec3 center{0.0f};
    float radius = 0.5f;
    float mass = 20.0f;
    float suspensionDistance = 0.3f;
    float spring = 35000.0f;
    float damper = 4500.0f;
    float forceAppPointDistance = 0.0f;
    float forwardGrip = 1.0f;
    float sidewaysGrip = 1.0f;
    // Side force per unit load per radian of slip angle; 0 = a rigid tyre.
    float sidewaysStiffness = 0.0f;

    WheelCollider() = default;
    WheelCollider(const WheelCollider& o);
    ~WheelCollider() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;  // rides the body it is under now

    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float nm);
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float nm);
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);
    void setRadius(float r);

    float rpm() const;
    bool isGrounded() const;
    bool GetGroundHit(WheelHit& hit) const;
    Collider* groundCollider() const;  // what the wheel stands on, or null
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const { return body_; }

    // Engine side.
    void rebuild();
    void release();
    void syncLayer();

private:
    PhysicsWheel* wheel_ = nullptr;
    Rigidbody* body_ = nullptr;
    float motorTorque_ = 0, brakeTorque_ = 0, steerAngle_ = 0;
};

}  // namespace platform
