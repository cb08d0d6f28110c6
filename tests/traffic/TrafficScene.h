#pragma once
// A fresh engine with flat drivable ground (layer 15) for the traffic's
// tests, and helpers to place traffic cars from the level's models, build
// waypoint routes, walls tagged as anything, and signal stop volumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "traffic/MovingAICar.h"

namespace traffic_test {

using namespace platform;
using game::MovingAICar;

struct TrafficScene : ::testing::Test {
    Engine engine;

    void SetUp() override {
        PhysicsLayers::resetAll();
        Random::seed(7);
        GameObject* ground = engine.createObject("Ground");
        ground->setLayer(MovingAICar::kDrivableLayer);
        ground->transform().setPosition(Vec3(0, -1, 0));
        ground->AddComponent<BoxCollider>()->size = Vec3(400, 2, 400);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }

    // A car of model `model` (1..11) at `at`, heading `yaw` degrees; its
    // MovingAICar, with `route` as its waypoint container.
    MovingAICar* spawnCar(int model, Vec3 at, float yaw, GameObject* route) {
        GameObject* t = Resources::prefab("Prefabs/AI_Moving_Vehicle" + std::to_string(model));
        if (!t) {
            ADD_FAILURE() << "no traffic model " << model;
            return nullptr;
        }
        GameObject* copy = engine.Instantiate(*t, at, eulerDegrees(0, yaw, 0));
        auto* car = copy->child(0)->GetComponent<MovingAICar>();
        car->waypointContainer = route;
        return car;
    }

    // A waypoint container with children at the given points (on the ground).
    GameObject* route(const std::string& name, const std::vector<Vec3>& points) {
        GameObject* c = engine.createObject(name);
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* w = engine.createObject(name + "_" + std::to_string(i), c);
            w->setTag("Waypoint");
            w->transform().setPosition(points[i]);
        }
        return c;
    }

    // A straight route along +z at x, from z0 on (ahead of a car placed at -100).
    GameObject* straightRoute(float x = 0, float z0 = -80) {
        std::vector<Vec3> pts;
        for (float z = z0; z <= 190; z += 20) pts.push_back(Vec3(x, 0, z));
        return route("Straight", pts);
    }

    // A box at `at`; a trigger volume when `trigger`.
    GameObject* box(const std::string& name, Vec3 at, Vec3 size, float yaw = 0, const std::string& tag = "Untagged",
                    bool trigger = false) {
        GameObject* g = engine.createObject(name);
        g->setTag(tag);
        g->transform().setPosition(at);
        g->transform().setRotation(eulerDegrees(0, yaw, 0));
        auto* c = g->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return g;
    }

    static Rigidbody& body(MovingAICar& car) { return *car.GetComponent<Rigidbody>(); }
    static float speed(MovingAICar& car) { return glm::length(body(car).velocity()); }
    static Vec3 front(MovingAICar& car) { return car.Raycastobj->transform().position(); }
};

}  // namespace traffic_test
