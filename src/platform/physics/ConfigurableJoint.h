#pragma once
// The ConfigurableJoint component, as a trailer hitch: a ball joint with
// limited swing and twist between this object's Rigidbody and
// `connectedBody`. Clearing the connected body frees this one. With
// `autoConfigureConnectedAnchor` the bodies stay where they are when
// connected.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsJoint;
class PhysicsBody;
class Rigidbody;

class ConfigurableJoint : public Component {
    TRUCK_COMPONENT(ConfigurableJoint)
public:
    Handle<Rigidbody> connectedBody;
    Vec3 anchor{0.0f};
    Vec3 axis{0.0f, 1.0f, 0.0f};
    float twistLimit = 80.0f;
    float swingLimit = 20.0f;
    bool autoConfigureConnectedAnchor = true;
    Vec3 connectedAnchor{0.0f};

    ConfigurableJoint() = default;
    ConfigurableJoint(const ConfigurableJoint& o);
    ~ConfigurableJoint() override;

    void OnEnable() override;
    void OnDisable() override;

    void setConnectedBody(Rigidbody* body);
    PhysicsJoint* physics() const { return joint_; }

    // Engine side: makes the world's joint match the component.
    void sync();
    void bodyGone(PhysicsBody* body);
    void release();

private:
    PhysicsJoint* joint_ = nullptr;
    PhysicsBody* ownBody_ = nullptr;
    PhysicsBody* linkedBody_ = nullptr;
};

}  // namespace platform
