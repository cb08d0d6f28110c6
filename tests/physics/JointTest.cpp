// The hitch joint: a truck pulling a jointed trailer keeps the two anchors
// together and the trailer within its twist limit, at speed and in a tight
// turn; clearing the connected body frees the trailer.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace platform;
using namespace physics_test;

namespace {

// Heading in degrees, measured from +z towards +x: a rotated forward vector of (1, 0, 0) gives 90.
// The result jumps between 180 and -180, so a difference of two headings has to go through
// wrap180.
float yawOf(const Quat& q) {
    Vec3 f = q * kForward;
    return glm::degrees(std::atan2(f.x, f.z));
}

// Takes a heading difference the short way round: 350 becomes -10, while 180 and -180 stay as they
// are.
float wrap180(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

WheelDesc heavyWheel(PhysicsOwnerId owner, Vec3 at) {
    WheelDesc d;
    d.owner = owner;
    d.position = at;
    d.radius = 0.5f;
    d.suspensionDistance = 0.3f;
    d.spring = 180000;
    d.damper = 15000;
    d.forceAppPointDistance = 0.6f;
    return d;
}

struct Rig {
    PhysicsBody* truck;
    PhysicsBody* trailer;
    PhysicsJoint* hitch;
    std::vector<PhysicsWheel*> truckWheels;   // 0, 1 steer; 2, 3 drive
    std::vector<PhysicsWheel*> trailerWheels;
};

// Both bodies start in line along z: the truck's box spans z = -3 to 3 and the trailer's -11 to
// -3. The joint is made on the trailer and takes the truck as its partner, so both must exist
// first.
Rig buildRig(PhysicsWorld& w) {
    Rig r;
    r.truck = w.createBody(bodyAt(100, Vec3(0, 1.3f, 0), 8000));
    w.createCollider(box(101, Vec3(2.4f, 1.2f, 6.0f), Vec3(0, 0.2f, 0)), r.truck);
    const Vec3 truckWheels[4] = {{-1.0f, -0.2f, 2.2f}, {1.0f, -0.2f, 2.2f}, {-1.0f, -0.2f, -2.0f}, {1.0f, -0.2f, -2.0f}};
    for (int i = 0; i < 4; ++i) r.truckWheels.push_back(w.createWheel(*r.truck, heavyWheel(110 + i, truckWheels[i])));

    // The trailer's front rests on the truck's rear through the hitch.
    r.trailer = w.createBody(bodyAt(200, Vec3(0, 1.3f, -7.0f), 6000));
    w.createCollider(box(201, Vec3(2.4f, 1.4f, 8.0f), Vec3(0, 0.3f, 0)), r.trailer);
    // A single axle well behind the trailer's centre: the hitch alone holds up the front, which
    // the test that clears the connected body relies on.
    const Vec3 trailerWheels[2] = {{-1.0f, -0.2f, -2.8f}, {1.0f, -0.2f, -2.8f}};
    for (int i = 0; i < 2; ++i) r.trailerWheels.push_back(w.createWheel(*r.trailer, heavyWheel(210 + i, trailerWheels[i])));

    HitchJointDesc jd;
    jd.owner = 300;
    // In the trailer's frame. With the trailer at z = -7 and y = 1.3 this is (0, 1.5, -2.5) in the
    // world, above the truck's rear end.
    jd.anchor = Vec3(0, 0.2f, 4.5f);
    jd.twistLimit = 75;
    jd.swingLimit = 15;
    r.hitch = w.createJoint(*r.trailer, jd);
    r.hitch->setConnectedBody(r.truck);
    return r;
}

}  // namespace

TEST(PhysicsJoint, HitchedTrailerStaysWithinReachAtSpeedAndInATightTurn) {
    struct Case {
        const char* what;
        float targetSpeed;  // m/s
        float steer;        // degrees, after 3 s straight
        float minTurn;      // degrees the truck must have turned
    } cases[] = {
        {"tight turn at walking pace", 3.0f, 35.0f, 120.0f},
        {"lane change at 60 km/h", 16.7f, 6.0f, 20.0f},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        addGround(w);
        Rig r = buildRig(w);
        float maxGap = 0, maxRelativeYaw = 0, turned = 0, lastYaw = 0;
        for (int i = 0; i < 120 * 12; ++i) {
            float speed = glm::length(r.truck->velocity());
            // A simple on/off governor: nothing brakes, so above the target speed the rig just
            // coasts.
            float torque = speed < c.targetSpeed ? 6000.0f : 0.0f;
            for (int k = 2; k < 4; ++k) r.truckWheels[k]->setMotorTorque(torque);
            float steer = i > 120 * 3 ? c.steer : 0.0f;
            for (int k = 0; k < 2; ++k) r.truckWheels[k]->setSteerAngle(steer);
            w.step();
            maxGap = std::max(maxGap, glm::distance(r.hitch->anchorWorld(), r.hitch->connectedAnchorWorld()));
            float yaw = yawOf(r.truck->pose().rotation);
            // Adds up turning in either direction. Without the wrap, a step from 179 to -179
            // degrees would count as 358 instead of 2.
            turned += std::abs(wrap180(yaw - lastYaw));
            lastYaw = yaw;
            maxRelativeYaw = std::max(maxRelativeYaw, std::abs(wrap180(yawOf(r.trailer->pose().rotation) - yaw)));
        }
        // A rig that hardly turned would meet the yaw limit below without putting it to the test.
        EXPECT_GT(turned, c.minTurn) << c.what;
        EXPECT_LT(maxGap, 0.05f) << c.what;
        EXPECT_LT(maxRelativeYaw, 75.0f + 3.0f) << c.what;
        EXPECT_GT(r.trailer->pose().position.y, 0.5f) << c.what << ": the trailer is still on its wheels";
        EXPECT_EQ(r.truck->blowUpResets() + r.trailer->blowUpResets(), 0) << c.what;
    }
}

TEST(PhysicsJoint, ClearingTheConnectedBodyFreesTheTrailer) {
    PhysicsWorld w;
    addGround(w);
    Rig r = buildRig(w);
    runSeconds(w, 1.0f);
    r.hitch->setConnectedBody(nullptr);
    EXPECT_EQ(r.hitch->connectedBody(), nullptr);
    // Without the hitch the trailer's front has nothing under it.
    float frontBefore = r.hitch->anchorWorld().y;
    runSeconds(w, 1.0f);
    // The anchor is fixed to the trailer, so its height still shows the front sinking while no
    // body is connected.
    EXPECT_LT(r.hitch->anchorWorld().y, frontBefore - 0.3f);
    // Reconnecting where it now lies holds it there (the anchor auto-configures).
    r.hitch->setConnectedBody(r.truck);
    runSeconds(w, 0.5f);
    EXPECT_LT(glm::distance(r.hitch->anchorWorld(), r.hitch->connectedAnchorWorld()), 0.02f);
    // The joint was made on the trailer and can still be asked after this, but r.truck must not be
    // used again.
    w.destroyBody(r.truck);
    EXPECT_EQ(r.hitch->connectedBody(), nullptr) << "a destroyed partner clears the joint";
    runSeconds(w, 0.2f);
}
