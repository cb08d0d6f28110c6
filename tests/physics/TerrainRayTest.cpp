// The terrain's own ray test against Bullet's: for every ray of a table
// (wheel rays straight down, on grid lines and corners, slanted, long
// look-ahead rays low over hills and high above them, rays from below, off
// the map and into it, rays ending or skimming a hair from the ground) on a
// rough height map, scaled and turned, both give the same hit, bit for bit,
// or both none.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RoughTerrain.h"
#include "platform/physics/TerrainRay.h"

using platform::physics_detail::TerrainRays;

namespace {

struct Hit {
    bool any = false;
    float fraction = 1;
    btVector3 normal{0, 0, 0};
};

// The nearest hit a triangle test reports, in the shape's frame.
struct Nearest : btTriangleRaycastCallback {
    Hit hit;
    Nearest(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, 0) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        hit = {true, fraction, normal};
        return fraction;
    }
};

// Bullet's own answer: its ray test of one object, as a world's would be.
Hit bulletHit(const RoughTerrain& t, const btVector3& from, const btVector3& to) {
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btTransform a, b;
    a.setIdentity();
    a.setOrigin(from);
    b.setIdentity();
    b.setOrigin(to);
    btCollisionWorld::rayTestSingle(a, b, t.object.get(), t.shape.get(), t.pose, cb);
    if (!cb.hasHit()) return {};
    return {true, cb.m_closestHitFraction, cb.m_hitNormalWorld};
}

Hit ourHit(const RoughTerrain& t, const btVector3& from, const btVector3& to) {
    const btTransform toLocal = t.pose.inverse();
    Nearest n(toLocal * from, toLocal * to);
    t.rays->cast(n.m_from, n.m_to, n);
    if (n.hit.any) n.hit.normal = t.pose.getBasis() * n.hit.normal;
    return n.hit;
}

struct Ray {
    std::string what;
    btVector3 from, to;  // in the terrain's own frame, grid units (a cell is 1)
};

// The table, in cells of the map with (0, 0) at its first sample.
std::vector<Ray> rayTable() {
    std::vector<Ray> r;
    auto down = [&](const std::string& what, float x, float z, float top, float bottom) {
        r.push_back({what, btVector3(x, top, z), btVector3(x, bottom, z)});
    };
    // Wheel rays: a metre or so down onto the ground, from just above it,
    // from high up, stopping short of it.
    for (int i = 0; i < 60; ++i) {
        const float x = 0.37f + 0.59f * float(i), z = 0.21f + 0.47f * float(i % 29);
        down("wheel ray " + std::to_string(i), std::fmod(x, 36.0f), std::fmod(z, 28.0f), 6.0f, -6.0f);
        down("short ray " + std::to_string(i), std::fmod(x, 36.0f), std::fmod(z, 28.0f), 2.5f, 1.0f);
    }
    down("on a grid line across", 12.0f, 7.4f, 6, -6);
    down("on a grid line along", 12.6f, 7.0f, 6, -6);
    down("on a corner", 12.0f, 7.0f, 6, -6);
    down("on the cell's diagonal", 5.5f, 9.5f, 6, -6);
    down("on the plateau", 25.3f, 20.8f, 3, 0);
    down("into the pit", 8.2f, 20.1f, 1, -5);
    down("just short of the pit's floor", 8.2f, 20.1f, 1, -3.9f);
    down("on the map's last cell", 35.9f, 27.9f, 8, -8);
    down("off the map", -0.5f, 3, 8, -8);
    down("off the far edge", 36.5f, 3, 8, -8);
    r.push_back({"from below, up through the ground", btVector3(3.3f, -8, 4.4f), btVector3(3.3f, 8, 4.4f)});
    // Slanted short rays: a wheel on a slope, a tilted truck, crossing cells.
    for (int i = 0; i < 30; ++i) {
        const float x = 1.5f + 1.13f * float(i), z = 1.2f + 0.83f * float(i);
        const float dx = 0.9f * std::cos(float(i)), dz = 0.9f * std::sin(float(i));
        r.push_back({"slanted ray " + std::to_string(i), btVector3(x, 4, std::fmod(z, 27.0f)),
                     btVector3(x + dx, -4, std::fmod(z, 27.0f) + dz)});
    }
    // Long look-ahead rays, level, low over the hills, high above them, and
    // diving into them; from off the map onto it.
    for (int i = 0; i < 40; ++i) {
        const float a = 0.157f * float(i);
        const btVector3 o(18 + 3 * std::cos(3.0f * a), i % 3 == 0 ? 0.6f : (i % 3 == 1 ? 2.2f : 9.0f),
                          14 + 3 * std::sin(2.0f * a));
        const btVector3 d(std::cos(a), i % 4 == 3 ? -0.12f : 0.0f, std::sin(a));
        r.push_back({"look-ahead ray " + std::to_string(i), o, o + d * 30.0f});
    }
    r.push_back({"from off the map onto it", btVector3(-10, 1.5f, 10.2f), btVector3(30, 1.5f, 10.2f)});
    r.push_back({"along a grid line", btVector3(0.5f, 0.8f, 11.0f), btVector3(35.5f, 0.8f, 11.0f)});
    r.push_back({"across the whole map, high above", btVector3(-5, 30, -5), btVector3(45, 30, 35)});
    return r;
}

}  // namespace

