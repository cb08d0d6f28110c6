/*
 * Widens a camera's vertical field of view to hold a minimum horizontal one, and can swap the
 * camera between two poses by window shape. Awake records the original view and pose, and
 * LateUpdate works from those records each frame, so widening never builds up and is undone when
 * the window grows wide again.
 */
#include "ui/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(CameraFit) {
    r.validate([](const CameraFit& f, ReadContext& ctx) {
        // The range test is negated so that NaN is rejected too.
        if (!(f.minHorizontalFov > 0 && f.minHorizontalFov < 170))
            ctx.errorAt("minHorizontalFov", "must be between 0 and 170 degrees");
    });
    r.field("minHorizontalFov", &CameraFit::minHorizontalFov);
    r.field("portraitPose", &CameraFit::portraitPose);
    r.field("portraitPosition", &CameraFit::portraitPosition);
    r.field("portraitRotation", &CameraFit::portraitRotation);
}

float CameraFit::verticalFov(float ownVertical, float minHorizontal, float aspect) {
    if (!(aspect > 0) || !std::isfinite(aspect)) return ownVertical;
    constexpr float kDeg = 3.14159265f / 180.0f;
    // Solves tan(h/2) = aspect * tan(v/2) for v: 60 degrees across at aspect 0.5 needs 2 *
    // atan(0.577 / 0.5), about 98 degrees.
    const float needed = 2.0f * std::atan(std::tan(minHorizontal * kDeg / 2) / aspect) / kDeg;
    // Past 150 degrees a view is a fisheye, not a frame; a sliver of a window
    // gets the widest sensible view instead.
    return std::clamp(needed, ownVertical, std::max(ownVertical, 150.0f));
}

void CameraFit::Awake() {
    if (Camera* cam = GetComponent<Camera>()) own_ = cam->fieldOfView;
    ownPosition_ = transform().position();
    ownRotation_ = transform().rotation();
}

void CameraFit::placeFor(bool portrait) {
    // The pose is written only when the shape changes; the initial -1 matches neither shape, so
    // the first call places the camera.
    if (!portraitPose || int(portrait) == portraitShown_) return;
    portraitShown_ = int(portrait);
    if (portrait) {
        transform().setPosition(portraitPosition);
        transform().setEulerAngles(portraitRotation);
    } else {
        transform().setPosition(ownPosition_);
        transform().setRotation(ownRotation_);
    }
}

void CameraFit::LateUpdate() {
    Camera* cam = GetComponent<Camera>();
    if (!cam) return;
    // Still negative when Awake found no camera, so the view is recorded here before the first
    // widening.
    if (own_ < 0) own_ = cam->fieldOfView;
    const float aspect = cam->aspect();
    if (aspect > 0 && std::isfinite(aspect)) placeFor(aspect < 1);
    cam->fieldOfView = verticalFov(own_, minHorizontalFov, aspect);
}

}  // namespace game
