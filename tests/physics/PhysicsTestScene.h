#pragma once
// Small scene builders shared by the physics tests.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Log.h"

namespace physics_test {

using namespace platform;

inline ColliderDesc box(PhysicsOwnerId owner, Vec3 size, Vec3 position = Vec3(0.0f), int layer = 0) {
    ColliderDesc d;
    d.owner = owner;
    d.shape = ColliderShape::Box;
    d.size = size;
    d.pose.position = position;
    d.layer = layer;
    return d;
}

inline ColliderDesc trigger(ColliderDesc d) {
    d.isTrigger = true;
    return d;
}

inline BodyDesc bodyAt(PhysicsOwnerId owner, Vec3 position, float mass = 1.0f) {
    BodyDesc d;
    d.owner = owner;
    d.pose.position = position;
    d.mass = mass;
    return d;
}

// A flat static ground: a 200 m x 200 m box whose top is at y = 0.
inline PhysicsCollider* addGround(PhysicsWorld& w, PhysicsOwnerId owner = 1, int layer = 0) {
    return w.createCollider(box(owner, Vec3(200, 2, 200), Vec3(0, -1, 0), layer));
}

inline void runSeconds(PhysicsWorld& w, float seconds) {
    int steps = int(seconds / w.fixedTimeStep() + 0.5f);
    for (int i = 0; i < steps; ++i) w.step();
}

// A four-wheeled box car: 1200 kg, 2 x 1.2 x 4.4 m body, wheels at the corners.
struct Car {
    PhysicsBody* body = nullptr;
    std::vector<PhysicsWheel*> wheels;  // front-left, front-right, rear-left, rear-right
};

inline Car addCar(PhysicsWorld& w, PhysicsOwnerId owner, Vec3 position, float wheelRadius = 0.35f) {
    Car car;
    car.body = w.createBody(bodyAt(owner, position, 1200));
    w.createCollider(box(owner + 1, Vec3(2.0f, 1.2f, 4.4f)), car.body);
    const Vec3 corners[4] = {{-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        WheelDesc wd;
        wd.owner = owner + 10 + i;
        wd.position = corners[i];
        wd.radius = wheelRadius;
        wd.suspensionDistance = 0.3f;
        wd.spring = 40000;
        wd.damper = 4000;
        car.wheels.push_back(w.createWheel(*car.body, wd));
    }
    return car;
}

}  // namespace physics_test
