#pragma once
// FollowPlayerCam: keeps a camera rig of the play scene over the spawned
// truck. Half a second after it is created it takes the truck as its
// target; from then on, after each frame's updates, it stands at the
// truck's x and z at its own height, looking down at 45 degrees along the
// truck's heading.
#include "platform/core/Engine.h"

namespace game {

class FollowPlayerCam : public platform::Component {
    TRUCK_COMPONENT(FollowPlayerCam)
public:
    platform::Handle<platform::GameObject> player;  // the followed truck; SetPlayer overwrites it

    void Awake() override;
    void LateUpdate() override;
    void SetPlayer();

    bool following() const { return followPlayer; }

private:
    bool followPlayer = false;
};

}  // namespace game
