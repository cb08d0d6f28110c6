#pragma once
// Keeps a scene's subject in view on a narrow screen. A camera's field of
// view is vertical, so a phone held upright (or any window narrower than
// the scene was framed for) sees less from side to side: the truck on a
// turntable framed for 16:9 is cut off at both ends at 720x1280. This widens
// the vertical field of view just enough that the horizontal one never falls
// below `minHorizontalFov`; on a wide screen the scene data's own field of
// view stays.
//
// Where the subject has to share the screen with a page's buttons, the free
// room is a strip at the side of a wide screen but a band across the top of
// a tall one; no single camera pose frames it well in both. With
// `portraitPose` the camera stands at `portraitPosition`, turned by
// `portraitRotation` (Euler degrees), on a screen narrower than it is tall,
// and at the scene data's own pose otherwise, switched whenever the window
// changes shape.
//
// Scene data, beside the Camera: {"type": "CameraFit", "minHorizontalFov": 60,
//   "portraitPose": true, "portraitPosition": [0, 3, 20], "portraitRotation": [10, 150, 0]}
#include "platform/core/Engine.h"

namespace game {

class CameraFit : public platform::Component {
    TRUCK_COMPONENT(CameraFit)
public:
    float minHorizontalFov = 60;  // degrees
    bool portraitPose = false;
    platform::Vec3 portraitPosition{0, 0, 0};
    platform::Vec3 portraitRotation{0, 0, 0};  // Euler degrees

    void Awake() override;
    void LateUpdate() override;

    // The vertical field of view for a screen of this aspect (width /
    // height): the scene's own, or wider where that would show less than
    // minHorizontal across.
    static float verticalFov(float ownVertical, float minHorizontal, float aspect);

private:
    void placeFor(bool portrait);

    float own_ = -1;  // the scene data's field of view
    platform::Vec3 ownPosition_{0, 0, 0};
    platform::Quat ownRotation_{1, 0, 0, 0};
    int portraitShown_ = -1;  // the pose in place: -1 none yet, 0 own, 1 portrait
};

}  // namespace game
