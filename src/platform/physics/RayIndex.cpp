#include "platform/physics/RayIndex.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>

namespace platform::physics_detail {

namespace {

// What Bullet's rayTest does with each object whose bounds the ray meets.
struct Visitor {
    btCollisionWorld::RayResultCallback& cb;
    btTransform from, to;

    Visitor(btCollisionWorld::RayResultCallback& c, const btVector3& f, const btVector3& t) : cb(c) {
        from.setIdentity();
        from.setOrigin(f);
        to.setIdentity();
        to.setOrigin(t);
    }
    void visit(btCollisionObject* obj) {
        if (cb.m_closestHitFraction == btScalar(0)) return;
        if (!cb.needsCollision(obj->getBroadphaseHandle())) return;
        btCollisionWorld::rayTestSingle(from, to, obj, obj->getCollisionShape(), obj->getWorldTransform(), cb);
    }
};

bool rayMeetsBox(const btVector3& from, const btVector3& invDir, const unsigned signs[3], float lambdaMax,
                 const btVector3& mn, const btVector3& mx) {
    btVector3 bounds[2] = {mn, mx};
    btScalar lambda = 0;
    return btRayAabb2(from, invDir, signs, bounds, lambda, 0, lambdaMax);
}

// Walks a tree along the ray, visiting the leaves whose bounds it meets
// nearer than the closest hit so far (which shrinks as hits are found).
template <class Leaf>
void walk(const btDbvtNode* root, const btVector3& from, const btVector3& inv, const unsigned signs[3],
          btScalar lambdaMax, const btCollisionWorld::RayResultCallback& cb,
          btAlignedObjectArray<const btDbvtNode*>& stack, Leaf&& leaf) {
    if (!root) return;
    stack.resize(0);
    stack.push_back(root);
    while (stack.size() > 0) {
        const btDbvtNode* n = stack[stack.size() - 1];
        stack.pop_back();
        btVector3 bounds[2] = {n->volume.Mins(), n->volume.Maxs()};
        btScalar tmin = 0;
        if (!btRayAabb2(from, inv, signs, bounds, tmin, 0, lambdaMax * cb.m_closestHitFraction)) continue;
        if (n->isinternal()) {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        } else {
            leaf(n);
        }
    }
}

}  // namespace

void RayIndex::rebuild(btCollisionWorld& world) {
    if (staticsDirty_) {
        statics_.clear();
        statics_.m_leaves = 0;  // clear() leaves the count behind
        huge_.clear();
        const btCollisionObjectArray& all = world.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            btCollisionObject* o = all[i];
            if (!indexedStatic(o) || !o->getBroadphaseHandle()) continue;
            const btBroadphaseProxy* p = o->getBroadphaseHandle();
            const btVector3 extent = p->m_aabbMax - p->m_aabbMin;
            if (extent.x() > kHugeExtent || extent.y() > kHugeExtent || extent.z() > kHugeExtent) {
                huge_.push_back(o);
            } else {
                statics_.insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), o);
            }
        }
        statics_.optimizeTopDown(8);
        buildGrid();
        staticsDirty_ = false;
    }
    if (moversDirty_) {
        // The order of Bullet's own array, as a walk over it would find
        // them: Bullet swaps the last object into a removed one's place.
        // (Kept in that order as they come and go, see objectRemoved; the
        // sort is the safety net. At 200 traffic cars, many of them frozen
        // and let go each frame, sorting after every change cost more than
        // all the rest of the index.)
        auto byIndex = [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        };
        if (!std::is_sorted(movers_.begin(), movers_.end(), byIndex)) std::sort(movers_.begin(), movers_.end(), byIndex);
        moversDirty_ = false;
        // The parked set is looked at again before the next ray; it is built
        // anew only if it differs (objects and bounds) from the one in the
        // tree, so an object gone, or gone and back, is never looked for in
        // a stale tree.
        parkedAt_ = ~0ull;
    }
}

void RayIndex::objectAdded(btCollisionObject* obj) {
    if (indexedStatic(obj)) {
        staticsDirty_ = true;
        return;
    }
    movers_.push_back(obj);
    moversDirty_ = true;
}

void RayIndex::objectRemoved(const btCollisionObject* obj, const btCollisionObjectArray& all) {
    auto it = std::find(movers_.begin(), movers_.end(), obj);
    if (it == movers_.end()) {
        staticsDirty_ = true;
        return;
    }
    // Bullet fills the gap with its last object; when that is a mover too
    // (the last on our list) it takes the removed one's place here as well,
    // and the list stays in Bullet's order without a sort.
    const btCollisionObject* last = all.size() > 0 ? all[all.size() - 1] : nullptr;
    if (last != obj && movers_.back() == last) {
        *it = movers_.back();
        movers_.pop_back();
    } else {
        movers_.erase(it);
    }
    moversDirty_ = true;
}

