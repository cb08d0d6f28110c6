/*
 * Gives game code ray queries and gravity by forwarding to the physics system's world, and
 * resolves the collider of a raw hit back to its Collider component.
 */
#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      TriggerHits triggers) {
    PhysicsRayHit raw;
    if (!PhysicsSystem::get().world().raycast(origin, direction, maxDistance, raw, layerMask, triggers)) return false;
    Collider* c = dynamic_cast<Collider*>(PhysicsSystem::component(raw.collider));
    // A hit that does not resolve to a Collider counts as a miss. `hit` is untouched whenever the
    // result is false.
    if (!c) return false;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = &c->transform();
    hit.point = raw.point;
    hit.normal = raw.normal;
    hit.distance = raw.distance;
    return true;
}

// The trigger argument keeps its default here, so trigger volumes count as hits.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

Vec3 Physics::gravity() { return PhysicsSystem::get().world().gravity(); }
void Physics::setGravity(const Vec3& g) { PhysicsSystem::get().world().setGravity(g); }

}  // namespace platform
