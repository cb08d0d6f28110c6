#pragma once
// RigRecovery: a rig that has gone over on its side (or roof) is set back
// on its wheels on the road, so one bad turn on a bank does not end the
// level. Nothing the player can press rights a 40 t rig; without this the
// only way on was GIVE UP.
//
// It sits on an always-active HUD object and watches the player's truck
// and, once hitched, its trailer. When either has lain tipped past
// `tippedDegrees` for `waitSeconds` (a wheel lifted on a kerb rights itself
// long before), it shows `hint` for that wait, then puts the rig at the
// nearest point of the level's road, in its lane (the road's own offset), facing the way
// the road runs to the finish, at rest, trailer straight behind and the cargo
// back on its deck. The clock keeps running: the wait is the price.
#include <string>

#include "platform/core/Engine.h"

namespace platform {
class Transform;
}

namespace game {

class RigRecovery : public platform::Component {
    TRUCK_COMPONENT(RigRecovery)
public:
    platform::Handle<platform::GameObject> hint;  // shown while the rig waits to be put back
    float tippedDegrees = 60;
    float waitSeconds = 3;

    void Update() override;

    // How far a body's up axis leans from the vertical, in degrees.
    static float tilt(const platform::Transform& t);
    // Puts the player's rig back on the level's road; false (and a log line)
    // when there is no truck or no road to put it on.
    bool putBackOnRoad();

private:
    float tippedFor_ = 0;
};

}  // namespace game
