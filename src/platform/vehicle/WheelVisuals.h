#pragma once
// Turns a vehicle's wheel models with its wheel colliders: each model takes
// its collider's orientation every frame, so the tyres roll with the
// vehicle's speed and steered ones turn with the steering. Used by the
// traffic cars and the trailers (the player's trucks turn theirs through
// VehicleWheel).
//
// Only the orientation is taken: the models keep the places the vehicle's
// model gives them (a traffic car's rear colliders are smaller than the
// tyres drawn, and a trailer's sit higher than its tyres, so their poses
// would sink or lift the tyres).
//
// Scene data: {"type": "WheelVisuals", "wheels": ["./Wheels/FLWheel", ...],
//              "models": ["./Tyres/TyreFL", ...]}  (same order, same length;
// a wheel may be named twice, for two models that turn with it)
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class WheelCollider;

class WheelVisuals : public Component {
    TRUCK_COMPONENT(WheelVisuals)
public:
    std::vector<Handle<WheelCollider>> wheels;
    std::vector<Handle<GameObject>> models;

    void LateUpdate() override;
};

}  // namespace platform
