// After each step a body's pose goes to its transform; a body at rest (a
// car waiting in a queue, with forty objects below it) writes nothing and
// marks nothing changed, while one that moves, or that game code moved,
// is in its transform after the very next step.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
}

float apart(const Vec3& a, const Vec3& b) { return glm::distance(a, b); }

}  // namespace

TEST(PoseWrite, ABodyAtRestMarksNothingAndAMovedOneIsInItsTransformAtOnce) {
    Engine engine;
    PhysicsLayers::resetAll();
    GameObject* car = engine.createObject("Car");
    car->transform().setPosition(Vec3(5, 2, 0));
    auto* rb = car->AddComponent<Rigidbody>();
    rb->mass = 1200;
    rb->setUseGravity(false);
    car->AddComponent<BoxCollider>()->size = Vec3(2, 1.2f, 4.4f);
    GameObject* lamp = engine.createObject("Lamp");
    lamp->setParent(car);
    lamp->transform().setLocalPosition(Vec3(0, 1, 2));
    frames(engine, 3);

    const uint64_t atRest = lamp->transform().worldVersion();
    frames(engine, 30);
    EXPECT_EQ(lamp->transform().worldVersion(), atRest) << "nothing below a body at rest is marked changed";
    EXPECT_EQ(car->transform().position(), Vec3(5, 2, 0));

    // Driven: every step's pose lands on the transform and its children.
    rb->setVelocity(Vec3(0, 0, 6));
    engine.frame(kFrame);
    EXPECT_NE(lamp->transform().worldVersion(), atRest);
    EXPECT_EQ(car->transform().position(), rb->body()->pose().position);
    EXPECT_GT(car->transform().position().z, 0.05f);
    EXPECT_LT(apart(lamp->transform().position(), rb->body()->pose().position + Vec3(0, 1, 2)), 1e-4f);

    // Stopped again: quiet again, where it stopped.
    rb->setVelocity(Vec3(0.0f));
    frames(engine, 3);
    const Vec3 stoppedAt = car->transform().position();
    const uint64_t stopped = lamp->transform().worldVersion();
    frames(engine, 30);
    EXPECT_EQ(lamp->transform().worldVersion(), stopped);
    EXPECT_EQ(car->transform().position(), stoppedAt);

    // Game code moves the resting body, and moves it back within one frame:
    // either way the body goes where the transform says and stays there.
    for (const Vec3 to : {Vec3(40, 2, 7), stoppedAt}) {
        car->transform().setPosition(Vec3(-30, 2, 0));
        car->transform().setPosition(to);
        frames(engine, 2);
        EXPECT_LT(apart(car->transform().position(), to), 1e-4f);
        EXPECT_LT(apart(rb->body()->pose().position, to), 1e-4f);
        EXPECT_LT(apart(lamp->transform().position(), to + Vec3(0, 1, 2)), 1e-4f);
    }
}
