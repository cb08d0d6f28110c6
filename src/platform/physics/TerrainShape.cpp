#include "platform/physics/TerrainShape.h"

#include <cmath>

#include "platform/physics/TerrainRay.h"

namespace platform::physics_detail {

namespace {
// Bullet's rounding of a clamped grid coordinate to a sample.
int quantized(btScalar v) { return v < 0 ? int(v - btScalar(0.5)) : int(v + btScalar(0.5)); }
}  // namespace

void TerrainShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                       const btVector3& aabbMax) const {
    const bool ours = table_ && m_upAxis == 1 && !m_flipQuadEdges && !m_useDiamondSubdivision &&
                      !m_useZigzagSubdivision && !m_flipTriangleWinding;
    const btVector3 inverse(1.f / m_localScaling[0], 1.f / m_localScaling[1], 1.f / m_localScaling[2]);
    btVector3 lo = aabbMin * inverse + m_localOrigin, hi = aabbMax * inverse + m_localOrigin;
    if (!ours || !std::isfinite(lo.x() + lo.z() + hi.x() + hi.z() + aabbMin.y() + aabbMax.y())) {
        btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
        return;
    }
    if (!table_->mayReach(aabbMin, aabbMax)) return;
    // The cells Bullet's walk visits: the box's ends clamped to the map,
    // rounded to samples and widened by one each way.
    lo.setMax(m_localAabbMin);
    lo.setMin(m_localAabbMax);
    hi.setMax(m_localAabbMin);
    hi.setMin(m_localAabbMax);
    const int x0 = std::max(0, quantized(lo.x()) - 1), x1 = std::min(m_heightStickWidth - 1, quantized(hi.x()) + 1);
    const int z0 = std::max(0, quantized(lo.z()) - 1), z1 = std::min(m_heightStickLength - 1, quantized(hi.z()) + 1);
    table_->passTriangles(x0, x1, z0, z1, aabbMin.y(), aabbMax.y(), *callback);
}

}  // namespace platform::physics_detail
