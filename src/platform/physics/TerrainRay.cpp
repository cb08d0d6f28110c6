#include "platform/physics/TerrainRay.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace platform::physics_detail {

namespace {
// Slack on every skip test, far above float rounding and Bullet's edge
// tolerance in its triangle test (a hit a hair outside a triangle counts):
// a block or cell is skipped only when no triangle in it can be hit.
constexpr float kCellSlack = 1e-3f;  // in cells
constexpr float kHeightSlack = 0.01f;
// Bullet's edge tolerance reaches about 1e-4 of a cell past a triangle's
// edge (more on steep ground): a hundred times that.
constexpr float kDiagonalSlack = 0.01f;

// Narrows [t0, t1] to the part of the segment a + t (b - a) inside lo..hi on
// one axis; false when nothing is left.
bool clipToSlab(float a, float b, float lo, float hi, float& t0, float& t1) {
    const float d = b - a;
    if (std::abs(d) < 1e-12f) return a >= lo && a <= hi;
    float u = (lo - a) / d, v = (hi - a) / d;
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    return t0 <= t1;
}

int cellIndex(float v) { return int(std::floor(v)); }
}  // namespace

TerrainRays::TerrainRays(const btHeightfieldTerrainShape& shape, int columns, int rows)
    : columns_(columns), rows_(rows), scaling_(shape.getLocalScaling()) {
    // The shape centres itself on its bounds: half its cells each way.
    halfWidth_ = 0.5f * float(columns - 1);
    halfLength_ = 0.5f * float(rows - 1);
    xs_.resize(size_t(columns));
    zs_.resize(size_t(rows));
    ys_.resize(size_t(columns) * size_t(rows));
    btVector3 v;
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            shape.getVertex(x, z, v);
            ys_[size_t(z) * size_t(columns) + size_t(x)] = v.y();
            if (z == 0) xs_[size_t(x)] = v.x();
            if (x == 0) zs_[size_t(z)] = v.z();
        }
    }
    const int cellsX = columns - 1, cellsZ = rows - 1;
    cellLo_.resize(size_t(cellsX) * size_t(cellsZ));
    cellHi_.resize(cellLo_.size());
    blocksX_ = (cellsX + kBlock - 1) / kBlock;
    blocksZ_ = (cellsZ + kBlock - 1) / kBlock;
    blockLo_.assign(size_t(blocksX_) * size_t(blocksZ_), BT_LARGE_FLOAT);
    blockHi_.assign(blockLo_.size(), -BT_LARGE_FLOAT);
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            const float a = vertex(x, z).y(), b = vertex(x + 1, z).y(), c = vertex(x, z + 1).y(),
                        d = vertex(x + 1, z + 1).y();
            const size_t i = size_t(z) * size_t(cellsX) + size_t(x);
            cellLo_[i] = std::min({a, b, c, d});
            cellHi_[i] = std::max({a, b, c, d});
            const size_t k = size_t(z / kBlock) * size_t(blocksX_) + size_t(x / kBlock);
            blockLo_[k] = std::min(blockLo_[k], cellLo_[i]);
            blockHi_[k] = std::max(blockHi_[k], cellHi_[i]);
        }
    }
}

// The two triangles of a cell, corners in the order Bullet gives them.
void TerrainRays::quad(int x, int z, btTriangleRaycastCallback& cb, bool first, bool second) const {
    btVector3 t[3];
    if (first) {
        t[0] = vertex(x, z);
        t[1] = vertex(x, z + 1);
        t[2] = vertex(x + 1, z);
        cb.processTriangle(t, x, z);
    }
    if (second) {
        t[0] = vertex(x + 1, z);
        t[1] = vertex(x, z + 1);
        t[2] = vertex(x + 1, z + 1);
        cb.processTriangle(t, x, z);
    }
}

