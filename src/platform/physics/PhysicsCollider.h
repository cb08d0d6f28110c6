#pragma once
// A collider: box, sphere, capsule or triangle mesh, on a body at a local
// pose, or static on its own at a world pose. A trigger collider raises
// enter/exit events instead of pushing; a disabled collider is out of the
// world altogether (no contacts, no ray hits). Created and owned by
// PhysicsWorld.
#include <memory>
#include <vector>

#include "platform/physics/ObjectTag.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;

namespace platform {

namespace physics_detail {
struct WorldCore;
class TerrainRays;
}
class PhysicsBody;

class PhysicsCollider {
public:
    ~PhysicsCollider();
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    PhysicsOwnerId owner() const { return owner_; }
    PhysicsBody* body() const { return body_; }
    ColliderShape shape() const { return shapeKind_; }
    // False when the description could not make a shape (the reason was
    // logged); such a collider stays out of the world.
    bool valid() const { return shape_ != nullptr; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    int layer() const { return layer_; }
    void setLayer(int layer);

    // Relative to the body, or the world pose of a static collider.
    PhysicsPose localPose() const { return pose_; }
    void setLocalPose(const PhysicsPose& pose);
    PhysicsPose worldPose() const;
    // A heightfield's own ray test (null for any other shape).
    const physics_detail::TerrainRays* terrainRays() const { return terrainRays_.get(); }

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class PhysicsWheel;
    friend struct physics_detail::WorldCore;

    PhysicsCollider(physics_detail::WorldCore& core, const ColliderDesc& desc, PhysicsBody* body);
    bool buildShape(const ColliderDesc& desc);
    bool buildHeightfield(const ColliderDesc& desc);
    bool standalone() const { return body_ == nullptr || trigger_; }
    void place();         // puts the collider where its flags say (compound or own object)
    void removeOwnObject();
    void addOwnObject();
    void updateOwnObjectPose();
    float volume() const { return volume_; }

    physics_detail::WorldCore& core_;
    physics_detail::ObjectTag tag_;
    PhysicsOwnerId owner_;
    PhysicsBody* body_;
    ColliderShape shapeKind_;
    std::shared_ptr<const TriangleMesh> mesh_;
    std::shared_ptr<const Heightfield> heightfield_;  // Bullet reads its heights in place
    std::unique_ptr<physics_detail::TerrainRays> terrainRays_;  // the ray test of a heightfield
    Vec3 shapeOffset_{0.0f};  // the shape's centre from the pose (a heightfield is centred on its bounds)
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    std::unique_ptr<btCollisionShape> meshChild_;  // unscaled BVH under a scaled wrapper
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;     // own object when standalone
    PhysicsPose pose_;
    int layer_ = 0;
    bool trigger_ = false, enabled_ = true;
    bool inWorld_ = false;
    float volume_ = 1;
};

}  // namespace platform
