/*
 * Builds Bullet's world, decides which objects may form pairs, answers ray queries and turns
 * contact manifolds into trigger and collision events. Each Bullet object leads back to its
 * collider or body through the ObjectTag in its user pointer, and nearly every decision here
 * starts from that tag. Event collection compares the current manifolds with two sorted lists kept
 * from the call before, so those lists must stay sorted and lose an object's entries when it
 * leaves. Pairs are filtered when Bullet makes them, so a changed layer table needs the objects
 * taken out and added again.
 */
#include "platform/physics/WorldCore.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/physics/TerrainRay.h"

namespace platform::physics_detail {

namespace {

enum class Mobility { Static, Kinematic, Dynamic };

// A tag without a body belongs to a collider standing alone, which counts as static.
Mobility mobilityOf(const ObjectTag* t) {
    if (!t->body) return Mobility::Static;
    return t->body->isKinematic() ? Mobility::Kinematic : Mobility::Dynamic;
}
bool isTrigger(const ObjectTag* t) { return t->collider && t->collider->isTrigger(); }
// A body collides on its own layer; a collider of its own on the collider's.
int layerOf(const ObjectTag* t) { return t->collider ? t->collider->layer() : t->body->layer(); }

// Once set, this callback replaces Bullet's own group and mask test, so wantsPair alone decides
// whether two overlapping proxies become a pair.
struct LayerFilter : btOverlapFilterCallback {
    const WorldCore* core;
    explicit LayerFilter(const WorldCore* c) : core(c) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return core->wantsPair(tagOf(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                               tagOf(static_cast<const btCollisionObject*>(p1->m_clientObject)));
    }
};

// Keeps the closest hit of one ray. Boxes and terrain are tested by our own code from within
// needsCollision, other shapes by Bullet; all of them read and lower the same
// m_closestHitFraction, so the nearest hit wins in whatever order the objects come.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    uint32_t mask;
    bool hitTriggers;
    const btCollisionObject* ignore;
    PhysicsCollider* hitCollider = nullptr;

    RayCallback(const btVector3& from, const btVector3& to, uint32_t m, bool triggers, const btCollisionObject* ign)
        : ClosestRayResultCallback(from, to), mask(m), hitTriggers(triggers), ignore(ign) {
        // Has Bullet cast against convex shapes with its GJK caster instead of its default
        // sub-simplex one.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Does more than answer: for a box or terrain it runs the whole test here and returns false so
    // that Bullet does not test the object again. The method is const in Bullet, hence the casts
    // to record a hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == ignore) return false;
        const ObjectTag* t = tagOf(obj);
        if (!t) return false;
        if (t->collider) {
            if (t->collider->isTrigger() && !hitTriggers) return false;
            if ((mask & layerBit(t->collider->layer())) == 0) return false;
            if (t->collider->shape() == ColliderShape::Box) {
                // Bullet's iterative ray test is unreliable on large boxes
                // (ground slabs of kilometres miss rays outright); a box of its
                // own is tested exactly here instead.
                const_cast<RayCallback*>(this)->rayVersusBox(obj, t->collider);
                return false;
            }
            if (const TerrainRays* terrain = t->collider->terrainRays()) {
                const_cast<RayCallback*>(this)->rayVersusTerrain(obj, *terrain);
                return false;
            }
            return true;
        }
        // Only a coarse test, against the combined layers of the body's colliders; addSingleResult
        // checks the layer of the one actually hit.
        return t->body && (WorldCore::bodySolidLayers(t->body) & mask) != 0;
    }

