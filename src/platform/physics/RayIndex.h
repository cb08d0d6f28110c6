#pragma once
// The world's ray query structure (internal to the physics folder).
//
// Bullet's broadphase keeps the level's static colliders in a tree built
// one insertion at a time, which ends up deep and lopsided (28 levels for
// 660 leaves), and the few colliders kilometres long (the ground slab, the
// boundary walls) widen every node above them, so a one-metre wheel ray
// walked a good part of it. Rays ask this index instead:
//   - the static colliders in a tree of our own, built top-down whenever
//     one of them was added, removed or moved (rare: a level's load, a
//     signal volume switched), and in a flat grid of kCell-metre columns
//     built with it: a short ray (a wheel's, a car's ground ray) looks at
//     the few columns under it instead of walking the tree from its root,
//     which for a wheel ray meant some twenty boxes round the road and
//     hardly ever a collider;
//   - the very large ones (over kHugeExtent) on a list of their own,
//     tested one by one;
//   - everything that moves (bodies and the volumes riding on them) in
//     Bullet's own tree of moving objects, which it rebuilds as they move;
//     a moving object that Bullet parked among the still ones (one that
//     has not moved for two steps: a sleeping prop, a car waiting at a
//     light) goes in a small tree and a grid of the parked ones, built
//     again only when the parked set or one of their bounds changed.
// Every object a ray could hit is offered to the callback exactly as
// Bullet's rayTest does (needsCollision, then the exact shape test), so
// the closest hit is the same; only objects whose bounds the ray misses
// are skipped sooner. (Two hits at exactly the same distance may come in
// another order; the first one found is kept, as before.)
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/ColumnGrid.h"

namespace platform::physics_detail {

class RayIndex {
public:
    static constexpr float kHugeExtent = 200.0f;
    static constexpr float kCell = 16.0f;

    RayIndex() = default;
    RayIndex(const RayIndex&) = delete;
    RayIndex& operator=(const RayIndex&) = delete;

    // Something was put into the world (after Bullet took it) or is taken
    // out of it. Moving objects come and go often (a traffic car frozen at a
    // light and let go again goes out and back in each time), so they are
    // kept on a list rather than found again among the level's hundreds of
    // static colliders.
    void objectAdded(btCollisionObject* obj);
    void objectRemoved(const btCollisionObject* obj, const btCollisionObjectArray& all);  // all: Bullet's, before
    // A static collider was moved by hand.
    void staticMoved() { staticsDirty_ = true; }

    // Bullet's rayTest with this index: `cb` sees the same objects.
    void rayTest(btCollisionWorld& world, btDbvtBroadphase& broadphase, uint64_t step, const btVector3& from,
                 const btVector3& to, btCollisionWorld::RayResultCallback& cb);

    static bool indexedStatic(const btCollisionObject* o) {
        return o->isStaticObject() && !btRigidBody::upcast(o);
    }

private:
    void rebuild(btCollisionWorld& world);
    void findParked(uint64_t step);

    void buildGrid();

    btDbvt statics_;
    struct Static {
        btCollisionObject* object;
        btVector3 min, max;
    };
    std::vector<Static> gridObjects_;  // the statics but the huge ones, with their bounds
    ColumnGrid staticGrid_{kCell};
    std::vector<btCollisionObject*> huge_;
    std::vector<btCollisionObject*> movers_;  // in the order of Bullet's array of objects (see rebuild)
    struct Parked {
        btCollisionObject* object;
        btVector3 min, max;
        bool operator==(const Parked& o) const { return object == o.object && min == o.min && max == o.max; }
    };
    std::vector<Parked> parked_;  // movers Bullet keeps among its still objects, with the bounds in parkedTree_
    std::vector<Parked> parkedNow_;
    btDbvt parkedTree_;
    ColumnGrid parkedGrid_{kCell};  // the same ones, for short rays
    uint64_t parkedAt_ = ~0ull;
    bool staticsDirty_ = true;
    bool moversDirty_ = true;
    btAlignedObjectArray<const btDbvtNode*> stack_;
};

}  // namespace platform::physics_detail
