#pragma once
// A never-ending pulse that draws the eye to one button or icon, starting
// delayTime seconds (game time) after the object's first frame.
//
// The pulse starts only on an object at its natural scale (1, 1, 1): one
// still scaled by its page's opening animation never pulses. Disabling the
// component before the delay runs out keeps the pulse from starting, so a
// button that has done its job (the engine started within the delay) does
// not begin to pulse afterwards.
#include "platform/core/Engine.h"
#include "platform/time/Routine.h"

namespace game {

class ButtonHighLightScript : public platform::Component {
    TRUCK_COMPONENT(ButtonHighLightScript)
public:
    float changeAmount = 0.1f;
    float totalTime = 0.25f;
    float delayTime = 2;
    bool isLocal = false;  // kept for scene data; scales are always local

    void Start() override;
    platform::Routine StartWithDelay();
};

}  // namespace game
