#pragma once
// Keeps a junction's stop volumes in step with its pole lights: it follows
// the first light of each approach and, in the frame that light turns
// green, runs that approach's event (in the level: the approach's green
// handler and the other three's red handlers of SignalBtnsHandler). It
// plays the part of events on the lights' animation, so the volumes can
// never drift from what a driver sees, whatever the cycle's timing.
//
// The lights hand the green straight on, with no amber and no all-red. A
// truck that entered on the last moment of its green (too close to stop)
// would meet the crossing traffic moving off at once, so the volumes can
// hold every approach for `clearanceSeconds` after each hand-over: `allRed`
// runs in that frame (in the level: the four red handlers) and the new
// green approach's event only when the time is up, if its light is still
// green. With no clearance (0) the event runs in the frame of the change.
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
    float clearanceSeconds = 0;  // game seconds every approach is held after a hand-over
    platform::Event allRed;      // run at each hand-over while there is a clearance

    void LateUpdate() override;

private:
    const platform::Event& eventOf(int approach) const;
    std::array<bool, TrafficSignalJunction::kApproaches> wasGreen_{};
    int waiting_ = 0;       // the approach whose green event waits for the clearance, 0: none
    float waitLeft_ = 0;    // seconds of the clearance still to run
};

}  // namespace game
