#include "play/FollowPlayerCam.h"

#include "platform/core/GameObject.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(FollowPlayerCam) {
    r.field("player", &FollowPlayerCam::player);
    r.method("SetPlayer", &FollowPlayerCam::SetPlayer);
}

// The truck is placed before the play scene's first frame; half a second
// leaves room for that whatever order the objects wake in.
void FollowPlayerCam::Awake() { Invoke("SetPlayer", 0.5f); }

void FollowPlayerCam::SetPlayer() {
    player = GameManager::instance->myTruck.require();
    followPlayer = true;
}

void FollowPlayerCam::LateUpdate() {
    if (!followPlayer) return;
    const Transform& truck = player->transform();
    const Vec3 at = truck.position();
    Transform& self = transform();
    self.setPositionAndRotation(Vec3(at.x, self.position().y, at.z), eulerDegrees(45.0f, truck.eulerAngles().y, 0.0f));
}

}  // namespace game
