// A frozen body parented under a moving one (a trailer snapped under the
// truck, the cargo on that trailer) is carried in the physics world too, not
// only in the scene tree: once released it starts where it was carried to.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

TEST(KinematicChild, RidesWithItsMovingParentAndIsReleasedWhereItRode) {
    Engine engine;
    PhysicsLayers::resetAll();
    GameObject* carrier = engine.createObject("Carrier");
    auto* crb = carrier->AddComponent<Rigidbody>();
    crb->mass = 8000;
    crb->setUseGravity(false);
    carrier->AddComponent<BoxCollider>()->size = Vec3(2.5f, 1, 7);

    // Two levels, as the cargo rides on the trailer that rides on the truck.
    GameObject* trailer = engine.createObject("Trailer");
    trailer->setParent(carrier);
    trailer->transform().setLocalPosition(Vec3(0, 0, -10));
    auto* trb = trailer->AddComponent<Rigidbody>();
    trb->setKinematic(true);
    trb->setUseGravity(false);
    trailer->AddComponent<BoxCollider>()->size = Vec3(2.5f, 0.6f, 12);
    GameObject* crate = engine.createObject("Crate");
    crate->setParent(trailer);
    crate->transform().setLocalPosition(Vec3(0, 1.5f, 0));
    auto* xrb = crate->AddComponent<Rigidbody>();
    xrb->setKinematic(true);
    xrb->setUseGravity(false);
    crate->AddComponent<BoxCollider>()->size = Vec3(2, 1.5f, 3);

    engine.frame(1.0f / 60.0f);
    crb->setVelocity(Vec3(0, 0, 6));
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
    const float carried = carrier->transform().position().z;
    ASSERT_GT(carried, 5.0f) << "the carrier moved";

    for (Rigidbody* b : {trb, xrb}) {
        const Vec3 physical = b->body()->pose().position;
        EXPECT_NEAR(glm::distance(physical, b->transform().position()), 0.0f, 0.15f)
            << b->gameObject().name() << " was left behind in the physics world";
    }

    // Released: each starts from the pose it was carried to.
    trb->setKinematic(false);
    xrb->setKinematic(false);
    const Vec3 trailerAt = trailer->transform().position(), crateAt = crate->transform().position();
    engine.frame(1.0f / 60.0f);
    EXPECT_NEAR(glm::distance(trailer->transform().position(), trailerAt), 0.0f, 0.15f);
    EXPECT_NEAR(glm::distance(crate->transform().position(), crateAt), 0.0f, 0.15f);
}
