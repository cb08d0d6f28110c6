#pragma once
// A light on a GameObject. Directional: the sun, shining along the object's
// forward axis (the last enabled one is the scene's sun; with none enabled
// only the ambient light is left). Point: from the object's position, out to
// `range`. Spot: a cone of `spotAngle` degrees along the forward axis
// (headlights, brake lights). Enabling and disabling the component turns
// the light on and off.
//
//     {"type": "Light", "lightType": "Spot", "color": "#FF2010", "intensity": 2,
//      "range": 6, "spotAngle": 80}
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/SlotList.h"

namespace platform {

class RenderWorld;

class Light : public Component {
    TRUCK_COMPONENT(Light)
public:
    enum class Type { Directional, Point, Spot };

    Light() = default;
    Light(const Light& other);
    ~Light() override;

    Type lightType = Type::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    bool shadows = true;            // directional only: the sun casts shadows
    float shadowStrength = 0.6f;    // directional only

    void OnEnable() override;
    void OnDisable() override;

    // For the render system.
    void syncTo(RenderWorld& world);
    void releaseFrom(RenderWorld& world);

private:
    RenderId id_{};
    bool registered_ = false;
};

}  // namespace platform
