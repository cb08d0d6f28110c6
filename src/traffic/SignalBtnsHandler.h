#pragma once
// Opens and closes the four stop volumes that hold the traffic at a
// junction: a green handler disables its approach's box collider (the
// cars' signal ray passes), a red one enables it (the ray meets a
// "Redsignal" volume facing the cars and they wait). The handlers have no
// caller in code; the scene binds them, in step with the pole lights.
#include "platform/core/Engine.h"

namespace game {

class SignalBtnsHandler : public platform::Component {
    TRUCK_COMPONENT(SignalBtnsHandler)
public:
    using ObjectRef = platform::Handle<platform::GameObject>;

    ObjectRef SignalOne, SignalTwo, SignalThree, SignalFour;

    void signalonegreenbtn();
    void signaloneredbtn();
    void signaltwogreenbtn();
    void signaltworedbtn();
    void signalthreegreenbtn();
    void signalthreeredbtn();
    void signalfourgreenbtn();
    void signalfourrednbtn();

private:
    static void setVolume(const ObjectRef& signal, bool closed);
};

}  // namespace game
