#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

TRUCK_REGISTER(Collider) {
    r.field("isTrigger", &Collider::isTrigger);
    r.field("center", &Collider::center);
}

Collider::~Collider() {
    release();
    // Normally gone in OnDisable; the system must never list a freed collider.
    if (PhysicsSystem* s = PhysicsSystem::find()) s->remove(this);
}

void Collider::OnEnable() {
    PhysicsSystem::get().add(this);
    rebuild();
}

void Collider::OnDisable() {
    release();
    if (PhysicsSystem* s = PhysicsSystem::find()) s->remove(this);
}

Rigidbody* Collider::findBody() const { return Rigidbody::nearestBody(gameObject()); }

// Moved under another body (a crate lifted onto the trailer) or off one: it
// rides the body it is under now. Left alone it would ride the old one, and
// a body that is not its parent's is one nothing tells it about.
void Collider::OnTransformParentChanged() {
    if (physics_ && findBody() != body_) rebuild();
}

void Collider::release() {
    if (!physics_) return;
    if (PhysicsSystem* s = PhysicsSystem::find()) s->world().destroyCollider(physics_);
    physics_ = nullptr;
    body_ = nullptr;
}

void Collider::rebuild() {
    release();
    PhysicsSystem& sys = PhysicsSystem::get();
    Vec3 scale = glm::abs(transform().lossyScale());
    ColliderDesc d;
    describe(d, scale);
    d.owner = PhysicsSystem::ownerId(*this);
    d.isTrigger = isTrigger;
    d.layer = gameObject().layer();
    Vec3 worldPos = transform().TransformPoint(center);
    Quat worldRot = transform().rotation();
    body_ = findBody();
    if (body_) {
        const Transform& bt = body_->transform();
        Quat inv = glm::inverse(bt.rotation());
        d.pose = {inv * (worldPos - bt.position()), inv * worldRot};
    } else {
        d.pose = {worldPos, worldRot};
    }
    scaleVersion_ = transform().worldVersion();
    worldScale_ = scale;
    physics_ = sys.world().createCollider(d, body_ ? body_->body() : nullptr);
    seenWorldVersion_ = transform().worldVersion();
    built_ = d;
    builtCenter_ = center;
}

// Only the fields the shape uses: describe fills those and leaves the rest.
bool Collider::sameShape(const ColliderDesc& d) const {
    if (d.shape != built_.shape) return false;
    switch (d.shape) {
        case ColliderShape::Box: return d.size == built_.size;
        case ColliderShape::Sphere: return d.radius == built_.radius;
        case ColliderShape::Capsule:
            return d.radius == built_.radius && d.height == built_.height && d.direction == built_.direction;
        case ColliderShape::Mesh: return true;  // not watched: setMesh rebuilds it
        case ColliderShape::Heightfield: return d.heightfield == built_.heightfield;
    }
    return true;
}

void Collider::setTrigger(bool on) {
    isTrigger = on;
    if (physics_) physics_->setTrigger(on);
}

// Whether the shape fields or the centre differ from what the live collider
// was made from, at the scale last read.
bool Collider::fieldsEdited() {
    if (!watchesFields()) return false;
    if (center != builtCenter_) return true;
    // Reused: this runs for every collider every frame, and a fresh
    // description costs more than the look itself.
    static ColliderDesc now;
    describe(now, worldScale_);
    return !sameShape(now);
}

void Collider::checkFields() {
    if (!physics_ || watch_.queued()) return;
    if (isTrigger != physics_->isTrigger() || fieldsEdited()) watch_.touch();
}

void Collider::syncToTransform() {
    if (!physics_) return;
    if (isTrigger != physics_->isTrigger()) physics_->setTrigger(isTrigger);
    const uint64_t v = transform().worldVersion();
    if (v != scaleVersion_) {
        scaleVersion_ = v;
        worldScale_ = glm::abs(transform().lossyScale());
    }
    if (fieldsEdited()) {
        // Fields edited from code since the collider was made: make it again.
        rebuild();
        return;
    }
    if (physics_->layer() != gameObject().layer()) physics_->setLayer(gameObject().layer());
    if (body_) return;  // riding on a body
    if (v == seenWorldVersion_) return;
    seenWorldVersion_ = v;
    physics_->setLocalPose({transform().TransformPoint(center), transform().rotation()});
}

}  // namespace platform
