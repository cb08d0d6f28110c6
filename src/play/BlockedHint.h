#pragma once
// BlockedHint: the HUD line that tells a driver the rig is held by
// something solid ("Blocked: reverse (S) and steer round") rather than
// refusing to pull. A post hidden behind the tractor in the chase view, or
// a tree behind the cab's windscreen pillar, otherwise looks exactly like
// a stall: "0 km/h D1 1350 rpm" with W held.
//
// It sits on an always-active HUD object, watches the player's truck
// through BlockedCheck and shows `hint` (its child "Text" gets `aheadText`
// or `behindText`) while the check reads blocked, and writes a log line
// "Blocked ahead by PATH" (or behind) as it comes. The look for something
// in the way casts short rays out of the face of the rig that leads: the
// tractor's front going forward, the trailer's tail (or the tractor's back
// when solo) in reverse, and pulling away with the trailer folded, the
// side of the trailer's front half that swings round towards the truck's
// line; the rig's own bodies and ground-like surfaces (a bank it climbs)
// do not count.
#include <string>

#include "platform/core/Engine.h"
#include "play/BlockedCheck.h"

namespace platform {
class VehicleController;
class Rigidbody;
}

namespace game {

class BlockedHint : public platform::Component {
    TRUCK_COMPONENT(BlockedHint)
public:
    platform::Handle<platform::GameObject> hint;
    std::string aheadText = "Blocked: reverse (S) and steer round";
    std::string behindText = "Blocked behind: drive forward (W) and steer round";

    void Update() override;

    // Whether something solid stands within reach of the rig's leading face
    // (direction 1 ahead of the tractor, -1 behind the rig); `found`, when
    // given, gets the object the look met.
    static bool solidInWay(platform::VehicleController& vc, int direction, platform::GameObject** found = nullptr);

private:
    void show(bool on, int direction);
    BlockedCheck check_;
    platform::Handle<platform::VehicleController> truck_;
};

}  // namespace game
