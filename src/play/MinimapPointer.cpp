/*
 * Requests a punch tween of the object's scale each frame and keeps no state of its own between
 * frames.
 */
#include "play/MinimapPointer.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(MinimapPointer) {}

void MinimapPointer::Update() {
    const float z = transform().localScale().z;
    Tween::scale(gameObject(), Vec3(kPulseScale, kPulseScale, z), kPulseSeconds).setEase(Ease::punch);
}

}  // namespace game
