// Collider components in a live engine: a static collider follows its object
// when code moves it (or a parent), and its fields when code edits them, by
// the next frame; still colliders are not looked at in a step.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsSystem.h"

using namespace platform;

namespace {

class ColliderFollow : public ::testing::Test {
protected:
    void frame() { engine.frame(1.0f / 60.0f); }
    // What a ray straight down from above (x, z) hits, if anything.
    Collider* hitAt(float x, float z) {
        RaycastHit hit;
        return Physics::Raycast({x, 50, z}, {0, -1, 0}, hit) ? hit.collider : nullptr;
    }
    Engine engine;
};

TEST_F(ColliderFollow, StaticCollidersFollowCodeByTheNextFrameAndStillOnesWaitForNothing) {
    for (int i = 0; i < 40; ++i) {
        GameObject* rock = engine.createObject("Rock" + std::to_string(i));
        rock->transform().setPosition({-100.0f - 3.0f * i, 0, 0});
        rock->AddComponent<SphereCollider>();
    }
    GameObject* lorry = engine.createObject("Lorry");
    GameObject* crate = engine.createObject("Crate", lorry);
    crate->transform().setLocalPosition({0, 0, 10});
    auto* box = crate->AddComponent<BoxCollider>();
    box->size = Vec3(2);  // written after it was made: seen at the next step
    frame();
    PhysicsSystem& physics = PhysicsSystem::get();
    EXPECT_EQ(physics.pendingColliders(), 0u) << "nothing waits when nothing changed";
    EXPECT_EQ(hitAt(0.9f, 10), box) << "the size written after AddComponent";

    // Where the box's centre is now, in the world (x, z).
    auto centre = [&] {
        const Vec3 c = crate->transform().TransformPoint(box->center);
        return Vec2(c.x, c.z);
    };
    auto at = [](float x, float z) { return [=] { return Vec2(x, z); }; };
    struct Step {
        const char* what;
        std::function<void()> change;
        size_t waiting;                     // colliders queued by the change itself
        std::function<Vec2()> hit, miss;    // a ray at `hit` finds the box (if given), one at `miss` does not
    } steps[] = {
        {"the parent moved by code", [&] { lorry->transform().setPosition({20, 0, 0}); }, 1, at(20.9f, 10), at(0, 10)},
        {"its own object turned and moved",
         [&] {
             crate->transform().setLocalRotation(eulerDegrees({0, 45, 0}));
             crate->transform().setLocalPosition({-10, 0, 10});
         },
         1, at(11.3f, 10), at(20, 10)},  // turned: its corner reaches 1.41 m out
        {"size edited directly", [&] { box->size = Vec3(6); }, 0, at(13.5f, 10), at(5, 10)},
        {"centre edited directly", [&] { box->center = Vec3(0, 0, 5); }, 0, centre, at(10, 10)},
        {"switched off", [&] { box->setEnabled(false); }, 0, nullptr, centre},
        {"switched on", [&] { box->setEnabled(true); }, 1, centre, at(10, 10)},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(physics.pendingColliders(), s.waiting) << s.what;
        frame();
        if (s.hit) {
            EXPECT_EQ(hitAt(s.hit().x, s.hit().y), box) << s.what;
        }
        EXPECT_EQ(hitAt(s.miss().x, s.miss().y), nullptr) << s.what;
        EXPECT_EQ(physics.pendingColliders(), 0u) << s.what;
    }

    // Trigger flag and layer, written from code.
    box->isTrigger = true;
    crate->setLayer(9);
    frame();
    ASSERT_NE(box->physics(), nullptr);
    EXPECT_TRUE(box->physics()->isTrigger());
    EXPECT_EQ(box->physics()->layer(), 9);

    // Destroyed while queued: nothing left to visit.
    lorry->transform().setPosition({0, 0, 0});
    engine.Destroy(lorry);
    EXPECT_EQ(physics.pendingColliders(), 0u);
    frame();
    EXPECT_EQ(hitAt(0, 10), nullptr);
}

}  // namespace
