#pragma once
// A raycast suspension wheel on a rigid body. Each fixed step it casts one
// ray down the body's suspension axis; on a hit it pushes the body up with a
// spring and damper and applies tyre impulses at the contact: drive from the
// motor torque, braking from the brake torque, and grip across the wheel,
// all within a friction ellipse of grip x load. A tyre with a cornering
// stiffness builds its side force with its slip angle (a twin rear axle then
// scrubs round a tight turn instead of locking the truck to a crawl). There is no wheel collider
// shape: a wheel touches the ground only through its ray, which sees the
// layers the wheel's layer collides with and never trigger volumes.
//
// Radius 0 or a disabled wheel gives no contact and no force. Non-finite
// inputs are ignored (one warning per wheel); the steer angle is clamped
// to +-80 degrees. A braked wheel that has come to rest holds its spot
// within the brake's torque, as a tyre's static grip does, rather than only
// its speed. Created and owned by PhysicsWorld.
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace platform {

namespace physics_detail { struct WorldCore; }
class PhysicsBody;

class PhysicsWheel {
public:
    PhysicsWheel(const PhysicsWheel&) = delete;
    PhysicsWheel& operator=(const PhysicsWheel&) = delete;

    PhysicsOwnerId owner() const { return owner_; }
    PhysicsBody& body() const { return body_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    float radius() const { return radius_; }
    void setRadius(float r);
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float nm);
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float nm);  // >= 0
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);
    float spring() const { return spring_; }
    void setSpring(float nPerM);
    float damper() const { return damper_; }
    void setDamper(float nsPerM);
    float suspensionDistance() const { return suspension_; }
    void setSuspensionDistance(float m);
    WheelFriction forwardFriction() const { return forward_; }
    void setForwardFriction(const WheelFriction& f);
    WheelFriction sidewaysFriction() const { return sideways_; }
    void setSidewaysFriction(const WheelFriction& f);
    int layer() const { return layer_; }
    void setLayer(int layer);
    Vec3 position() const { return position_; }
    void setPosition(const Vec3& local);

    // Spin in revolutions per minute (positive rolling forward).
    float rpm() const;
    bool isGrounded() const { return grounded_; }
    // The last step's contact; false when the wheel is in the air.
    bool groundHit(WheelHit& hit) const;
    // Where to draw the wheel: centre and rotation (steer and spin).
    PhysicsPose worldPose() const;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldCore;
    PhysicsWheel(physics_detail::WorldCore& core, PhysicsBody& body, const WheelDesc& desc);
    // One step of a body's wheels: every wheel casts and springs first, then
    // the tyre impulses of all grounded wheels are solved together a few
    // rounds, so no wheel's order in the list steers the body.
    static void stepWheels(const std::vector<PhysicsWheel*>& wheels, float dt);
    bool sense(float dt);
    void solveTyre();
    // A braked wheel at rest holds the spot it stopped on (sets the contact's holdVelocity).
    void holdSpot(const void* ground, float slideSpeed, float dt);
    void finishStep(float dt);
    void spinFree(float dt);
    bool acceptInput(bool finite);

    physics_detail::WorldCore& core_;
    PhysicsBody& body_;
    PhysicsOwnerId owner_;
    Vec3 position_;
    float radius_, mass_, suspension_, spring_, damper_, forceAppPoint_;
    WheelFriction forward_, sideways_;
    int layer_;
    bool enabled_;
    float motorTorque_ = 0, brakeTorque_ = 0, steerAngle_ = 0;
    // state of the last step
    bool grounded_ = false;
    float compression_ = 0;  // m of travel used
    float omega_ = 0;        // rad/s
    float spinAngle_ = 0;    // rad, for drawing
    WheelHit hit_;
    bool warnedInput_ = false;
    // Where a braked wheel came to rest (in the ground body's frame, or the
    // world's): the brake pulls it back there, as a tyre's static grip does.
    bool anchored_ = false;
    Vec3 anchor_{0.0f};
    const void* anchorGround_ = nullptr;
    // contact frame and impulse budget of the current step
    struct Contact {
        Vec3 point, normal, forward, side, applyAt;  // applyAt relative to the centre of mass
        float kLong = 0, kLat = 0;       // effective masses along and across the wheel
        float drive = 0, brakeMax = 0;   // impulses this step
        float maxLong = 0, maxLat = 0;   // friction budget (grip x load x dt)
        float slipLat = 0;               // side impulse the slip angle allows (stiff tyre: maxLat)
        float brake = 0;                 // brake impulse built up over the rounds
        float holdLong = 0, holdLat = 0; // velocity back towards where a braked wheel stopped
        float appliedLong = 0, appliedLat = 0;
        const void* ground = nullptr;    // btRigidBody of the ground, if any
        bool hasFrame = false;
    } contact_;
};

}  // namespace platform
