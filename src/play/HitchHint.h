#pragma once
// HitchHint: the HUD's one-line guide to the trailer ("Drive slowly onto the
// marked bay"), shown from the start of a level until the trailer is
// hitched, and never again once it is. A newcomer otherwise hunts for the
// coupling spot with the clock running.
//
// It sits on an always-active HUD object and shows or hides `hint`; with
// no coupling in the scene (no truck yet, a level preview) the hint stays
// hidden.
#include "platform/core/Engine.h"

namespace game {

class HitchHint : public platform::Component {
    TRUCK_COMPONENT(HitchHint)
public:
    platform::Handle<platform::GameObject> hint;

    void Update() override;

private:
    bool hitched_ = false;
};

}  // namespace game
