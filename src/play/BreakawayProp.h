#pragma once
// BreakawayProp: on a light roadside prop a vehicle can knock down (a lamp
// post, a sign). Knocked over (tipped by more than `tipDegrees`, or shoved
// more than `shoveDistance` off the spot it stood on) it falls and lies
// where it came to rest for `clearDelay` seconds, in view of the driver who
// hit it; then, its colliders off so nothing meets it any more, it sinks
// into the verge by `sinkDepth` over `sinkTime` seconds and is switched
// off. A post knocked across a lane thus does not block the traffic, the
// driving bot or the player for the rest of the level. One flung far off
// (40 m) or fallen well below its spot (5 m: through the ground, over an
// edge) is switched off at once. A prop left alone is never touched.
//
// Scene data: {"type": "BreakawayProp", "clearDelay": 4, "sinkTime": 2}
#include "platform/core/Engine.h"

namespace game {

class BreakawayProp : public platform::Component {
    TRUCK_COMPONENT(BreakawayProp)
public:
    float tipDegrees = 35;
    float shoveDistance = 1.0f;  // m
    float clearDelay = 4;        // s at rest after the fall
    float sinkTime = 2;          // s
    float sinkDepth = 1.5f;      // m

    enum class State { Standing, Down, Sinking };
    State state() const { return state_; }

    void Start() override;
    void Update() override;

private:
    bool knockedOver() const;
    void startSinking();

    State state_ = State::Standing;
    platform::Vec3 spot_{0.0f};
    float restFor_ = 0;  // s lying still
    float sunk_ = 0;     // m
};

}  // namespace game
