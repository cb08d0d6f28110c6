#pragma once
// Solid ground from a height map (platform/scene/Heightfield.h): hills,
// climbs, cuttings and embankments that trucks, trailers and traffic drive
// on and rays hit. Static only: the height map's sample (0, 0) stands at
// the object's origin plus the map's own origin, scaled with the object.
// A MeshRenderer naming {"terrain": PATH} draws the same ground.
//
//   {"type": "TerrainCollider", "heightmap": "terrain/Level1.json"}
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/scene/Heightfield.h"

namespace platform {

class TerrainCollider : public Collider {
    TRUCK_COMPONENT(TerrainCollider)
public:
    std::shared_ptr<Heightfield> heightmap;

    // The ground's height under a world point (x, z), in the world frame;
    // false when the point is outside the map or there is no map.
    bool groundHeight(const Vec3& world, float& height) const;

protected:
    void describe(ColliderDesc& d, const Vec3& scale) const override;
    bool watchesFields() const override { return false; }
};

}  // namespace platform
