#pragma once
// Keeps a scene's subject in view on a narrow screen. A camera's field of
// view is vertical, so a phone held upright (or any window narrower than
// the scene was framed for) sees less from side to side: the truck on a
// turntable framed for 16:9 is cut off at both ends at 720x1280. This widens
// the vertical field of view just enough that the horizontal one never falls
// below `minHorizontalFov`; on a wide screen the scene data's own field of
// view stays.
//
// Scene data, beside the Camera: {"type": "CameraFit", "minHorizontalFov": 60}
#include "platform/core/Engine.h"

namespace game {

class CameraFit : public platform::Component {
    TRUCK_COMPONENT(CameraFit)
public:
    float minHorizontalFov = 60;  // degrees

    void Awake() override;
    void LateUpdate() override;

    // The vertical field of view for a screen of this aspect (width /
    // height): the scene's own, or wider where that would show less than
    // minHorizontal across.
    static float verticalFov(float ownVertical, float minHorizontal, float aspect);

private:
    float own_ = -1;  // the scene data's field of view
};

}  // namespace game
