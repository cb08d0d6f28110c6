// The ground's contact query with its corner table against Bullet's own
// walk of the height map: for boxes resting on it, hovering a hair above
// the highest corner under them or beside a higher neighbour, touching a
// corner exactly, under it, high above it and off its edges, both pass on
// the same triangles in the same order (none at all when the table says no
// triangle can reach the box); and bodies dropped on it move bit for bit
// as on Bullet's own height map.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RoughTerrain.h"

namespace {

struct Triangle {
    float v[9];
    int part, index;
    bool operator==(const Triangle& o) const {
        return std::memcmp(v, o.v, sizeof v) == 0 && part == o.part && index == o.index;
    }
};

std::string describe(const std::vector<Triangle>& ts) {
    std::string out;
    for (const Triangle& t : ts) {
        out += "[" + std::to_string(t.part) + "," + std::to_string(t.index) + ":";
        for (float v : t.v) out += " " + std::to_string(v);
        out += "] ";
    }
    return out;
}

struct Collect : btTriangleCallback {
    std::vector<Triangle> got;
    void processTriangle(btVector3* t, int part, int index) override {
        Triangle tri{};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) tri.v[i * 3 + k] = t[i][k];
        tri.part = part;
        tri.index = index;
        got.push_back(tri);
    }
};

struct Box {
    std::string what;
    btVector3 lo, hi;  // in the shape's frame
};

// Boxes over points across the map and past its edges, at heights measured
// from the corners around them.
std::vector<Box> boxTable(const RoughTerrain& t, const btVector3& scaling) {
    std::vector<Box> boxes;
    const btVector3 centre(0.5f * float(t.columns - 1), 0, 0.5f * float(t.rows - 1));
    auto corner = [&](int x, int z) {
        btVector3 v;
        t.shape->getVertex(std::clamp(x, 0, t.columns - 1), std::clamp(z, 0, t.rows - 1), v);
        return v.y();
    };
    // Highest and lowest corner of the cells within `reach` cells of the
    // footprint x0..x1, z0..z1 (grid units).
    auto cornerRange = [&](float x0, float x1, float z0, float z1, int reach, float& lo, float& hi) {
        lo = 1e9f;
        hi = -1e9f;
        for (int z = int(std::floor(z0)) - reach; z <= int(std::floor(z1)) + 1 + reach; ++z)
            for (int x = int(std::floor(x0)) - reach; x <= int(std::floor(x1)) + 1 + reach; ++x) {
                lo = std::min(lo, corner(x, z));
                hi = std::max(hi, corner(x, z));
            }
    };
    for (int i = 0; i < 90; ++i) {
        const float px = -2.5f + 0.47f * float(i), pz = -1.5f + std::fmod(0.83f * float(i) * 3.1f, 32.0f);
        for (float half : {0.2f, 0.45f, 1.3f}) {
            const float x0 = px - half, x1 = px + half, z0 = pz - half, z1 = pz + half;
            auto add = [&](const std::string& what, float ylo, float yhi) {
                const btVector3 lo((x0 - centre.x()) * scaling.x(), ylo, (z0 - centre.z()) * scaling.z());
                const btVector3 hi((x1 - centre.x()) * scaling.x(), yhi, (z1 - centre.z()) * scaling.z());
                boxes.push_back({what + " at " + std::to_string(i) + ", half " + std::to_string(half), lo, hi});
            };
            float underLo, underHi, nearLo, nearHi;
            cornerRange(x0, x1, z0, z1, 0, underLo, underHi);
            cornerRange(x0, x1, z0, z1, 2, nearLo, nearHi);
            add("resting", underLo - 0.1f, underHi + 1.0f);
            add("5 cm above the corners under it", underHi + 0.05f, underHi + 1.5f);
            add("5 cm above every corner near it", nearHi + 0.05f, nearHi + 1.5f);
            add("touching the highest corner near it", nearHi, nearHi + 1.0f);
            add("5 cm under every corner near it", nearLo - 2.0f, nearLo - 0.05f);
            add("touching the lowest corner near it from below", nearLo - 1.0f, nearLo);
            add("high above", nearHi + 20.0f, nearHi + 22.0f);
        }
    }
    return boxes;
}

}  // namespace

