#pragma once
// A looping scale animation on one store button, picked at random each
// time the scene starts, so the store draws the eye to a different offer.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenTypes.h"

namespace game {

class RandomStoreBtnsTweener : public platform::Component {
    TRUCK_COMPONENT(RandomStoreBtnsTweener)
public:
    std::vector<platform::Handle<platform::GameObject>> obj;  // the candidates
    float scalVal = 1.1f;
    float timeToScale = 0.5f;
    platform::LoopMode looptype = platform::LoopMode::pingPong;

    void Start() override;
    void RandomObjTween();
};

}  // namespace game
