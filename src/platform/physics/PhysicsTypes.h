#pragma once
// Plain data of the physics layer: what callers describe (bodies, colliders,
// wheels, hitch joints) and what the world reports back (ray hits, trigger
// and collision events). All in glm types and in the engine's world frame
// (+y up, +z forward, metres, kilograms, seconds; angles in degrees).
//
// Every collider, body and wheel carries an opaque owner id (uint64). The
// physics layer never interprets it; the component layer uses it to map a
// hit or an event back to its object. 0 means "no owner".
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/scene/Heightfield.h"

namespace platform {

// Friction of every surface. Bullet multiplies the two surfaces' values, so
// 0.8 gives 0.64 between two of ours: a loaded crate rides a flatbed through
// a truck's starts and stops (0.5 each, Bullet's default, gives 0.25 and the
// cargo slides off).
inline constexpr float kSurfaceFriction = 0.8f;

using PhysicsOwnerId = uint64_t;

struct PhysicsPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// How addForce treats its vector (the usual four game-engine modes).
enum class ForceMode {
    Force,           // newtons, applied over the next step
    Acceleration,    // m/s^2, mass ignored, over the next step
    Impulse,         // N*s, applied at once
    VelocityChange,  // m/s, mass ignored, at once
};

struct BodyDesc {
    PhysicsOwnerId owner = 0;
    PhysicsPose pose;          // pose of the object, not of the centre of mass
    float mass = 1.0f;         // kg, > 0
    float drag = 0.0f;         // linear drag, 1/s: v *= 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f; // the same for the angular velocity
    bool kinematic = false;
    bool useGravity = true;
    bool interpolate = false;  // renderPose() blends the last two steps
    int layer = 0;             // the layer the body collides on (table in PhysicsLayers)
};

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Heightfield };

// Triangles of a mesh collider: indices in threes into `vertices`.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
};

struct ColliderDesc {
    PhysicsOwnerId owner = 0;
    ColliderShape shape = ColliderShape::Box;
    Vec3 size{1.0f};       // box: full edge lengths
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule: end to end, caps included
    int direction = 1;     // capsule axis: 0 = x, 1 = y, 2 = z
    // Mesh: static triangle mesh when the collider has no body; on a body
    // the convex hull of its vertices is used (moving triangle soups are
    // neither stable nor cheap).
    std::shared_ptr<const TriangleMesh> mesh;
    Vec3 meshScale{1.0f};
    // Heightfield: static ground only (never on a body); the grid's sample
    // (0, 0) sits at the pose, scaled by meshScale.
    std::shared_ptr<const Heightfield> heightfield;
    // Pose relative to the body's object; the world pose when there is no body.
    PhysicsPose pose;
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
};

struct WheelFriction {
    float grip = 1.0f;  // friction coefficient against the ground (force limit = grip * load)
    // Cornering stiffness: force per unit load per radian of slip angle, so
    // a tyre builds its side force as it slips, as a real one does. 0 keeps
    // the tyre rigid: it stops any slide up to its grip.
    float stiffness = 0.0f;
};

// A raycast suspension wheel. `position` is the wheel centre, in the body's
// object frame, with the suspension fully compressed; the wheel hangs at
// most `suspensionDistance` below it along the body's down axis.
struct WheelDesc {
    PhysicsOwnerId owner = 0;
    Vec3 position{0.0f};
    float radius = 0.5f;               // 0 means the wheel never touches anything
    float mass = 20.0f;                // spin inertia only (0.5 m r^2)
    float suspensionDistance = 0.3f;   // m of travel
    float spring = 35000.0f;           // N/m
    float damper = 4500.0f;            // N*s/m
    // Tyre forces act this far above the contact point along the suspension
    // axis; raising it reduces body roll and pitch (0 = at the contact).
    float forceAppPointDistance = 0.0f;
    WheelFriction forwardFriction;
    WheelFriction sidewaysFriction;
    int layer = 0;                     // rays see what this layer collides with
    bool enabled = true;
};

// A ball joint with limited swing and twist, as used for a trailer hitch.
struct HitchJointDesc {
    PhysicsOwnerId owner = 0;
    Vec3 anchor{0.0f};                // on the jointed body, in its object frame
    Vec3 axis{0.0f, 1.0f, 0.0f};      // twist axis in the body's object frame
    float twistLimit = 80.0f;         // degrees either way about the axis
    float swingLimit = 20.0f;         // degrees either way about the two other axes
    // Take the connected anchor from where the anchor is when a body is
    // connected (true), or from `connectedAnchor` in the connected body's frame.
    bool autoConfigureConnectedAnchor = true;
    Vec3 connectedAnchor{0.0f};
};

struct PhysicsRayHit {
    PhysicsOwnerId collider = 0;  // owner id of the collider hit
    PhysicsOwnerId body = 0;      // owner id of its body, 0 for a static collider
    int layer = 0;                // the collider's layer
    bool isTrigger = false;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

enum class TriggerHits { Hit, Ignore };

struct WheelHit {
    PhysicsOwnerId collider = 0;
    int layer = 0;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float force = 0.0f;          // suspension force, N
    float forwardSlip = 0.0f;    // share of the grip used along the wheel, -1..1
    float sidewaysSlip = 0.0f;   // share of the grip used across it, -1..1
};

// One side of a trigger or collision event.
struct ContactSide {
    PhysicsOwnerId collider = 0;  // the collider that touched
    PhysicsOwnerId body = 0;      // its body's owner, 0 when the collider is static
    int layer = 0;                // the collider's layer
};

enum class TriggerPhase { Enter, Exit };

// Reported once per entry and once per exit of a (body, volume) pair, also
// when the body touches the volume with several of its colliders. A volume
// or body that is disabled or destroyed while inside reports no exit.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ContactSide volume;  // the trigger collider
    ContactSide other;   // the collider of the body that came in or left
};

struct ContactPoint {
    Vec3 point{0.0f};    // on b's surface
    Vec3 normal{0.0f};   // from b towards a
    float separation = 0.0f;  // negative when penetrating
    PhysicsOwnerId colliderA = 0, colliderB = 0;
};

// Reported on the first step two bodies' solid colliders touch (or a body
// and a static collider). Contact lost for only a few steps (an edge
// chattering) still counts as the same collision.
struct CollisionEvent {
    ContactSide a, b;
    Vec3 relativeVelocity{0.0f};  // a's velocity minus b's, just before the impact
    float relativeSpeed = 0.0f;   // its length
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};
};

struct PhysicsSettings {
    // 120 Hz: raycast suspension on a heavy truck needs stiff springs, which
    // jitter and sink at 50-60 Hz; 120 Hz is also an exact two steps per
    // 60 Hz frame, so a headless run at 1/60 s frames steps evenly.
    float fixedTimeStep = 1.0f / 120.0f;
    // A frame longer than this (a debugger pause, a slow load) counts as this
    // long, so physics never spirals trying to catch up.
    float maxFrameTime = 0.1f;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
};

}  // namespace platform