    // Clips the ray against the box's three pairs of faces in the box's own frame. tmin is the
    // latest entry and tmax the earliest exit; the ray hits if the entry does not come after the
    // exit.
    void rayVersusBox(const btCollisionObject* obj, PhysicsCollider* c) {
        const auto* box = static_cast<const btBoxShape*>(obj->getCollisionShape());
        const btVector3 h = box->getHalfExtentsWithMargin();
        const btTransform& T = obj->getWorldTransform();
        const btVector3 o = T.invXform(m_rayFromWorld);
        // The transpose of a rotation is its inverse. The direction is left at the ray's full
        // length, so the t values below are fractions of the ray, comparable with
        // m_closestHitFraction.
        const btVector3 d = T.getBasis().transpose() * (m_rayToWorld - m_rayFromWorld);
        // Starting tmax at the closest hit so far rejects a box that lies behind it.
        float tmin = 0, tmax = m_closestHitFraction;
        int axis = -1;
        float sign = 0;
        for (int k = 0; k < 3; ++k) {
            // A ray parallel to this pair of faces does not cross them, and dividing by d[k] would
            // blow up: it either misses outright or the axis sets no limit.
            if (std::abs(d[k]) < 1e-12f) {
                if (std::abs(o[k]) > h[k]) return;
                continue;
            }
            // With h = 1, o = -3 and d = 10 the ray enters at 0.2 and leaves at 0.4. From o = 3
            // with d = -10 the two come out as 0.4 and 0.2, so they are swapped and the entry is
            // through the +k face.
            float t1 = (-h[k] - o[k]) / d[k], t2 = (h[k] - o[k]) / d[k];
            float s = -1;  // entering through the -k face
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            // Strictly greater than the initial 0, so a ray starting inside the box sets no axis.
            if (t1 > tmin) {
                tmin = t1;
                axis = k;
                sign = s;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return;
        }
        if (axis < 0) return;  // starting inside: no hit, as for any solid
        btVector3 n(0, 0, 0);
        n[axis] = sign;
        // The hit is stored directly, without addSingleResult; the trigger and layer tests were
        // already made in needsCollision.
        m_closestHitFraction = tmin;
        m_collisionObject = obj;
        m_hitNormalWorld = T.getBasis() * n;
        m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, tmin);
        hitCollider = c;
    }

    // What Bullet's own ray test of a heightfield does, with our cheaper
    // walk over its cells (the same triangles, the same triangle test).
    struct TerrainHits : btTriangleRaycastCallback {
        RayCallback& ray;
        const btCollisionObject* object;
        TerrainHits(const btVector3& from, const btVector3& to, RayCallback& r, const btCollisionObject* o)
            : btTriangleRaycastCallback(from, to, r.m_flags), ray(r), object(o) {}
        // Bullet's triangle callback takes the returned fraction as its new limit, so each
        // accepted hit shortens the rest of the walk.
        btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int partId, int triangleIndex) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = partId;
            info.m_triangleIndex = triangleIndex;
            const btVector3 normalWorld = object->getWorldTransform().getBasis() * normalLocal;
            btCollisionWorld::LocalRayResult result(object, &info, normalWorld, fraction);
            return ray.addSingleResult(result, true);
        }
    };

    void rayVersusTerrain(const btCollisionObject* obj, const TerrainRays& terrain) {
        const btTransform toLocal = obj->getWorldTransform().inverse();
        TerrainHits hits(toLocal * m_rayFromWorld, toLocal * m_rayToWorld, *this, obj);
        // Triangles beyond the closest hit so far are ignored from the start. Fractions carry over
        // because both ends of the ray were moved by the same transform.
        hits.m_hitFraction = m_closestHitFraction;
        terrain.cast(hits.m_from, hits.m_to, hits);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const ObjectTag* t = tagOf(r.m_collisionObject);
        PhysicsCollider* c = nullptr;
        if (t && t->collider) {
            c = t->collider;
        } else if (t && t->body) {
            // Compound children report their index in m_triangleIndex.
            c = WorldCore::bodyChild(t->body, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
        }
        // Returning the unchanged fraction leaves the ray at its present length, so a child on an
        // unwanted layer does not hide what lies behind it.
        if (!c || (mask & layerBit(c->layer())) == 0) return m_closestHitFraction;  // skip, keep looking
        hitCollider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Steps (at 120 Hz, about 35 ms) a solid pair may lose contact and still
// count as the same collision.
constexpr uint64_t kContactGraceSteps = 4;

// The same key whichever way round the two serials come: (7, 3) and (3, 7) both give 3 in the high
// half and 7 in the low half. forgetContacts takes the halves apart again.
uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// The order of triggerContacts. The sort and the merge in collectEvents must both use it, and
// contactSame must agree with it on what is equal.
bool contactLess(const TriggerContact& a, const TriggerContact& b) {
    return a.volumeSerial != b.volumeSerial ? a.volumeSerial < b.volumeSerial : a.otherSerial < b.otherSerial;
}
bool contactSame(const TriggerContact& a, const TriggerContact& b) {
    return a.volumeSerial == b.volumeSerial && a.otherSerial == b.otherSerial;
}

}  // namespace

// Each part holds raw pointers to the ones made before it. The members are declared in the same
// order, so on destruction the world goes before the solver, broadphase, dispatcher and
// configuration it uses.
WorldCore::WorldCore(const PhysicsSettings& s) : settings(s) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(toBt(settings.gravity));
    // Static objects keep their bounds until we move them ourselves
    // (updateSingleAabb), so a level's many static colliders cost nothing
    // per step.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<LayerFilter>(this);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    // Remembering the current version keeps the first refresh from re-adding everything when the
    // table has not changed.
    layerVersion = PhysicsLayers::version();
}

