/*
 * Copies a scene's starting atmosphere into the render system's environment and gives static
 * access to those same running values. Enabling registers the component and then applies its
 * fields, so the one enabled last decides. Later edits to the fields have no effect on the picture
 * until Apply runs again. Disabling only unregisters; the environment keeps its values.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/RenderSystem.h"

namespace platform {
namespace {

// Fetched anew on each call because the environment belongs to the current engine's render system,
// which is created on first use.
RenderEnvironment& env() { return RenderSystem::get().environment(); }

}  // namespace

// These strings are the keys scene data uses, so renaming one breaks existing scenes.
TRUCK_REGISTER(RenderSettings) {
    r.field("ambientLight", &RenderSettings::ambientLight);
    r.field("fog", &RenderSettings::fog);
    r.field("fogColor", &RenderSettings::fogColor);
    r.field("fogStartDistance", &RenderSettings::fogStartDistance);
    r.field("fogEndDistance", &RenderSettings::fogEndDistance);
    r.field("skybox", &RenderSettings::skybox);
    r.method("Apply", &RenderSettings::Apply);
}

// registered_ is deliberately absent from the list: a copy starts unregistered and joins the
// system only through its own OnEnable.
RenderSettings::RenderSettings(const RenderSettings& o)
    : Component(o), ambientLight(o.ambientLight), fog(o.fog), fogColor(o.fogColor),
      fogStartDistance(o.fogStartDistance), fogEndDistance(o.fogEndDistance), skybox(o.skybox) {}

// Covers destruction without a prior OnDisable, which would leave a dangling pointer in the
// system's list. Looking the system up through findSystem, after checking for an engine, avoids
// creating one during teardown.
RenderSettings::~RenderSettings() {
    if (registered_) {
        if (Engine* e = Engine::current())
            if (auto* s = e->findSystem<RenderSystem>()) s->remove(this);
    }
}

void RenderSettings::OnEnable() {
    // Registration also tells onSceneLoaded that the scene has settings, so it does not reset what
    // Apply writes.
    RenderSystem::get().add(this);
    registered_ = true;
    Apply();
}

void RenderSettings::OnDisable() {
    if (!registered_) return;
    if (Engine* e = Engine::current())
        if (auto* s = e->findSystem<RenderSystem>()) s->remove(this);
    registered_ = false;
}

void RenderSettings::Apply() {
    RenderEnvironment& e = env();
    e.ambient = ambientLight;
    e.fog = fog;
    e.fogColor = fogColor;
    e.fogStart = fogStartDistance;
    e.fogEnd = fogEndDistance;
    e.skybox = skybox;
}

Color RenderSettings::AmbientLight() { return env().ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { env().ambient = c; }
bool RenderSettings::Fog() { return env().fog; }
void RenderSettings::SetFog(bool on) { env().fog = on; }
Color RenderSettings::FogColor() { return env().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { env().fogColor = c; }
float RenderSettings::FogStartDistance() { return env().fogStart; }
float RenderSettings::FogEndDistance() { return env().fogEnd; }
void RenderSettings::SetFogDistances(float start, float end) {
    env().fogStart = start;
    env().fogEnd = end;
}
MaterialPtr RenderSettings::Skybox() { return env().skybox; }
void RenderSettings::SetSkybox(MaterialPtr m) { env().skybox = std::move(m); }

void RenderSettings::Reset() {
    RenderEnvironment& e = env();
    // Replacing the whole environment would also wipe the sun, so it is saved and put back around
    // the assignment.
    const SunLight sun = e.sun;  // the sun belongs to the scene's directional light
    e = RenderEnvironment{};
    e.sun = sun;
}

}  // namespace platform