void TerrainRays::cast(const btVector3& from, const btVector3& to, btTriangleRaycastCallback& cb) const {
    const int cellsX = columns_ - 1, cellsZ = rows_ - 1;
    // In cells, as Bullet finds the cells a ray crosses.
    const float bx = from.x() / scaling_.x() + halfWidth_, bz = from.z() / scaling_.z() + halfLength_;
    const float ex = to.x() / scaling_.x() + halfWidth_, ez = to.z() / scaling_.z() + halfLength_;
    auto above = [&](float yLo, float yHi, float lo, float hi) {
        return yLo > hi + kHeightSlack || yHi < lo - kHeightSlack;
    };
    const int ibx = cellIndex(bx), ibz = cellIndex(bz);
    if (ibx == cellIndex(ex) && ibz == cellIndex(ez)) {
        // Within one cell (a vertical ray): that cell alone, as Bullet.
        if (ibx < 0 || ibz < 0 || ibx >= cellsX || ibz >= cellsZ) return;
        const size_t i = size_t(ibz) * size_t(cellsX) + size_t(ibx);
        if (above(std::min(from.y(), to.y()), std::max(from.y(), to.y()), cellLo_[i], cellHi_[i])) return;
        // The cell's diagonal runs where the fractions across it sum to one:
        // the first triangle lies on the near side, the second beyond. A
        // ray that stays clear of the diagonal (a wheel's, straight down)
        // can meet only one of them.
        const float sb = (bx - float(ibx)) + (bz - float(ibz)), se = (ex - float(ibx)) + (ez - float(ibz));
        quad(ibx, ibz, cb, std::min(sb, se) <= 1 + kDiagonalSlack, std::max(sb, se) >= 1 - kDiagonalSlack);
        return;
    }
    // The blocks under the ray's bounds; in each, the part of the ray over
    // it, skipped when it passes above or below all of the block's corners,
    // else the cells under that part, each skipped the same way. The cells
    // are those the ray's points fall in, as Bullet's walk along the ray
    // finds them: a ray running exactly along a grid line meets the
    // triangles on one side of it, the same side as Bullet's.
    const int cx0 = std::max(0, cellIndex(std::min(bx, ex)));
    const int cx1 = std::min(cellsX - 1, cellIndex(std::max(bx, ex)));
    const int cz0 = std::max(0, cellIndex(std::min(bz, ez)));
    const int cz1 = std::min(cellsZ - 1, cellIndex(std::max(bz, ez)));
    if (cx0 > cx1 || cz0 > cz1) return;
    for (int kz = cz0 / kBlock; kz <= cz1 / kBlock; ++kz) {
        for (int kx = cx0 / kBlock; kx <= cx1 / kBlock; ++kx) {
            const size_t k = size_t(kz) * size_t(blocksX_) + size_t(kx);
            float t0 = 0, t1 = 1;
            const float x0 = float(kx * kBlock), z0 = float(kz * kBlock);
            if (!clipToSlab(bx, ex, x0 - kCellSlack, x0 + kBlock + kCellSlack, t0, t1) ||
                !clipToSlab(bz, ez, z0 - kCellSlack, z0 + kBlock + kCellSlack, t0, t1)) {
                continue;
            }
            const float ya = from.y() + (to.y() - from.y()) * t0, yb = from.y() + (to.y() - from.y()) * t1;
            const float yLo = std::min(ya, yb), yHi = std::max(ya, yb);
            if (above(yLo, yHi, blockLo_[k], blockHi_[k])) continue;
            const float xa = bx + (ex - bx) * t0, xb = bx + (ex - bx) * t1;
            const float za = bz + (ez - bz) * t0, zb = bz + (ez - bz) * t1;
            const int x0c = std::max({cx0, kx * kBlock, cellIndex(std::min(xa, xb))});
            const int x1c = std::min({cx1, kx * kBlock + kBlock - 1, cellIndex(std::max(xa, xb))});
            const int z0c = std::max({cz0, kz * kBlock, cellIndex(std::min(za, zb))});
            const int z1c = std::min({cz1, kz * kBlock + kBlock - 1, cellIndex(std::max(za, zb))});
            for (int z = z0c; z <= z1c; ++z) {
                for (int x = x0c; x <= x1c; ++x) {
                    const size_t i = size_t(z) * size_t(cellsX) + size_t(x);
                    if (above(yLo, yHi, cellLo_[i], cellHi_[i])) continue;
                    quad(x, z, cb);
                }
            }
        }
    }
}

bool TerrainRays::mayReach(const btVector3& lo, const btVector3& hi) const {
    const float x0 = lo.x() / scaling_.x() + halfWidth_, x1 = hi.x() / scaling_.x() + halfWidth_;
    const float z0 = lo.z() / scaling_.z() + halfLength_, z1 = hi.z() / scaling_.z() + halfLength_;
    // A box of no size or of NaN: let Bullet deal with it as it would.
    if (!(x0 <= x1 && z0 <= z1 && lo.y() <= hi.y()) || !std::isfinite(x0 + x1 + z0 + z1)) return true;
    const int cellsX = columns_ - 1, cellsZ = rows_ - 1;
    // Bullet rounds the box's ends to the nearest sample, clamped to the
    // map, and widens by one sample each way; two cells each way past the
    // cells the box covers, clamped the same, include all of those.
    auto clampCell = [](float v, int last) {
        return v < 0 ? 0 : (v > float(last) ? last : int(std::floor(v)));
    };
    const int cx0 = clampCell(std::floor(x0) - 2, cellsX - 1), cx1 = clampCell(std::floor(x1) + 2, cellsX - 1);
    const int cz0 = clampCell(std::floor(z0) - 2, cellsZ - 1), cz1 = clampCell(std::floor(z1) + 2, cellsZ - 1);
    // A box over a large part of the map: Bullet's walk is about as quick.
    if ((cx1 - cx0 + 1) * (cz1 - cz0 + 1) > 1024) return true;
    const float yLo = lo.y() - kHeightSlack, yHi = hi.y() + kHeightSlack;
    for (int z = cz0; z <= cz1; ++z) {
        for (int x = cx0; x <= cx1; ++x) {
            const size_t i = size_t(z) * size_t(cellsX) + size_t(x);
            if (cellHi_[i] >= yLo && cellLo_[i] <= yHi) return true;
        }
    }
    return false;
}

void TerrainRays::passTriangles(int x0, int x1, int z0, int z1, float yLo, float yHi,
                                btTriangleCallback& callback) const {
    const int cellsX = columns_ - 1;
    for (int z = z0; z < z1; ++z) {
        for (int x = x0; x < x1; ++x) {
            // Bullet tests the first triangle by its own corners and the
            // second by all four of the cell's (the first's range widened by
            // the corner it adds): a cell clear of the box passes neither.
            const size_t i = size_t(z) * size_t(cellsX) + size_t(x);
            if (cellLo_[i] > yHi || cellHi_[i] < yLo) continue;
            btVector3 t[3];
            t[0] = vertex(x, z);
            t[1] = vertex(x, z + 1);
            t[2] = vertex(x + 1, z);
            const float lo = std::min({t[0].y(), t[1].y(), t[2].y()}), hi = std::max({t[0].y(), t[1].y(), t[2].y()});
            if (!(lo > yHi || hi < yLo)) callback.processTriangle(t, 2 * x, z);
            t[0] = vertex(x + 1, z);
            t[1] = vertex(x, z + 1);
            t[2] = vertex(x + 1, z + 1);
            callback.processTriangle(t, 2 * x + 1, z);
        }
    }
}

}  // namespace platform::physics_detail