WorldCore::~WorldCore() {
    // Joints first (they hold bodies), then wheels, colliders, bodies.
    joints.clear();
    wheels.clear();
    colliders.clear();
    bodies.clear();
}

// Symmetric in a and b, as Bullet may give a pair either way round. An object without a tag pairs
// with nothing.
bool WorldCore::wantsPair(const ObjectTag* a, const ObjectTag* b) const {
    if (!a || !b) return false;
    if (a->body && a->body == b->body) return false;  // a body never touches its own volumes
    if (!PhysicsLayers::collides(layerOf(a), layerOf(b))) return false;
    // Camera blockers make no contacts with anything; the ray callback has no such rule and goes
    // by its mask alone.
    if (layerOf(a) == kCameraBlockerLayer || layerOf(b) == kCameraBlockerLayer) return false;
    bool ta = isTrigger(a), tb = isTrigger(b);
    if (ta && tb) return false;
    Mobility ma = mobilityOf(a), mb = mobilityOf(b);
    // A trigger needs just one side that can move, so a kinematic body entering a fixed volume is
    // noticed. Solid pairs need a dynamic side, since contact forces move neither static nor
    // kinematic objects.
    if (ta || tb) return ma != Mobility::Static || mb != Mobility::Static;
    return ma == Mobility::Dynamic || mb == Mobility::Dynamic;
}

// dir must have unit length, or the distance below is wrong: it is the hit fraction times length,
// so a fraction of 0.2 on a ray of 50 gives 10. On a miss out is left untouched.
bool WorldCore::castRay(const btVector3& from, const btVector3& dir, float length, uint32_t mask, bool hitTriggers,
                        const btCollisionObject* ignore, RayResult& out) const {
    btVector3 to = from + dir * length;
    RayCallback cb(from, to, mask, hitTriggers, ignore);
    rays.rayTest(*world, *broadphase, steps, from, to, cb);
    if (!cb.hasHit() || !cb.hitCollider) return false;
    out.object = cb.m_collisionObject;
    out.collider = cb.hitCollider;
    PhysicsRayHit& h = out.hit;
    h.collider = cb.hitCollider->owner();
    h.body = cb.hitCollider->body() ? cb.hitCollider->body()->owner() : 0;
    h.layer = cb.hitCollider->layer();
    h.isTrigger = cb.hitCollider->isTrigger();
    h.point = toGlm(cb.m_hitPointWorld);
    btVector3 n = cb.m_hitNormalWorld;
    // A zero normal would become NaN if normalised, so it is passed on as zero.
    if (n.length2() > 0) n.normalize();
    h.normal = toGlm(n);
    h.distance = cb.m_closestHitFraction * length;
    return true;
}

