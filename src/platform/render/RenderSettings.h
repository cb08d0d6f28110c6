#pragma once
// The scene's atmosphere: ambient light, fog and skybox.
//
// As a component (one per scene, usually on a "RenderSettings" object) it
// gives the scene's starting values; they take effect when it is enabled:
//
//     {"type": "RenderSettings", "ambientLight": [0.4, 0.4, 0.45], "fog": true,
//      "fogColor": "#B8C4CC", "fogStartDistance": 60, "fogEndDistance": 450,
//      "skybox": "materials/sky_day.json"}
//
// Game code changes the running scene's values through the static calls
// (rain: RenderSettings::SetSkybox(cloudy); SetFogColor(grey); ...). A scene
// without the component starts from the defaults below, whatever the scene
// before it changed.
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {

class RenderSettings : public Component {
    TRUCK_COMPONENT(RenderSettings)
public:
    RenderSettings() = default;
    RenderSettings(const RenderSettings& other);
    ~RenderSettings() override;

    Color ambientLight{0.35f, 0.37f, 0.42f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStartDistance = 50;
    float fogEndDistance = 400;
    MaterialPtr skybox;

    void OnEnable() override;
    void OnDisable() override;
    // Writes this component's values to the running scene.
    void Apply();

    // ---- the running scene's values ----
    static Color AmbientLight();
    static void SetAmbientLight(const Color& c);
    static bool Fog();
    static void SetFog(bool on);
    static Color FogColor();
    static void SetFogColor(const Color& c);
    static float FogStartDistance();
    static float FogEndDistance();
    static void SetFogDistances(float start, float end);
    static MaterialPtr Skybox();
    static void SetSkybox(MaterialPtr material);
    // Back to the defaults (a scene without settings).
    static void Reset();

private:
    bool registered_ = false;
};

}  // namespace platform
