/*
 * Waits out a delay in a coroutine, then starts a looping punch of the object's scale, provided
 * the component is still enabled and the scale is untouched.
 */
#include "ui/ButtonHighLightScript.h"

#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(ButtonHighLightScript) {
    r.field("changeAmount", &ButtonHighLightScript::changeAmount);
    r.field("totalTime", &ButtonHighLightScript::totalTime);
    r.field("delayTime", &ButtonHighLightScript::delayTime);
    r.field("isLocal", &ButtonHighLightScript::isLocal);
}

void ButtonHighLightScript::Start() { StartCoroutine(StartWithDelay()); }

Routine ButtonHighLightScript::StartWithDelay() {
    co_await WaitForSeconds(delayTime);
    if (!enabled()) co_return;
    // Checked once, after the wait; nothing here tries again later.
    if (transform().localScale() != Vec3(1, 1, 1)) co_return;
    // With the default totalTime one punch lasts 0.25 * 2 = 0.5 seconds.
    Tween::punchScale(gameObject(), Vec3(changeAmount), totalTime * 2).setLoop(LoopMode::loop);
}

}  // namespace game