void WorldCore::addObject(btCollisionObject* obj) {
    if (auto* rb = btRigidBody::upcast(obj)) {
        world->addRigidBody(rb);
    } else {
        world->addCollisionObject(obj);
    }
    rays.objectAdded(obj);
}

void WorldCore::removeObject(btCollisionObject* obj) {
    // The index is told while the world's array still holds the object; Bullet then fills the gap
    // in that array with its last element.
    rays.objectRemoved(obj, world->getCollisionObjectArray());
    if (auto* rb = btRigidBody::upcast(obj)) {
        world->removeRigidBody(rb);
    } else {
        world->removeCollisionObject(obj);
    }
}

// Without this, the next collectEvents would find the object's trigger stays missing and report
// exits for something already gone. The serial may be in either half of a pair key, so both are
// compared.
void WorldCore::forgetContacts(uint32_t serial) {
    std::erase_if(triggerContacts,
                  [&](const TriggerContact& c) { return c.volumeSerial == serial || c.otherSerial == serial; });
    std::erase_if(touchingPairs, [&](const std::pair<uint64_t, uint64_t>& p) {
        return uint32_t(p.first >> 32) == serial || uint32_t(p.first) == serial;
    });
}

void WorldCore::refreshAllIfLayersChanged() {
    uint64_t v = PhysicsLayers::version();
    if (v == layerVersion) return;
    layerVersion = v;
    // Bullet filters a pair only when it is made, so every object goes out
    // and back in to be filtered against the new table.
    for (auto& b : bodies) b->refreshInWorld();
    for (auto& c : colliders) {
        // Only colliders now in the world are taken out and put back, so a refresh does not bring
        // in one that was left out.
        if (c->inWorld_) {
            c->removeOwnObject();
            c->addOwnObject();
        }
    }
}

// For a body with a single shape the index from Bullet names no child and may hold anything, so it
// is replaced by 0.
PhysicsCollider* WorldCore::bodyChild(const PhysicsBody* body, int index) {
    return body->solidChild(body->compoundShape_ ? index : 0);
}

uint32_t WorldCore::bodySolidLayers(const PhysicsBody* body) { return body->solidLayerMask_; }

// The object's own collider comes first, then the body's child at childIndex. A body with no such
// child still gives its layer and owner, with the collider left at its default.
ContactSide WorldCore::sideOf(const ObjectTag* t, int childIndex) const {
    ContactSide s;
    PhysicsCollider* c = t->collider;
    if (!c && t->body) c = bodyChild(t->body, childIndex);
    if (c) {
        s.collider = c->owner();
        s.layer = c->layer();
    } else if (t->body) {
        s.layer = t->body->layer();
    }
    if (t->body) s.body = t->body->owner();
    return s;
}

