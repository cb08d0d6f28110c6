#pragma once
// Keeps a junction's stop volumes in step with its pole lights: it follows
// the first light of each approach and, in the frame that light turns
// green, runs that approach's event (in the level: the approach's green
// handler and the other three's red handlers of SignalBtnsHandler). It
// plays the part of events on the lights' animation, so the volumes can
// never drift from what a driver sees, whatever the cycle's timing.
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "traffic/TrafficSignalJunction.h"

namespace game {

class SignalPhaseEvents : public platform::Component {
    TRUCK_COMPONENT(SignalPhaseEvents)
public:
    platform::Handle<TrafficSignalJunction> junction;
    platform::Event approach1Green, approach2Green, approach3Green, approach4Green;

    void LateUpdate() override;

private:
    const platform::Event& eventOf(int approach) const;
    std::array<bool, TrafficSignalJunction::kApproaches> wasGreen_{};
};

}  // namespace game
