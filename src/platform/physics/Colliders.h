#pragma once
// The collider shapes. Sizes are in the object's frame and scale with it.
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
    TRUCK_COMPONENT(BoxCollider)
public:
    Vec3 size{1.0f};

protected:
    void describe(ColliderDesc& d, const Vec3& scale) const override;
};

class SphereCollider : public Collider {
    TRUCK_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

protected:
    void describe(ColliderDesc& d, const Vec3& scale) const override;
};

class CapsuleCollider : public Collider {
    TRUCK_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z

protected:
    void describe(ColliderDesc& d, const Vec3& scale) const override;
};

// A static triangle mesh (roads, ground), from inline vertices and
// triangles in scene data or from a mesh set by code (setMesh, for meshes
// that come from a model asset). On a rigid body the hull of the vertices
// stands in.
class MeshCollider : public Collider {
    TRUCK_COMPONENT(MeshCollider)
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // indices in threes

    void setMesh(std::shared_ptr<const TriangleMesh> mesh);

protected:
    void describe(ColliderDesc& d, const Vec3& scale) const override;
    bool watchesFields() const override { return false; }

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace platform
