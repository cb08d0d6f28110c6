#pragma once
// The pole lights of a four-way junction: one approach green, the other
// three red, the green handed on to the next approach every
// `signalTimeDelay` seconds (1, 2, 3, 4, 1, ...), with no orange and no
// all-red interval between them.
//
// The cycle is a chain of four timed routines, Signal_1 .. Signal_4; each
// waits, sets the lights and starts its successor, so exactly one is
// waiting at any time. The first starts before the junction's first frame
// with a wait of one second, so for that second the lights keep the look
// the scene gives them. Only the first three lights of each approach are
// driven; further entries keep their look.
//
// The lights do not open or close the stop volumes that hold the traffic:
// that is SignalBtnsHandler's job, kept in step by the scene.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/render/Material.h"

namespace game {

class TrafficSignalJunction : public platform::Component {
    TRUCK_COMPONENT(TrafficSignalJunction)
public:
    using ObjectRef = platform::Handle<platform::GameObject>;
    static constexpr int kApproaches = 4;
    static constexpr int kDrivenLights = 3;

    static inline platform::RunHandle<TrafficSignalJunction> instance;

    std::vector<ObjectRef> trafficSignals;  // not used by the cycle
    std::vector<ObjectRef> signal1_PoleLights;
    std::vector<ObjectRef> signal2_PoleLights;
    std::vector<ObjectRef> signal3_PoleLights;
    std::vector<ObjectRef> signal4_PoleLights;
    platform::MaterialPtr redSignalMat;
    platform::MaterialPtr greenSignalMat;
    platform::MaterialPtr orangeSignalMat;  // there is no orange phase
    int signalTimeDelay = 5;

    void Awake() override;
    void Start() override;

    platform::Routine Signal_1(float timeDelay);
    platform::Routine Signal_2(float timeDelay);
    platform::Routine Signal_3(float timeDelay);
    platform::Routine Signal_4(float timeDelay);

    // The lights of approach 1..4 (for the scene glue that follows the cycle).
    const std::vector<ObjectRef>& poleLights(int approach) const;

private:
    platform::Routine phase(int approach, float timeDelay);
    platform::Routine startPhase(int approach, float timeDelay);
    void showGreen(int approach);
};

}  // namespace game
