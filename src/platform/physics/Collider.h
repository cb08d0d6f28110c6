#pragma once
// Collider components: the base of BoxCollider, SphereCollider,
// CapsuleCollider and MeshCollider. A collider belongs to the nearest
// Rigidbody in its object's parents (itself included) and moves with it;
// without one it is static at its object's pose. Its size follows its
// object's scale; its layer is its object's layer; disabling the component
// takes it out of the world.
//
// The physics system looks at a collider in a step only when its object (or
// a parent) moved or its layer changed, which it hears through a watch on
// the transform; edits of the shape fields, `center` and `isTrigger` made
// from code are looked for once a frame, at the frame's first step.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsCollider;
class Rigidbody;

class Collider : public Component {
    TRUCK_COMPONENT(Collider)
public:
    bool isTrigger = false;
    Vec3 center{0.0f};  // in the object's frame, scaled with it

    Collider() = default;
    Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), center(o.center) {}
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    void setTrigger(bool on);
    Rigidbody* attachedRigidbody() const { return body_; }
    PhysicsCollider* physics() const { return physics_; }

    // Engine side: (re)made in the world where it now belongs, or taken out.
    void rebuild();
    void release();
    void syncToTransform();  // static colliders follow their object; layers follow theirs
    // Queues the collider for the next syncToTransform when its fields were edited.
    void checkFields();
    void watchWith(Transform::ChangeList& changes) { watch_.start(transform(), changes, this); }
    void unwatch() { watch_.stop(); }

protected:
    // Fills the shape; `scale` is the object's lossy scale (absolute).
    virtual void describe(ColliderDesc& d, const Vec3& scale) const = 0;
    // Whether describe is cheap enough to run every step to notice edits
    // of the shape's fields (a mesh is not: it is rebuilt by setMesh).
    virtual bool watchesFields() const { return true; }

private:
    Rigidbody* findBody() const;
    PhysicsCollider* physics_ = nullptr;
    Rigidbody* body_ = nullptr;
    bool sameShape(const ColliderDesc& d) const;
    bool fieldsEdited();
    Transform::Watch watch_;
    uint64_t seenWorldVersion_ = 0;
    ColliderDesc built_;  // what the live collider was made from
    Vec3 builtCenter_{0.0f};
    uint64_t scaleVersion_ = ~0ull;  // the world version worldScale_ was read at
    Vec3 worldScale_{1.0f};
};

}  // namespace platform