TEST(TerrainRays, MeetTheSameTrianglesAsBulletsOwnRayTest) {
    btTransform turned;
    turned.setIdentity();
    turned.setRotation(btQuaternion(btVector3(0, 1, 0), 0.6f));
    turned.setOrigin(btVector3(120.5f, -3.25f, -40.0f));
    struct Setup {
        const char* what;
        btVector3 scaling;
        btTransform pose;
    } setups[] = {
        {"one-metre cells", btVector3(1, 1, 1), btTransform::getIdentity()},
        {"2.5 m by 1.5 m cells, heights doubled, moved and turned", btVector3(2.5f, 2, 1.5f), turned},
    };
    for (const Setup& s : setups) {
        auto t = makeTerrain(s.scaling, s.pose);
        // Grid units to the terrain's frame (centred on its bounds) and on
        // to the world.
        const btVector3 centre(0.5f * float(t->columns - 1), 0, 0.5f * float(t->rows - 1));
        auto world = [&](const btVector3& g) {
            const btVector3 local = (g - centre) * btVector3(s.scaling.x(), s.scaling.y(), s.scaling.z());
            return s.pose * local;
        };
        std::vector<Ray> table = rayTable();
        // Rays that end, or pass, a hair from the ground: the skips by the
        // lowest and highest corners must not lose one of them.
        for (int i = 0; i < 40; ++i) {
            const float x = 0.3f + 0.87f * float(i % 40), z = 0.45f + 0.69f * float(i % 37);
            const btVector3 top(x, 12, z), bottom(x, -12, z);
            const Hit ground = bulletHit(*t, world(top), world(bottom));
            if (!ground.any) continue;
            const float y = 12 - 24 * ground.fraction;  // the ground there, in grid units
            for (float gap : {-0.05f, 0.05f}) {
                const std::string by = gap < 0 ? " 5 cm into the ground" : " 5 cm short of it";
                table.push_back({"reaching" + by + " " + std::to_string(i), btVector3(x, y + 1, z), btVector3(x, y + gap, z)});
                table.push_back({"skimming" + by + " " + std::to_string(i), btVector3(x - 6, y + gap, z - 1),
                                 btVector3(x + 6, y + gap, z + 1)});
            }
        }
        int hits = 0, misses = 0;
        for (const Ray& r : table) {
            const btVector3 from = world(r.from), to = world(r.to);
            const Hit want = bulletHit(*t, from, to), got = ourHit(*t, from, to);
            ASSERT_EQ(got.any, want.any) << s.what << ": " << r.what;
            (want.any ? hits : misses)++;
            if (!want.any) continue;
            EXPECT_EQ(got.fraction, want.fraction) << s.what << ": " << r.what;
            for (int k = 0; k < 3; ++k) EXPECT_EQ(got.normal[k], want.normal[k]) << s.what << ": " << r.what;
        }
        // The table means something: most rays hit, and some miss.
        EXPECT_GT(hits, 200) << s.what;
        EXPECT_GT(misses, 60) << s.what;
    }
}