TEST(TerrainContacts, PassOnTheSameTrianglesAsBulletsOwnWalk) {
    for (const btVector3& scaling : {btVector3(1, 1, 1), btVector3(2.5f, 2, 1.5f)}) {
        auto t = makeTerrain(scaling, btTransform::getIdentity(), true);
        int skipped = 0, met = 0;
        for (const Box& b : boxTable(*t, scaling)) {
            Collect bullet, ours;
            t->shape->btHeightfieldTerrainShape::processAllTriangles(&bullet, b.lo, b.hi);
            t->shape->processAllTriangles(&ours, b.lo, b.hi);
            ASSERT_TRUE(ours.got == bullet.got) << b.what << " (scaling " << scaling.x() << ")\nBullet: "
                                                << describe(bullet.got) << "\nours: " << describe(ours.got);
            if (!t->rays->mayReach(b.lo, b.hi)) ++skipped;
            if (!bullet.got.empty()) ++met;
        }
        // Both ways are taken: many boxes skip the walk, many meet triangles.
        EXPECT_GT(skipped, 500);
        EXPECT_GT(met, 500);
    }
}

namespace {

// A body of three boxes (a low chassis that meets the ground, a cab and a
// roof high on it that do not) and a lone box, dropped and thrown across
// the hills of a world with the given ground.
struct DropWorld {
    std::unique_ptr<RoughTerrain> ground;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape chassis{btVector3(1.2f, 0.3f, 2.5f)}, cab{btVector3(1.0f, 0.6f, 0.8f)}, roof{btVector3(0.9f, 0.1f, 0.7f)};
    btBoxShape crate{btVector3(0.4f, 0.4f, 0.4f)};
    btCompoundShape rig;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;

    explicit DropWorld(bool withContactTable) {
        ground = makeTerrain(btVector3(2, 1, 2), btTransform::getIdentity(), withContactTable);
        world.addCollisionObject(ground->object.get());
        btTransform at = btTransform::getIdentity();
        rig.addChildShape(at, &chassis);
        at.setOrigin(btVector3(0, 1.0f, 1.5f));
        rig.addChildShape(at, &cab);
        at.setOrigin(btVector3(0, 1.8f, 1.5f));
        rig.addChildShape(at, &roof);
        add(&rig, 900, btVector3(-12, 4.5f, -6), btVector3(4, 0, 2.5f));
        add(&crate, 40, btVector3(10, 5, 8), btVector3(-3, 0, -2));
    }
    void add(btCollisionShape* shape, float mass, const btVector3& at, const btVector3& velocity) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(at);
        motions.push_back(std::make_unique<btDefaultMotionState>(pose));
        bodies.push_back(std::make_unique<btRigidBody>(mass, motions.back().get(), shape, inertia));
        bodies.back()->setLinearVelocity(velocity);
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get());
    }
    ~DropWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(ground->object.get());
    }
};

}  // namespace

TEST(TerrainContacts, BodiesMoveAsOnBulletsOwnHeightMap) {
    DropWorld bullet(false), ours(true);
    bool cabSkipped = false, chassisTouched = false;
    for (int step = 0; step < 360; ++step) {
        bullet.world.stepSimulation(1.0f / 120, 0, 1.0f / 120);
        ours.world.stepSimulation(1.0f / 120, 0, 1.0f / 120);
        for (size_t i = 0; i < ours.bodies.size(); ++i) {
            const btTransform& a = bullet.bodies[i]->getWorldTransform();
            const btTransform& b = ours.bodies[i]->getWorldTransform();
            const btQuaternion qa = a.getRotation(), qb = b.getRotation();
            for (int k = 0; k < 3; ++k) ASSERT_EQ(a.getOrigin()[k], b.getOrigin()[k]) << "body " << i << " step " << step;
            for (int k = 0; k < 4; ++k) ASSERT_EQ(qa[k], qb[k]) << "body " << i << " step " << step;
        }
        // The cab's bounds in the ground's frame (the ground sits at the origin).
        btVector3 lo, hi;
        ours.cab.getAabb(ours.bodies[0]->getWorldTransform() * ours.rig.getChildTransform(1), lo, hi);
        if (!ours.ground->rays->mayReach(lo, hi)) cabSkipped = true;
        for (int m = 0; m < ours.dispatcher.getNumManifolds(); ++m)
            if (ours.dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0) chassisTouched = true;
    }
    // The drop means something: contacts were made and the cab's walk skipped.
    EXPECT_TRUE(chassisTouched);
    EXPECT_TRUE(cabSkipped);
    // The rig landed and stayed on the map (did not fall through or fly off).
    const btVector3 p = ours.bodies[0]->getWorldTransform().getOrigin();
    EXPECT_LT(std::abs(p.x()), 36.0f);
    EXPECT_GT(p.y(), -6.0f);
}
