/*
 * Connects a camera component to the renderer. describe() turns the component's fields and current
 * pose into a RenderCamera, and both the drawing path and the point and viewport queries go
 * through it, so they agree on lens and viewport. OnEnable and OnDisable keep the camera on the
 * render system's list, while syncTo() and releaseFrom() manage its entry in a RenderWorld through
 * id_.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace platform {
namespace {

// Leaves rc.order at its default, since only the world's entry knows it; syncTo() puts it back.
RenderCamera describe(const Camera& c) {
    RenderCamera rc;
    rc.lens.position = c.transform().position();
    rc.lens.rotation = c.transform().rotation();
    rc.lens.fieldOfView = c.fieldOfView;
    rc.lens.nearClip = c.nearClipPlane;
    rc.lens.farClip = c.farClipPlane;
    rc.lens.orthographic = c.orthographic;
    rc.lens.orthographicSize = c.orthographicSize;
    // rect is a Vec4, so its z and w hold the width and height.
    rc.viewport = {c.rect.x, c.rect.y, c.rect.z, c.rect.w};
    rc.depth = c.depth;
    rc.target = c.targetTexture;
    switch (c.clearFlags) {
        case Camera::ClearFlags::Skybox: rc.clear = RenderCamera::Clear::Skybox; break;
        case Camera::ClearFlags::SolidColor: rc.clear = RenderCamera::Clear::SolidColor; break;
        case Camera::ClearFlags::Depth: rc.clear = RenderCamera::Clear::DepthOnly; break;
        case Camera::ClearFlags::Nothing: rc.clear = RenderCamera::Clear::Nothing; break;
    }
    rc.background = c.backgroundColor;
    // The default mask of -1 converts to 0xFFFFFFFF, which sets all 32 layer bits.
    rc.cullingMask = uint32_t(c.cullingMask);
    rc.shadows = c.shadows;
    return rc;
}

const Renderer& screen() { return RenderSystem::get().renderer(); }

}  // namespace

TRUCK_REGISTER(Camera) {
    r.field("fieldOfView", &Camera::fieldOfView);
    r.field("nearClipPlane", &Camera::nearClipPlane);
    r.field("farClipPlane", &Camera::farClipPlane);
    r.field("depth", &Camera::depth);
    r.field("rect", &Camera::rect);
    r.enumField("clearFlags", &Camera::clearFlags,
                {{"Skybox", Camera::ClearFlags::Skybox},
                 {"SolidColor", Camera::ClearFlags::SolidColor},
                 {"Depth", Camera::ClearFlags::Depth},
                 {"Nothing", Camera::ClearFlags::Nothing}});
    r.field("backgroundColor", &Camera::backgroundColor);
    r.field("targetTexture", &Camera::targetTexture);
    r.field("orthographic", &Camera::orthographic);
    r.field("orthographicSize", &Camera::orthographicSize);
    r.field("cullingMask", &Camera::cullingMask);
    r.field("shadows", &Camera::shadows);
}

// id_ and registered_ are not copied. With a shared id, two cameras would overwrite the same
// entry, and releasing one would remove the other's. The target texture is shared, so a copy draws
// into the same one until it is given another.
Camera::Camera(const Camera& o)
    : Component(o), fieldOfView(o.fieldOfView), nearClipPlane(o.nearClipPlane), farClipPlane(o.farClipPlane),
      depth(o.depth), rect(o.rect), clearFlags(o.clearFlags), backgroundColor(o.backgroundColor),
      targetTexture(o.targetTexture), orthographic(o.orthographic), orthographicSize(o.orthographicSize),
      cullingMask(o.cullingMask), shadows(o.shadows) {}

Camera::~Camera() {
    if (registered_) {
        if (Engine* e = Engine::current())
            if (auto* s = e->findSystem<RenderSystem>()) s->remove(this);
    }
}

void Camera::OnEnable() {
    RenderSystem::get().add(this);
    registered_ = true;
}

void Camera::OnDisable() {
    if (!registered_) return;
    if (Engine* e = Engine::current())
        if (auto* s = e->findSystem<RenderSystem>()) s->remove(this);
    // Cleared so that the destructor does not remove the camera again.
    registered_ = false;
}

// The viewport is worked out from the renderer's present size on each call, so the result should
// not be kept across a resize.
Rect Camera::pixelRect() const {
    const Renderer& r = screen();
    return RenderWorld::pixelViewport(describe(*this), r.screenWidth(), r.screenHeight());
}

float Camera::aspect() const {
    const Renderer& r = screen();
    return RenderWorld::aspect(describe(*this), r.screenWidth(), r.screenHeight());
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    return worldToViewport(describe(*this).lens, aspect(), world);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return worldToScreen(describe(*this).lens, pixelRect(), world);
}

// Takes the first tagged camera in list order, whatever its depth, and returns null when none is
// tagged, so callers must check.
Camera* Camera::main() {
    for (Camera* c : allCameras()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderSystem::get().cameras(); }

void Camera::syncTo(RenderWorld& world) {
    RenderCamera rc = describe(*this);
    // The entry is created on the first sync; later syncs overwrite it in place.
    if (!id_) id_ = world.addCamera(rc);
    RenderCamera* slot = world.camera(id_);
    if (!slot) return;
    rc.order = slot->order;  // creation order breaks depth ties: keep it
    *slot = std::move(rc);
}

void Camera::releaseFrom(RenderWorld& world) {
    if (id_) world.removeCamera(id_);
    // Forgetting the id lets a later syncTo() add a new entry instead of looking up the removed
    // one.
    id_ = {};
}

}  // namespace platform
