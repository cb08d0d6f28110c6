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
// What a knock gives it is capped: along the ground it never goes faster
// than `throwFactor` times the fastest body that hit it (or `minThrowSpeed`
// when that was slower), upwards no faster than `maxLiftSpeed`, and it spins
// at most `maxSpin`. A 30 kg sign caught under a 30 t rig's body is pushed
// out by the contact solver at 100 m/s and more, and flew 40 m from a knock
// at 25 km/h, out of the driver's sight and sometimes onto the road ahead.
// Capped, it goes over and lands a few metres on. Below the hitter's own
// speed the cap would pin the post upright on the bumper, so it keeps that
// much. Falling is left alone: a prop knocked over an edge drops as fast as
// gravity takes it.
//
// Scene data: {"type": "BreakawayProp", "clearDelay": 4, "sinkTime": 2,
//              "throwFactor": 1.1, "minThrowSpeed": 4, "maxLiftSpeed": 2.5, "maxSpin": 6}
#include "platform/core/Engine.h"

namespace platform {
class Rigidbody;
}

namespace game {

class BreakawayProp : public platform::Component {
    TRUCK_COMPONENT(BreakawayProp)
public:
    float tipDegrees = 35;
    float shoveDistance = 1.0f;  // m
    float clearDelay = 4;        // s at rest after the fall
    float sinkTime = 2;          // s
    float sinkDepth = 1.5f;      // m
    float throwFactor = 1.1f;    // times the hitter's speed, along the ground
    float minThrowSpeed = 4.0f;  // m/s along the ground, whatever hit it
    float maxLiftSpeed = 2.5f;   // m/s upwards
    float maxSpin = 6.0f;        // rad/s

    enum class State { Standing, Down, Sinking };
    State state() const { return state_; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter(platform::Collision& hit) override;

private:
    bool knockedOver() const;
    void capKnock(platform::Rigidbody& rb) const;
    void startSinking();

    State state_ = State::Standing;
    platform::Vec3 spot_{0.0f};
    float restFor_ = 0;  // s lying still
    float sunk_ = 0;     // m
    float hitSpeed_ = 0; // m/s along the ground: the fastest body that met it
};

}  // namespace game
