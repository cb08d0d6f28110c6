#pragma once
// Turns a traffic car's wheel models with its wheel colliders: each model
// takes its collider's orientation every frame, so the tyres roll with the
// car's speed and the front ones turn with its steering.
//
// Only the orientation is taken: the models keep the places the car model
// gives them (the rear colliders are smaller than the tyres drawn, and
// their centres sit lower, so their poses would sink the rear tyres).
//
// Scene data: {"type": "TrafficWheelVisuals", "wheels": ["./Wheels/FLWheel", ...],
//              "models": ["./Tyres/TyreFL", ...]}  (same order, same length)
#include <vector>

#include "platform/core/Engine.h"

namespace platform {
class WheelCollider;
}

namespace game {

class TrafficWheelVisuals : public platform::Component {
    TRUCK_COMPONENT(TrafficWheelVisuals)
public:
    std::vector<platform::Handle<platform::WheelCollider>> wheels;
    std::vector<platform::Handle<platform::GameObject>> models;

    void LateUpdate() override;
};

}  // namespace game