// A sleeping body wakes when something moving is about to reach it: its
// bounds overlap the mover's bounds swept a second ahead. It meets the
// blow awake and settled, as a body that never slept would. (Bullet's own
// wake on contact comes too late and is only half one: the body misses that
// step's gravity and is left "wanting to sleep", and a lamp post struck by
// a truck rode on the bumper upright instead of falling.) Sweeping along the
// velocity only, not round the mover, keeps the traffic passing a post at
// the roadside from waking it.
void WorldCore::wakeApproached() {
    constexpr float kLookAhead = 1.0f;  // seconds
    const btVector3 margin(0.3f, 0.3f, 0.3f);
    std::vector<PhysicsBody*>& drowsy = wakeScratchBodies;
    auto& movers = wakeScratchBoxes;  // bounds: low and high corners
    drowsy.clear();
    movers.clear();
    for (const auto& body : bodies) {
        btRigidBody* rb = body->rb_.get();
        const int s = rb->getActivationState();
        // Bodies about to fall asleep count as drowsy too. They are not movers, so one sleeper
        // does not wake another.
        if (s == ISLAND_SLEEPING || s == WANTS_DEACTIVATION) {
            drowsy.push_back(body.get());
            continue;
        }
        // Only a body in motion wakes another: two props settling against
        // each other must not keep each other awake for ever.
        const float lin = rb->getLinearSleepingThreshold(), ang = rb->getAngularSleepingThreshold();
        const btVector3 v = rb->getLinearVelocity();
        // A body is left out only when both speeds are under its sleeping thresholds; one spinning
        // on the spot still counts as a mover.
        if (v.length2() < lin * lin && rb->getAngularVelocity().length2() < ang * ang) continue;
        btVector3 lo, hi;
        rb->getCollisionShape()->getAabb(rb->getWorldTransform(), lo, hi);
        const btVector3 ahead = v * kLookAhead;
        btVector3 sweptLo = lo, sweptHi = hi;
        // The box grows only on the side it is heading for. Spanning 0 to 4 in x at speed 10 it
        // becomes 0 to 14, and with the margin -0.3 to 14.3; at speed -10 it becomes -10.3 to 4.3.
        sweptLo.setMin(lo + ahead);
        sweptHi.setMax(hi + ahead);
        movers.push_back({sweptLo - margin, sweptHi + margin});
    }
    if (drowsy.empty() || movers.empty()) return;
    for (PhysicsBody* body : drowsy) {
        btVector3 lo, hi;
        btRigidBody* rb = body->rb_.get();
        rb->getCollisionShape()->getAabb(rb->getWorldTransform(), lo, hi);
        for (const auto& [moverLo, moverHi] : movers) {
            if (TestAabbAgainstAabb2(lo, hi, moverLo, moverHi)) {
                body->wakeUp();
                break;
            }
        }
    }
}

