/*
 * Builds one Bullet collision shape from a collider description and keeps it in the place its
 * flags call for. Static colliders and triggers get a collision object of their own, while a solid
 * collider on a body is left to that body's rebuildShape. Construction only builds the shape;
 * place() is what enters it into the world, and the setters either call it again or do just the
 * part of it they need. A description that fails its checks leaves shape_ null, so valid() is
 * false and no own object is added.
 */
#include "platform/physics/PhysicsCollider.h"

#include <algorithm>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <numbers>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TerrainRay.h"
#include "platform/physics/TerrainShape.h"
#include "platform/physics/WorldCore.h"

namespace platform {

using namespace physics_detail;

static_assert(sizeof(btScalar) == sizeof(float), "the physics layer is built for Bullet's single-precision libraries");
static_assert(sizeof(Vec3) == 3 * sizeof(float), "mesh vertices are handed to Bullet in place");

namespace {
// Smallest box size or radius accepted, and also the floor for each axis of a terrain's scale.
constexpr float kMinExtent = 0.0005f;
constexpr float kPi = std::numbers::pi_v<float>;

// Three outcomes: a usable value passes unchanged, a positive one that is too small is raised to
// the minimum (0.0001 becomes 0.0005), and zero, negative or non-finite input takes the fallback.
float sanitiseExtent(float v, float fallback, PhysicsOwnerId owner, const char* what) {
    if (finite(v) && v >= kMinExtent) return v;
    Debug::LogWarning("Physics: collider " + std::to_string(owner) + " has " + what + " " + std::to_string(v) +
                      "; using " + std::to_string(finite(v) && v > 0 ? kMinExtent : fallback));
    return finite(v) && v > 0 ? kMinExtent : fallback;
}

// Volume of the bounding box, not of the shape, so it overestimates anything that does not fill
// its box. The floor keeps a flat shape from yielding zero.
float aabbVolume(const btCollisionShape& s) {
    btVector3 mn, mx;
    s.getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 e = mx - mn;
    return std::max(e.x() * e.y() * e.z(), 1e-9f);
}
}  // namespace

PhysicsCollider::PhysicsCollider(WorldCore& core, const ColliderDesc& d, PhysicsBody* body)
    : core_(core), owner_(d.owner), body_(body), shapeKind_(d.shape) {
    // Bullet's user pointer will hold the address of tag_, so the collider must stay at one
    // address for life; the deleted copy operations help keep that so.
    tag_.collider = this;
    tag_.body = body_;
    tag_.serial = core_.newSerial();
    pose_ = usablePose(d.pose) ? normalised(d.pose) : PhysicsPose{};
    if (!usablePose(d.pose)) Debug::LogWarning("Physics: collider " + std::to_string(owner_) + " has a non-finite pose; using the origin");
    layer_ = PhysicsLayers::validLayer(d.layer) ? d.layer : 0;
    trigger_ = d.isTrigger;
    enabled_ = d.enabled;
    buildShape(d);
}

// The own object must leave the world before the members are destroyed, because it refers to
// shape_ by raw pointer.
PhysicsCollider::~PhysicsCollider() {
    removeOwnObject();
    core_.forgetContacts(tag_.serial);
}

bool PhysicsCollider::buildShape(const ColliderDesc& d) {
    switch (d.shape) {
        case ColliderShape::Box: {
            // Bullet takes half extents: a 2 x 4 x 6 box gives h = (1, 2, 3) and a volume of 8 * 6
            // = 48.
            Vec3 h(sanitiseExtent(d.size.x, 1, owner_, "box size x") * 0.5f,
                   sanitiseExtent(d.size.y, 1, owner_, "box size y") * 0.5f,
                   sanitiseExtent(d.size.z, 1, owner_, "box size z") * 0.5f);
            shape_ = std::make_unique<btBoxShape>(toBt(h));
            volume_ = 8 * h.x * h.y * h.z;
            return true;
        }
        case ColliderShape::Sphere: {
            float r = sanitiseExtent(d.radius, 0.5f, owner_, "radius");
            shape_ = std::make_unique<btSphereShape>(r);
            volume_ = 4.0f / 3.0f * kPi * r * r * r;
            return true;
        }
        case ColliderShape::Capsule: {
            float r = sanitiseExtent(d.radius, 0.5f, owner_, "radius");
            // The height includes both round caps. Height 2 with radius 0.5 leaves a cylinder of
            // 1; a height below the diameter, or a non-finite one, leaves a cylinder of 0, which
            // is a sphere.
            float h = finite(d.height) ? std::max(d.height, 2 * r) : 2 * r;
            float cylinder = h - 2 * r;
            // 0 is X and 2 is Z; any other value falls back to Y.
            if (d.direction == 0) shape_ = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (d.direction == 2) shape_ = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else shape_ = std::make_unique<btCapsuleShape>(r, cylinder);
            volume_ = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            return true;
        }
        case ColliderShape::Mesh: break;
        case ColliderShape::Heightfield: return buildHeightfield(d);
    }

    // Mesh: check everything Bullet would otherwise trust blindly.
    auto fail = [&](const std::string& why) {
        Debug::LogError("Physics: mesh collider " + std::to_string(owner_) + " " + why + "; it stays out of the world");
        return false;
    };
    if (!d.mesh) return fail("has no mesh");
    const TriangleMesh& m = *d.mesh;
    if (m.indices.empty() || m.indices.size() % 3 != 0) return fail("needs triangles (indices in threes)");
    // This also rejects an empty vertex list, since even index 0 is then out of range, so taking
    // the address of vertices[0] further down is valid.
    for (uint32_t i : m.indices) {
        if (i >= m.vertices.size()) return fail("has an index past its " + std::to_string(m.vertices.size()) + " vertices");
    }
    for (const Vec3& v : m.vertices) {
        if (!finite(v)) return fail("has a non-finite vertex");
    }
    Vec3 scale = finite(d.meshScale) ? d.meshScale : Vec3(1.0f);
    if (body_) {
        // On a moving body the hull of the vertices stands in for the mesh.
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which then runs once after the last point
        // instead of once per vertex.
        for (const Vec3& v : m.vertices) hull->addPoint(toBt(v * scale), false);
        hull->recalcLocalAabb();
        volume_ = aabbVolume(*hull);
        shape_ = std::move(hull);
        return true;
    }
    mesh_ = d.mesh;  // Bullet reads the vertices in place: keep them alive
    // The casts only satisfy Bullet's non-const signature. The strides are one index triple and
    // one Vec3, which relies on the size check at the top.
    meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
        int(m.indices.size() / 3), reinterpret_cast<int*>(const_cast<uint32_t*>(m.indices.data())),
        int(3 * sizeof(uint32_t)), int(m.vertices.size()), const_cast<btScalar*>(&m.vertices[0].x), int(sizeof(Vec3)));
    auto bvh = std::make_unique<btBvhTriangleMeshShape>(meshInterface_.get(), true);
    if (scale != Vec3(1.0f)) {
        shape_ = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), toBt(scale));
        // The scaled wrapper holds only a raw pointer to the unscaled shape, so meshChild_ must
        // outlive shape_. The member order ensures it: shape_ is declared later and destroyed
        // first.
        meshChild_ = std::move(bvh);
    } else {
        shape_ = std::move(bvh);
    }
    volume_ = aabbVolume(*shape_);
    return true;
}

