#pragma once
// The Rigidbody component: its object (and the colliders in its subtree that
// have no nearer Rigidbody) moves under physics. Fields are the starting
// values from scene data; change them at run time through the setters,
// which reach the live body. Freezing (setKinematic(true)) stops the body
// where it is; releasing it lets it move again from rest.
//
// The engine writes the body's pose into the transform after every fixed
// step; moving the transform from code (or moving a parent) teleports a
// dynamic body and moves a kinematic one there over the next step.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsBody;

class Rigidbody : public Component {
    TRUCK_COMPONENT(Rigidbody)
public:
    enum class Interpolation { None, Interpolate };

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    Interpolation interpolation = Interpolation::None;
    bool useCustomCenterOfMass = false;
    Vec3 centerOfMass{0.0f};  // in the object's frame, when useCustomCenterOfMass

    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool kinematic() const { return isKinematic; }
    void setKinematic(bool on);
    void setMass(float m);
    void setDrag(float d);
    void setAngularDrag(float d);
    void setUseGravity(bool on);
    void setInterpolation(Interpolation i);
    void setCenterOfMass(const Vec3& local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    void AddForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& t, ForceMode mode = ForceMode::Force);
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    // Pose for drawing between steps (blended when interpolating).
    PhysicsPose renderPose(float alpha) const;
    PhysicsBody* body() const { return body_; }
    // The body colliders and wheels on `g` ride: the nearest Rigidbody in
    // its parents (itself included) that has a live body, or null (static).
    static Rigidbody* nearestBody(const GameObject& g);

    // Engine side.
    void syncFromTransform();
    void writeToTransform();
    uint64_t seenWorldVersion = 0;

private:
    // The pose last written to the transform, and the transform's world
    // version right after: while both still hold, writing again would
    // store the same values, so a body at rest marks nothing changed.
    PhysicsPose written_{};
    uint64_t writtenVersion_ = 0;
    void createBody();
    void destroyBody();
    PhysicsBody* body_ = nullptr;
};

}  // namespace platform