void RayIndex::buildGrid() {
    gridObjects_.clear();
    struct Collect : btDbvt::ICollide {
        std::vector<Static>* out;
        void Process(const btDbvtNode* n) override {
            out->push_back({static_cast<btCollisionObject*>(n->data), n->volume.Mins(), n->volume.Maxs()});
        }
    } collect;
    collect.out = &gridObjects_;
    if (statics_.m_root) btDbvt::enumLeaves(statics_.m_root, collect);
    staticGrid_.build(gridObjects_.size(), [&](size_t i, btVector3& lo, btVector3& hi) {
        lo = gridObjects_[i].min;
        hi = gridObjects_[i].max;
    });
}

void RayIndex::findParked(uint64_t step) {
    if (parkedAt_ == step) return;
    parkedAt_ = step;
    parkedNow_.clear();
    for (btCollisionObject* o : movers_) {
        const auto* p = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
        if (p->stage == btDbvtBroadphase::STAGECOUNT) parkedNow_.push_back({o, p->m_aabbMin, p->m_aabbMax});
    }
    // Bounds are compared too: a parked object moved and parked again
    // between two looks here must not be looked for where it was.
    if (parkedNow_ == parked_) return;
    parked_.swap(parkedNow_);
    parkedTree_.clear();
    parkedTree_.m_leaves = 0;
    for (const Parked& p : parked_) parkedTree_.insert(btDbvtVolume::FromMM(p.min, p.max), p.object);
    parkedGrid_.build(parked_.size(), [&](size_t i, btVector3& lo, btVector3& hi) {
        lo = parked_[i].min;
        hi = parked_[i].max;
    });
}

void RayIndex::rayTest(btCollisionWorld& world, btDbvtBroadphase& broadphase, uint64_t step, const btVector3& from,
                       const btVector3& to, btCollisionWorld::RayResultCallback& cb) {
    rebuild(world);
    findParked(step);
    Visitor v(cb, from, to);

    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inv;
    inv[0] = dir[0] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[0];
    inv[1] = dir[1] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[1];
    inv[2] = dir[2] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[2];
    unsigned signs[3] = {inv[0] < 0.0, inv[1] < 0.0, inv[2] < 0.0};
    const btScalar lambdaMax = dir.dot(to - from);

    // The very large objects first: a wheel ray finds the ground slab
    // there, and from then on only what lies nearer than that hit counts,
    // so the trees are walked for a ray a metre long at most.
    for (btCollisionObject* o : huge_) {
        const btBroadphaseProxy* p = o->getBroadphaseHandle();
        if (rayMeetsBox(from, inv, signs, lambdaMax, p->m_aabbMin, p->m_aabbMax)) v.visit(o);
    }
    // A short ray looks at the grid's columns under it, a long one walks the tree.
    btVector3 rayLo = from, rayHi = from;
    rayLo.setMin(to);
    rayHi.setMax(to);
    const bool shortRay = rayHi.x() - rayLo.x() <= 2 * kCell && rayHi.z() - rayLo.z() <= 2 * kCell;
    if (shortRay && !staticGrid_.empty()) {
        staticGrid_.visit(rayLo, rayHi, [&](uint32_t i) {
            const Static& s = gridObjects_[i];
            if (rayMeetsBox(from, inv, signs, lambdaMax * cb.m_closestHitFraction, s.min, s.max)) v.visit(s.object);
        });
    } else {
        walk(statics_.m_root, from, inv, signs, lambdaMax, cb, stack_,
             [&](const btDbvtNode* leaf) { v.visit(static_cast<btCollisionObject*>(leaf->data)); });
    }
    // Bullet's tree of moving objects (it may also hold a static collider
    // not yet moved to its set of still ones: ours has that already).
    walk(broadphase.m_sets[0].m_root, from, inv, signs, lambdaMax, cb, stack_, [&](const btDbvtNode* leaf) {
        auto* obj = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
        if (!indexedStatic(obj)) v.visit(obj);
    });
    // The parked ones: their grid for a short ray (most rays are a wheel's
    // or a car's ground ray, nowhere near a sleeping prop), else their tree.
    if (shortRay) {
        parkedGrid_.visit(rayLo, rayHi, [&](uint32_t i) {
            const Parked& p = parked_[i];
            if (rayMeetsBox(from, inv, signs, lambdaMax * cb.m_closestHitFraction, p.min, p.max)) v.visit(p.object);
        });
    } else {
        walk(parkedTree_.m_root, from, inv, signs, lambdaMax, cb, stack_,
             [&](const btDbvtNode* leaf) { v.visit(static_cast<btCollisionObject*>(leaf->data)); });
    }
}

}  // namespace platform::physics_detail
