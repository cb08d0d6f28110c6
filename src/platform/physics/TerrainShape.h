#pragma once
// Bullet's height map with a cheaper contact query (internal to the physics
// folder).
//
// Every step Bullet asks the ground for the triangles under each child box
// of every body near it (the truck's, the trailer's and each car's), and
// its walk fetches every corner of every cell under the box through a
// virtual call, even for a cab or a roof a metre above the road, which no
// triangle reaches. This shape first asks the table of the cells' lowest
// and highest corners (TerrainRays::mayReach) and skips the walk when no
// cell under the box reaches its heights; otherwise it walks Bullet's
// cells itself, reading the corners from the table and skipping cells
// whose corners all lie above or below the box. It passes on the very
// triangles Bullet's walk does, in its order, with its corners, so the
// contacts, and so every body's motion, are exactly Bullet's own. (Shapes
// with flipped edges or another split of the cells than Bullet's default
// walk as Bullet's does.)
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace platform::physics_detail {

class TerrainRays;

class TerrainShape final : public btHeightfieldTerrainShape {
public:
    using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

    // The table of this shape's own corners (built after its scaling is
    // set); without one, every query walks as Bullet's does.
    void setCornerTable(const TerrainRays* table) { table_ = table; }

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

private:
    const TerrainRays* table_ = nullptr;
};

}  // namespace platform::physics_detail
