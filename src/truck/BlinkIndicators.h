#pragma once
// An indicator lamp: the image on its own object blinks, dark for 0.35 s
// then lit for 0.35 s, starting dark, for as long as the object is active,
// with the sound manager's ticking sound playing meanwhile.
//
// The blink is a chain of delayed calls, and delayed calls outlive
// deactivation, so the chain is cancelled when the object goes inactive;
// otherwise each re-activation would start a second chain beside the old.
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"

namespace game {

class BlinkIndicators : public platform::Component {
    TRUCK_COMPONENT(BlinkIndicators)
public:
    static inline platform::RunHandle<BlinkIndicators> instance;
    static constexpr float kHalfPeriod = 0.35f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void BlinkOn();
    void BlinkOff();
};

}  // namespace game
