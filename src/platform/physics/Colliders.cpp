/*
 * Turns the fields of each collider component and its object's absolute scale into the
 * ColliderDesc that Collider::rebuild hands to the physics world. Box, sphere and capsule are
 * described again later to notice edited fields, while a mesh is rebuilt through setMesh.
 */
#include "platform/physics/Colliders.h"

#include <algorithm>

namespace platform {

TRUCK_REGISTER(BoxCollider) {
    r.inherit<Collider>();
    r.field("size", &BoxCollider::size);
}
TRUCK_REGISTER(SphereCollider) {
    r.inherit<Collider>();
    r.field("radius", &SphereCollider::radius);
}
TRUCK_REGISTER(CapsuleCollider) {
    r.inherit<Collider>();
    r.field("radius", &CapsuleCollider::radius);
    r.field("height", &CapsuleCollider::height);
    r.field("direction", &CapsuleCollider::direction);
}
TRUCK_REGISTER(MeshCollider) {
    r.inherit<Collider>();
    r.field("vertices", &MeshCollider::vertices);
    r.field("triangles", &MeshCollider::triangles);
}

void BoxCollider::describe(ColliderDesc& d, const Vec3& scale) const {
    d.shape = ColliderShape::Box;
    d.size = size * scale;
}

void SphereCollider::describe(ColliderDesc& d, const Vec3& scale) const {
    d.shape = ColliderShape::Sphere;
    // A sphere stays round, so the largest scale wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    d.radius = radius * std::max(scale.x, std::max(scale.y, scale.z));
}

void CapsuleCollider::describe(ColliderDesc& d, const Vec3& scale) const {
    d.shape = ColliderShape::Capsule;
    // Clamped because it indexes the scale below.
    int axis = std::clamp(direction, 0, 2);
    float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
    d.radius = radius * across;
    d.height = height * scale[axis];
    d.direction = axis;
}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    // Without a live collider the mesh just waits for the rebuild in OnEnable.
    if (physics()) rebuild();
}

void MeshCollider::describe(ColliderDesc& d, const Vec3& scale) const {
    d.shape = ColliderShape::Mesh;
    d.meshScale = scale;
    // A mesh set by code wins over the inline vertices and triangles.
    if (mesh_) {
        d.mesh = mesh_;
        return;
    }
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = vertices;
    m->indices.reserve(triangles.size());
    for (int i : triangles) m->indices.push_back(i < 0 ? ~0u : uint32_t(i));  // negative: reported as out of range
    d.mesh = m;
}

}  // namespace platform
