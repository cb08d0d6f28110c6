/*
 * Keeps a light registered with the render system while it is enabled and mirrors its fields into
 * a slot of a RenderWorld. The slot is made by the first syncTo that needs one and refilled on
 * each later call, so edited fields show up at the next sync. releaseFrom gives the slot back.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace platform {

TRUCK_REGISTER(Light) {
    r.enumField("lightType", &Light::lightType,
                {{"Directional", Light::Type::Directional}, {"Point", Light::Type::Point}, {"Spot", Light::Type::Spot}});
    r.field("color", &Light::color);
    r.field("intensity", &Light::intensity);
    r.field("range", &Light::range);
    r.field("spotAngle", &Light::spotAngle);
    r.field("shadows", &Light::shadows);
    r.field("shadowStrength", &Light::shadowStrength);
}

// Slot id and registration are not copied, so a copy never writes into or frees the original's
// slot.
Light::Light(const Light& o)
    : Component(o), lightType(o.lightType), color(o.color), intensity(o.intensity), range(o.range),
      spotAngle(o.spotAngle), shadows(o.shadows), shadowStrength(o.shadowStrength) {}

Light::~Light() {
    if (registered_) {
        if (Engine* e = Engine::current())
            if (auto* s = e->findSystem<RenderSystem>()) s->remove(this);
    }
}

void Light::OnEnable() {
    RenderSystem::get().add(this);
    registered_ = true;
}

void Light::OnDisable() {
    if (!registered_) return;
    if (Engine* e = Engine::current())
        if (auto* s = e->findSystem<RenderSystem>()) s->remove(this);
    registered_ = false;
}

void Light::syncTo(RenderWorld& world) {
    // A light switched to Directional while running gives back the slot it held as a point or spot
    // light.
    if (lightType == Type::Directional) {
        // The sun has no slot of its own; the render system copies it.
        releaseFrom(world);
        return;
    }
    if (!id_) id_ = world.addLight({});
    RenderLight* l = world.light(id_);
    if (!l) return;
    l->type = lightType == Type::Spot ? RenderLight::Type::Spot : RenderLight::Type::Point;
    l->position = transform().position();
    l->direction = transform().forward();
    l->color = color;
    l->intensity = intensity;
    l->range = range;
    l->spotAngle = spotAngle;
    l->enabled = true;
}

void Light::releaseFrom(RenderWorld& world) {
    if (id_) world.removeLight(id_);
    // Cleared so that a second release does nothing and a later syncTo asks for a new slot.
    id_ = {};
}

}  // namespace platform
