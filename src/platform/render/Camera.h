#pragma once
// A camera on a GameObject: it looks along the object's forward axis (+z)
// from the object's position. Enabled cameras draw each frame, lower
// `depth` first, into `rect` (fractions of the screen, or of its
// `targetTexture` when it has one: the minimap and the mirrors).
//
//     {"type": "Camera", "fieldOfView": 60, "depth": 1, "rect": [0.7, 0.7, 0.3, 0.3],
//      "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0],
//      "targetTexture": "minimap@512x512"}
//
// Camera::main() is the first enabled camera tagged "MainCamera".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SlotList.h"

namespace platform {

class RenderWorld;

class Camera : public Component {
    TRUCK_COMPONENT(Camera)
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Vec4 rect{0, 0, 1, 1};   // x, y, width, height in 0..1
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::shared_ptr<RenderTexture> targetTexture;
    bool orthographic = false;
    float orthographicSize = 5;
    int cullingMask = -1;    // a bit per layer; -1: every layer
    bool shadows = true;     // draw the sun's shadows in this camera's view

    void OnEnable() override;
    void OnDisable() override;

    // x and y in 0..1 across this camera's view (y up), z the distance in
    // front of it in world units. Uses the camera's pose now.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // The same in pixels of the screen or the target texture (y up).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Rect pixelRect() const;
    float aspect() const;

    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    // For the render system.
    void syncTo(RenderWorld& world);
    void releaseFrom(RenderWorld& world);
    RenderId renderId() const { return id_; }

private:
    RenderId id_{};
    bool registered_ = false;
};

}  // namespace platform
