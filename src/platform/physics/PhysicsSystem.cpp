#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
int depthOf(const GameObject& g) {
    int d = 0;
    for (const GameObject* p = g.parent(); p; p = p->parent()) ++d;
    return d;
}

Collider* colliderOf(PhysicsOwnerId id) { return dynamic_cast<Collider*>(PhysicsSystem::component(id)); }
Rigidbody* bodyOf(PhysicsOwnerId id) { return dynamic_cast<Rigidbody*>(PhysicsSystem::component(id)); }

// The objects that hear about a contact of one side: the collider's object
// and its body's object, each once.
std::vector<GameObject*> receivers(Collider* c, Rigidbody* b) {
    std::vector<GameObject*> out;
    if (b) out.push_back(&b->gameObject());
    if (c && (!b || &c->gameObject() != &b->gameObject())) out.push_back(&c->gameObject());
    return out;
}

template <class F>
void tell(GameObject* g, const char* what, F&& fn) {
    if (!g || !g->activeInHierarchy() || g->destroyed()) return;
    // Copy the list: a handler may add components.
    std::vector<Component*> list;
    for (auto& c : g->components()) list.push_back(c.get());
    for (Component* c : list) Engine::guarded(c, what, [&] { fn(*c); });
}
}  // namespace

PhysicsSystem::PhysicsSystem() {
    // The engine steps FixedUpdate and us at the world's own rate.
    if (Engine::current()) Time::setFixedDeltaTime(world_.fixedTimeStep());
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::get() { return Engine::get().system<PhysicsSystem>(); }
PhysicsSystem* PhysicsSystem::find() { return Engine::current() ? Engine::current()->findSystem<PhysicsSystem>() : nullptr; }

PhysicsOwnerId PhysicsSystem::ownerId(const Component& c) {
    return (PhysicsOwnerId(c.id().generation) << 32) | c.id().index;
}

Component* PhysicsSystem::component(PhysicsOwnerId id) {
    if (id == 0) return nullptr;
    void* p = ObjectTable::get(ObjectId{uint32_t(id & 0xFFFFFFFFu), uint32_t(id >> 32)});
    return static_cast<Component*>(p);
}

void PhysicsSystem::add(Rigidbody* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}
void PhysicsSystem::remove(Rigidbody* b) { std::erase(bodies_, b); }
void PhysicsSystem::add(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
    c->watchWith(changedColliders_);
}
void PhysicsSystem::remove(Collider* c) {
    c->unwatch();
    std::erase(colliders_, c);
}
void PhysicsSystem::add(WheelCollider* w) {
    if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);
}
void PhysicsSystem::remove(WheelCollider* w) { std::erase(wheels_, w); }
void PhysicsSystem::add(ConfigurableJoint* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}
void PhysicsSystem::remove(ConfigurableJoint* j) { std::erase(joints_, j); }

void PhysicsSystem::bodyGoing(PhysicsBody* body) {
    for (ConfigurableJoint* j : joints_) j->bodyGone(body);
}

void PhysicsSystem::onFixedStep(float) {
    for (Rigidbody* b : bodies_) b->syncFromTransform();
    // Field edits from code are rare and cost a look at every collider:
    // once a frame. Poses and layers: only the colliders that changed.
    const int64_t frame = Time::frameCount();
    if (frame != fieldsCheckedFrame_) {
        fieldsCheckedFrame_ = frame;
        for (Collider* c : colliders_) c->checkFields();
    }
    changedColliders_.take([](void* c) { static_cast<Collider*>(c)->syncToTransform(); });
    for (WheelCollider* w : wheels_) w->syncLayer();
    for (ConfigurableJoint* j : joints_) j->sync();

    world_.step();

    // Parents first, so a child body's world pose lands on its parent's new pose.
    std::vector<std::pair<int, Rigidbody*>> order;
    order.reserve(bodies_.size());
    for (Rigidbody* b : bodies_) order.push_back({depthOf(b->gameObject()), b});
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : order) b->writeToTransform();
    // Only what the step wrote is in step with its transform. A frozen body
    // under a moving one (a trailer snapped under the truck, its cargo) has
    // just been carried in the tree, and its body follows in the next step.
    for (Rigidbody* b : bodies_) {
        if (!b->kinematic()) b->seenWorldVersion = b->transform().worldVersion();
    }

    dispatchEvents();
}

void PhysicsSystem::dispatchEvents() {
    // Copies: handlers may switch colliders and bodies, which changes the world.
    const std::vector<TriggerEvent> triggers = world_.triggerEvents();
    const std::vector<CollisionEvent> collisions = world_.collisionEvents();

    for (const TriggerEvent& e : triggers) {
        Collider* volume = colliderOf(e.volume.collider);
        Collider* other = colliderOf(e.other.collider);
        if (!volume || !other) continue;
        bool enter = e.phase == TriggerPhase::Enter;
        const char* what = enter ? "OnTriggerEnter" : "OnTriggerExit";
        for (GameObject* g : receivers(other, bodyOf(e.other.body))) {
            tell(g, what, [&](Component& c) { enter ? c.OnTriggerEnter(*volume) : c.OnTriggerExit(*volume); });
        }
        for (GameObject* g : receivers(volume, bodyOf(e.volume.body))) {
            tell(g, what, [&](Component& c) { enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other); });
        }
    }

    for (const CollisionEvent& e : collisions) {
        Collider* ca = colliderOf(e.a.collider);
        Collider* cb = colliderOf(e.b.collider);
        if (!ca || !cb) continue;
        Rigidbody* ba = bodyOf(e.a.body);
        Rigidbody* bb = bodyOf(e.b.body);
        auto build = [&](bool forA) {
            Collision c;
            c.collider = forA ? cb : ca;
            c.rigidbody = forA ? bb : ba;
            c.gameObject = &c.collider->gameObject();
            c.relativeVelocity = forA ? e.relativeVelocity : -e.relativeVelocity;
            c.relativeSpeed = e.relativeSpeed;
            for (int i = 0; i < e.contactCount; ++i) {
                const ContactPoint& p = e.contacts[i];
                CollisionContact k;
                k.point = p.point;
                k.normal = forA ? p.normal : -p.normal;
                k.separation = p.separation;
                Collider* pa = colliderOf(p.colliderA);
                Collider* pb = colliderOf(p.colliderB);
                k.thisCollider = forA ? (pa ? pa : ca) : (pb ? pb : cb);
                k.otherCollider = forA ? (pb ? pb : cb) : (pa ? pa : ca);
                c.contacts.push_back(k);
            }
            return c;
        };
        Collision forA = build(true), forB = build(false);
        // A body hears on its own object; a static collider on its object.
        GameObject* ga = ba ? &ba->gameObject() : &ca->gameObject();
        GameObject* gb = bb ? &bb->gameObject() : &cb->gameObject();
        tell(ga, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forA); });
        tell(gb, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forB); });
    }
}

}  // namespace platform
