#pragma once
// A small rough height map for the terrain tests: rolling hills, a ridge, a
// flat plateau and a pit, sizes that leave partial blocks at the far edges.
// Its shape is the game's (TerrainShape), with the corner table built;
// `withContactTable` false leaves the table off its contact queries, so it
// answers them as Bullet's own height map does.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/TerrainRay.h"
#include "platform/physics/TerrainShape.h"

struct RoughTerrain {
    int columns = 37, rows = 29;
    std::vector<float> heights;
    std::unique_ptr<platform::physics_detail::TerrainShape> shape;
    std::unique_ptr<platform::physics_detail::TerrainRays> rays;
    btTransform pose;
    std::unique_ptr<btCollisionObject> object;

    float height(int x, int z) const { return heights[size_t(z) * size_t(columns) + size_t(x)]; }
};

inline std::unique_ptr<RoughTerrain> makeTerrain(const btVector3& scaling, const btTransform& pose,
                                                 bool withContactTable = false) {
    auto t = std::make_unique<RoughTerrain>();
    t->heights.resize(size_t(t->columns) * size_t(t->rows));
    float lo = 1e9f, hi = -1e9f;
    for (int z = 0; z < t->rows; ++z) {
        for (int x = 0; x < t->columns; ++x) {
            float h = 2.0f * std::sin(0.35f * float(x)) * std::cos(0.27f * float(z)) + 0.13f * float((x * 7 + z * 13) % 5);
            if (x > 20 && z > 14) h = 1.25f;                   // plateau
            if (std::abs(x - 8) + std::abs(z - 20) < 3) h = -4;  // pit
            if (x == 30) h += 3;                               // ridge
            t->heights[size_t(z) * size_t(t->columns) + size_t(x)] = h;
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
    }
    t->shape = std::make_unique<platform::physics_detail::TerrainShape>(t->columns, t->rows, t->heights.data(),
                                                                        btScalar(1), lo, hi, 1, PHY_FLOAT, false);
    t->shape->setLocalScaling(scaling);
    t->rays = std::make_unique<platform::physics_detail::TerrainRays>(*t->shape, t->columns, t->rows);
    if (withContactTable) t->shape->setCornerTable(t->rays.get());
    t->pose = pose;
    t->object = std::make_unique<btCollisionObject>();
    t->object->setCollisionShape(t->shape.get());
    t->object->setWorldTransform(pose);
    return t;
}
