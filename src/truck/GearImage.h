#pragma once
// The drive/reverse indicator beside the gear slider. Neutral leaves the
// last image shown.
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Image.h"

namespace game {

class GearImage : public platform::Component {
    TRUCK_COMPONENT(GearImage)
public:
    static inline platform::RunHandle<GearImage> instance;

    platform::Handle<platform::Image> gearD;
    platform::Handle<platform::Image> gearR;

    void Awake() override;
    void Gear_D();
    void Gear_R();
};

}  // namespace game
