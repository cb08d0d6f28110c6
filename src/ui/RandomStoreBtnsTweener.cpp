/*
 * Picks one object at random from a list and runs a looping scale tween on it, at start and
 * whenever RandomObjTween is called.
 */
#include "ui/RandomStoreBtnsTweener.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(RandomStoreBtnsTweener) {
    r.field("obj", &RandomStoreBtnsTweener::obj);
    r.field("scalVal", &RandomStoreBtnsTweener::scalVal);
    r.field("timeToScale", &RandomStoreBtnsTweener::timeToScale);
    r.enumField("looptype", &RandomStoreBtnsTweener::looptype, loopModeNames());
    r.method("RandomObjTween", &RandomStoreBtnsTweener::RandomObjTween);
}

void RandomStoreBtnsTweener::Start() { RandomObjTween(); }

// Does not stop a tween from an earlier call, so a repeat can leave two objects animating.
void RandomStoreBtnsTweener::RandomObjTween() {
    if (obj.empty()) {
        Debug::LogWarning("RandomStoreBtnsTweener on " + gameObject().path() + " has no buttons to animate");
        return;
    }
    GameObject& picked = *at(obj, Random::Range(0, static_cast<int>(obj.size())));
    // All three axes head for scalVal, by default 1.1 in 0.5 seconds.
    Tween::scale(picked, Vec3(scalVal), timeToScale).setLoop(looptype);
}

}  // namespace game