// Sorts the manifolds into trigger stays and solid touches, then compares each group with what the
// previous call left. Both event lists are cleared first, so they must be read before the next
// call.
void WorldCore::collectEvents() {
    triggerEvents.clear();
    collisionEvents.clear();

    std::vector<TriggerContact> nowInside;
    struct Touch {
        uint64_t key;
        btPersistentManifold* manifold;
    };
    std::vector<Touch> touches;

    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while the bounds overlap, even when the shapes do not touch.
        if (m->getNumContacts() == 0) continue;
        const ObjectTag* a = tagOf(m->getBody0());
        const ObjectTag* b = tagOf(m->getBody1());
        if (!a || !b) continue;
        bool ta = isTrigger(a), tb = isTrigger(b);
        if (ta || tb) {
            const btManifoldPoint& p = m->getContactPoint(0);
            const ObjectTag* vol = ta ? a : b;
            const ObjectTag* other = ta ? b : a;
            int otherIndex = ta ? p.m_index1 : p.m_index0;
            // The volume has a collider of its own, so sideOf does not use the -1.
            nowInside.push_back({vol->serial, other->serial, sideOf(vol, -1), sideOf(other, otherIndex)});
        } else {
            touches.push_back({pairKey(a->serial, b->serial), m});
        }
    }

    // Triggers: a body with several colliders makes several manifolds with
    // one volume; they count as one stay inside.
    std::stable_sort(nowInside.begin(), nowInside.end(), contactLess);
    // unique drops only neighbours that are equal, so it depends on the sort just before.
    nowInside.erase(std::unique(nowInside.begin(), nowInside.end(), contactSame), nowInside.end());
    {
        size_t i = 0, j = 0;
        std::vector<TriggerEvent> enters;
        // Walks both sorted lists side by side: a stay only in the old list is an exit, only in
        // the new one an enter, in both nothing. Old (1,5), (1,7) against new (1,7), (2,3) gives
        // an exit for (1,5) and an enter for (2,3).
        while (i < triggerContacts.size() || j < nowInside.size()) {
            if (j == nowInside.size() || (i < triggerContacts.size() && contactLess(triggerContacts[i], nowInside[j]))) {
                triggerEvents.push_back({TriggerPhase::Exit, triggerContacts[i].volume, triggerContacts[i].other});
                ++i;
            } else if (i == triggerContacts.size() || contactLess(nowInside[j], triggerContacts[i])) {
                enters.push_back({TriggerPhase::Enter, nowInside[j].volume, nowInside[j].other});
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        // Enters are held back so that all exits of this call come before them.
        triggerEvents.insert(triggerEvents.end(), enters.begin(), enters.end());
    }
    triggerContacts = std::move(nowInside);

    // Solid contacts: report a pair on its first touching step.
    std::stable_sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    const uint64_t now = steps;
    auto keyLess = [](const std::pair<uint64_t, uint64_t>& p, uint64_t k) { return p.first < k; };
    std::vector<std::pair<uint64_t, uint64_t>> added;
    // Each pass takes one run of equal keys, that is all the manifolds between the same two
    // objects, so a pair gives at most one event.
    for (size_t i = 0; i < touches.size();) {
        size_t end = i;
        while (end < touches.size() && touches[end].key == touches[i].key) ++end;
        uint64_t key = touches[i].key;
        auto known = std::lower_bound(touchingPairs.begin(), touchingPairs.end(), key, keyLess);
        if (known != touchingPairs.end() && known->first == key) {
            known->second = now;
        } else {
            // New pairs wait in a list of their own, because adding them now would break the order
            // lower_bound relies on.
            added.push_back({key, now});
            btPersistentManifold* first = touches[i].manifold;
            const ObjectTag* a = tagOf(first->getBody0());
            const ObjectTag* b = tagOf(first->getBody1());
            CollisionEvent e;
            const btManifoldPoint& p0 = first->getContactPoint(0);
            e.a = sideOf(a, p0.m_index0);
            e.b = sideOf(b, p0.m_index1);
            // The velocities stored before the step give the speed of the impact; by now the
            // solver has changed the live ones. A side without a body counts as standing still.
            Vec3 va = a->body ? a->body->preStepVelocity_ : Vec3(0.0f);
            Vec3 vb = b->body ? b->body->preStepVelocity_ : Vec3(0.0f);
            e.relativeVelocity = va - vb;
            e.relativeSpeed = glm::length(e.relativeVelocity);
            // Points beyond the capacity of the event's contact array are dropped.
            for (size_t k = i; k < end && e.contactCount < int(e.contacts.size()); ++k) {
                btPersistentManifold* m = touches[k].manifold;
                // Another manifold of the pair may hold the two objects the other way round from
                // the first, which fixed the event's a and b.
                bool swapped = tagOf(m->getBody0()) != a;
                for (int c = 0; c < m->getNumContacts() && e.contactCount < int(e.contacts.size()); ++c) {
                    const btManifoldPoint& p = m->getContactPoint(c);
                    ContactPoint& cp = e.contacts[e.contactCount++];
                    cp.separation = p.getDistance();
                    if (!swapped) {
                        cp.point = toGlm(p.m_positionWorldOnB);
                        cp.normal = toGlm(p.m_normalWorldOnB);
                        cp.colliderA = sideOf(a, p.m_index0).collider;
                        cp.colliderB = sideOf(b, p.m_index1).collider;
                    } else {
                        cp.point = toGlm(p.m_positionWorldOnA);
                        // Bullet's normal points from its body B towards its body A. Negating it,
                        // and taking the point on A above, keeps every contact of the event on b's
                        // surface with the normal towards a.
                        cp.normal = -toGlm(p.m_normalWorldOnB);
                        cp.colliderA = sideOf(a, p.m_index1).collider;
                        cp.colliderB = sideOf(b, p.m_index0).collider;
                    }
                }
            }
            collisionEvents.push_back(e);
        }
        i = end;
    }
    // Runs after the lookups, so a pair touching now has already been renewed. One last touched at
    // step 100 is still kept at 104, as 4 is not more than 4, and goes at 105.
    std::erase_if(touchingPairs, [&](const std::pair<uint64_t, uint64_t>& p) { return now - p.second > kContactGraceSteps; });
    if (!added.empty()) {
        touchingPairs.insert(touchingPairs.end(), added.begin(), added.end());
        // Restores the key order for the next lookup; the keys are unique, so the step numbers do
        // not affect it.
        std::sort(touchingPairs.begin(), touchingPairs.end());
    }
}

}  // namespace platform::physics_detail
