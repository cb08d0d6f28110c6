#pragma once
// Rays against a height map without Bullet's per-ray costs (internal to the
// physics folder).
//
// Every ray of the game (each wheel's, every traffic car's ground and
// look-ahead rays) tests the terrain first. Bullet's own test
// (btHeightfieldTerrainShape::performRaycast) fetches every corner through
// a virtual call per height, and a long ray walks each cell it crosses,
// high in the air or not. This one reads the corners from a table built
// once from the shape itself (getVertex: the very same coordinates), and
// skips, by their lowest and highest corner, whole blocks of cells and
// single cells the ray passes above or below. The triangles left are the
// ones Bullet makes, in its order, tested by Bullet's own triangle test
// (btTriangleRaycastCallback), so a ray hits the same point with the same
// normal. A ray that stays in one cell is tested against that cell alone,
// as Bullet does. (Our height maps use Bullet's default split of a cell
// into two triangles: no flipped edges, no diamond or zigzag pattern.)
#include <btBulletDynamicsCommon.h>

#include <vector>

class btHeightfieldTerrainShape;
class btTriangleRaycastCallback;
class btTriangleCallback;

namespace platform::physics_detail {

class TerrainRays {
public:
    static constexpr int kBlock = 8;  // cells a side of a block

    // `columns` and `rows`: the samples the shape was made with.
    TerrainRays(const btHeightfieldTerrainShape& shape, int columns, int rows);

    // The ray from `from` to `to` in the shape's frame, against the
    // triangles, nearer than `callback.m_hitFraction`: each nearer hit goes
    // to callback.reportHit, as from Bullet's own test.
    void cast(const btVector3& from, const btVector3& to, btTriangleRaycastCallback& callback) const;

    // Whether a corner of the cells under the box `lo`..`hi` (in the shape's
    // frame) lies within its height range. When none does, no triangle
    // there can reach the box: Bullet's contact query of the shape (its
    // processAllTriangles, which passes on only triangles whose heights
    // overlap the box's) would find none. The cells looked at are a few
    // more each way than Bullet's walk of the box visits, never fewer.
    bool mayReach(const btVector3& lo, const btVector3& hi) const;

    // Bullet's contact walk over the cells x0..x1-1, z0..z1-1: each cell's
    // two triangles, corners and numbers as Bullet gives them, passed to
    // `callback` when their heights overlap yLo..yHi by Bullet's own test;
    // cells whose corners all lie outside that range skipped whole.
    void passTriangles(int x0, int x1, int z0, int z1, float yLo, float yHi, btTriangleCallback& callback) const;

private:
    // The cell's two triangles; `first`/`second`: whether the ray can reach
    // that one at all.
    void quad(int x, int z, btTriangleRaycastCallback& callback, bool first = true, bool second = true) const;
    btVector3 vertex(int x, int z) const { return btVector3(xs_[size_t(x)], ys_[size_t(z) * columns_ + size_t(x)], zs_[size_t(z)]); }

    int columns_ = 0, rows_ = 0;  // samples
    btVector3 scaling_;
    float halfWidth_ = 0, halfLength_ = 0;  // the shape's own centring, in cells
    std::vector<float> xs_, zs_, ys_;  // corner coordinates in the shape's frame
    // Lowest and highest corner of each cell and of each block of cells.
    std::vector<float> cellLo_, cellHi_, blockLo_, blockHi_;
    int blocksX_ = 0, blocksZ_ = 0;
};

}  // namespace platform::physics_detail