bool PhysicsCollider::buildHeightfield(const ColliderDesc& d) {
    auto fail = [&](const std::string& why) {
        Debug::LogError("Physics: terrain collider " + std::to_string(owner_) + " " + why + "; it stays out of the world");
        return false;
    };
    // At least 2 x 2 samples are needed to make one cell. Widening before the multiplication keeps
    // a large grid from overflowing int.
    if (!d.heightfield || d.heightfield->columns < 2 || d.heightfield->rows < 2 ||
        d.heightfield->heights.size() != size_t(d.heightfield->columns) * size_t(d.heightfield->rows)) {
        return fail("has no usable height map");
    }
    if (body_) return fail("is on a rigid body (terrain is static ground)");
    const Heightfield& h = *d.heightfield;
    const Vec3 scale = finite(d.meshScale) ? glm::max(d.meshScale, Vec3(kMinExtent)) : Vec3(1.0f);
    heightfield_ = d.heightfield;
    // Bullet centres the grid on its bounds: half the width and depth, and
    // half-way between the lowest and highest sample.
    auto shape = std::make_unique<physics_detail::TerrainShape>(h.columns, h.rows, h.heights.data(), btScalar(1),
                                                             btScalar(h.minHeight), btScalar(h.maxHeight), 1, PHY_FLOAT,
                                                             false);
    // The grid is built with cells one unit apart, so the sample spacing is applied here as
    // horizontal scale, and heights are scaled by scale.y alone.
    shape->setLocalScaling(btVector3(h.spacing * scale.x, scale.y, h.spacing * scale.z));
    terrainRays_ = std::make_unique<TerrainRays>(*shape, h.columns, h.rows);
    shape->setCornerTable(terrainRays_.get());
    // Moves from the grid's origin to the centre Bullet uses. With origin.x 10, width 100 and
    // scale.x 2 the offset is (10 + 50) * 2 = 120. origin.y runs along world z.
    shapeOffset_ = Vec3((h.origin.x + h.width() * 0.5f) * scale.x, (h.minHeight + h.maxHeight) * 0.5f * scale.y,
                        (h.origin.y + h.depth() * 0.5f) * scale.z);
    shape_ = std::move(shape);
    volume_ = aabbVolume(*shape_);
    return true;
}

