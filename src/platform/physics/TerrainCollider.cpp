/*
 * Describes a height map to the physics engine as a static heightfield shape, and answers height
 * queries from the same map without casting a ray.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

TRUCK_REGISTER(TerrainCollider) {
    r.inherit<Collider>();
    r.field("heightmap", &TerrainCollider::heightmap);
    r.validate([](const TerrainCollider& t, ReadContext& ctx) {
        if (!t.heightmap) ctx.errorAt("heightmap", "a terrain needs a height map (a path under data/)");
        // Starts at the terrain's own object, so a Rigidbody beside it is refused as well as one
        // on a parent.
        for (const GameObject* g = &t.gameObject(); g; g = g->parent()) {
            if (g->GetComponent<Rigidbody>()) {
                ctx.errorAt("heightmap", "terrain is static ground: it cannot ride on the rigid body of " + g->path());
                break;
            }
        }
    });
}

void TerrainCollider::describe(ColliderDesc& d, const Vec3& scale) const {
    d.shape = ColliderShape::Heightfield;
    d.meshScale = scale;
    d.heightfield = heightmap;
}

// Looks the point up in the map's frame and takes the result back to the world. With the object at
// (100, 5, 0), unturned, unscaled and `center` zero, world x 103, z 4 reads the map at (3, 4); a
// height of 2 there gives 7. On false, `height` is left untouched.
bool TerrainCollider::groundHeight(const Vec3& world, float& height) const {
    if (!heightmap) return false;
    const Vec3 local = transform().InverseTransformPoint(world) - center;
    if (!heightmap->contains(local.x, local.z)) return false;
    const Vec3 up = transform().TransformPoint(Vec3(local.x, heightmap->heightAt(local.x, local.z), local.z) + center);
    height = up.y;
    return true;
}

}  // namespace platform
