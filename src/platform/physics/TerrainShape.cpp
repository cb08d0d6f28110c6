#include "platform/physics/TerrainShape.h"

#include "platform/physics/TerrainRay.h"

namespace platform::physics_detail {

void TerrainShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                       const btVector3& aabbMax) const {
    if (table_ && !table_->mayReach(aabbMin, aabbMax)) return;
    btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
}

}  // namespace platform::physics_detail