PhysicsPose PhysicsCollider::worldPose() const {
    // Only this branch needs shapeOffset_, since a heightfield is refused on a body and the offset
    // is zero for other shapes.
    if (!body_) return {pose_.position + pose_.rotation * shapeOffset_, pose_.rotation};
    PhysicsPose b = body_->pose();
    return {b.position + b.rotation * pose_.position, b.rotation * pose_.rotation};
}

// Removing first lets a collider change role cleanly. The body is rebuilt even for a trigger or a
// disabled collider, so that a shape that was solid until now drops out of the compound.
void PhysicsCollider::place() {
    removeOwnObject();
    if (valid() && enabled_ && standalone()) addOwnObject();
    if (body_) body_->rebuildShape();
}

void PhysicsCollider::addOwnObject() {
    if (inWorld_ || !valid()) return;
    if (!object_) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
        object_->setFriction(kSurfaceFriction);
        object_->setUserPointer(&tag_);
    }
    // Worked out on each add, because object_ is reused after a removal and trigger_ may have
    // changed since.
    int flags = 0;
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A volume riding on a body moves by hand each step; anything else
    // without a body never moves on its own.
    flags |= body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object_->setCollisionFlags(flags);
    object_->setWorldTransform(toBt(worldPose()));
    core_.addObject(object_.get());
    // A collider on a body moves each step; one without stays where it is
    // put, so it sleeps and Bullet skips its bounds each step (we update
    // them when it is moved). A sleeping static object still collides with
    // every awake body.
    object_->forceActivationState(body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    inWorld_ = true;
}

void PhysicsCollider::removeOwnObject() {
    if (!inWorld_) return;
    core_.removeObject(object_.get());
    inWorld_ = false;
}

void PhysicsCollider::updateOwnObjectPose() {
    if (!inWorld_) return;
    object_->setWorldTransform(toBt(worldPose()));
    // A sleeping static object gets no bounds update from the step, so without this call it would
    // still collide at its old place.
    core_.world->updateSingleAabb(object_.get());
    if (!body_) core_.rays.staticMoved();
}

void PhysicsCollider::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Switched off inside a volume: it simply stops being there, no exit.
    if (!on) core_.forgetContacts(tag_.serial);
    place();
}

void PhysicsCollider::setTrigger(bool on) {
    if (on == trigger_) return;
    // Contacts recorded in the old role are dropped in both directions, before place() moves the
    // collider.
    core_.forgetContacts(tag_.serial);
    trigger_ = on;
    place();
}

void PhysicsCollider::setLayer(int layer) {
    if (!PhysicsLayers::validLayer(layer)) {
        Debug::LogWarning("Physics: collider " + std::to_string(owner_) + " refused layer " + std::to_string(layer) +
                          "; layers are 0..31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // Adding the object again registers it under the new layer. A trigger on a body needs no
    // rebuild, as it is not part of the compound.
    if (standalone()) {
        removeOwnObject();
        if (valid() && enabled_) addOwnObject();
    } else {
        body_->rebuildShape();
    }
}

void PhysicsCollider::setLocalPose(const PhysicsPose& p) {
    if (!usablePose(p)) {
        Debug::LogWarning("Physics: collider " + std::to_string(owner_) + " ignored a non-finite pose");
        return;
    }
    pose_ = normalised(p);
    // Does nothing while the collider is out of the world; addOwnObject reads the new pose when it
    // returns.
    if (standalone()) updateOwnObjectPose();
    else body_->rebuildShape();
}

}  // namespace platform
