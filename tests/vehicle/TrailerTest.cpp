// The trailer: carried rigidly while kinematic under the truck, then pulled
// on its hitch, braking with the truck, its cargo riding along.
#include "TruckScene.h"

#include "platform/vehicle/TrailerController.h"

using namespace vehicle_test;

TEST_F(TruckScene, CoupledTrailerFollowsOnItsHitchAndBrakesWithTheTruck) {
    spawnTruck();
    GameObject* trailer = spawn("Prefabs/TestTrailer", Vec3(0, 0.4f, -2808.1f));
    ASSERT_NE(trailer, nullptr);
    auto* trb = trailer->GetComponent<Rigidbody>();
    auto* joint = trailer->GetComponent<ConfigurableJoint>();
    GameObject* crate = trailer->findChild("Cargo/Crate2");
    ASSERT_TRUE(trb && joint && crate);

    // Coupling: frozen and carried as the truck's child for a second...
    trb->setKinematic(true);
    trailer->setParent(truck);
    startEngine();
    vc->gasInput = 0.6f;
    seconds(1);
    EXPECT_NEAR(trailer->transform().localPosition().z, -8.1f, 0.01f);
    EXPECT_GT(trailer->transform().position().z, -2807.0f) << "it rode along";

    // ...then jointed and released: pulled on the hitch from here on.
    joint->setConnectedBody(rb);
    trb->setKinematic(false);
    const float crateOffset = glm::length(crate->transform().position() - trailer->transform().position());
    float maxGap = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        vc->steerInput = f > 60 * 6 ? 0.5f : 0.0f;
        frames(1);
        maxGap = std::max(maxGap, glm::distance(joint->physics()->anchorWorld(), joint->physics()->connectedAnchorWorld()));
    }
    EXPECT_GT(kmh(), 20.0f);
    EXPECT_LT(maxGap, 0.1f);
    EXPECT_NEAR(glm::length(crate->transform().position() - trailer->transform().position()), crateOffset, 0.05f)
        << "the frozen crate rides on the trailer";

    // Braking: the trailer's wheels brake with the truck's pedal (no
    // automatic reverse at the standstill, so the pedal only brakes).
    vc->semiAutomaticGear = true;
    vc->gasInput = 0;
    vc->brakeInput = 1;
    frames(2);
    for (WheelCollider* w : trailer->GetComponentsInChildren<WheelCollider>()) EXPECT_GT(w->brakeTorque(), 0.0f);
    seconds(6);
    EXPECT_LT(glm::length(trb->velocity()) * 3.6f, 1.0f);

    // Switched off, the trailer controller leaves the wheels alone.
    trailer->GetComponent<TrailerController>()->setEnabled(false);
    for (WheelCollider* w : trailer->GetComponentsInChildren<WheelCollider>()) w->setBrakeTorque(0);
    frames(2);
    for (WheelCollider* w : trailer->GetComponentsInChildren<WheelCollider>()) EXPECT_EQ(w->brakeTorque(), 0.0f);
}
