/*
 * Turns its object a little each frame in step with game time; each enabling sets rotate again,
 * whatever the data gave.
 */
#include "ui/rotateImg.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(rotateImg) {
    r.field("speed", &rotateImg::speed);
    r.field("rotate", &rotateImg::rotate);
}

void rotateImg::OnEnable() { rotate = true; }

void rotateImg::Update() {
    if (rotate) transform().Rotate(Vec3(0, 0, speed * 50 * Time::deltaTime()));
}

}  // namespace game
