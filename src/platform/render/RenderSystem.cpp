/*
 * Keeps lists of the live render components and, once per frame, copies their state into the
 * render world before the cameras draw. Renderers are copied only when the change list names them,
 * while cameras and lights are copied every frame. Corrections queued by drawMoved are then laid
 * over the copied poses, the cameras are drawn, and the overlay waits for the end of the frame.
 * The component lists hold plain pointers, so a component must remove itself before it dies.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GlRenderBackend.h"

namespace platform {
namespace {

template <class T>
void addOnce(std::vector<T*>& list, T* p) {
    if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}

// Tells the caller whether the pointer was registered, so world entries are released only on the
// first removal. Order is kept, which matters for choosing the sun.
template <class T>
bool erase(std::vector<T*>& list, T* p) {
    auto it = std::find(list.begin(), list.end(), p);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    // Components outliving the system (an engine torn down) must not reach it.
    detachWindow();
}

RenderSystem& RenderSystem::get() { return Engine::get().system<RenderSystem>(); }

// The backend is created before anything is changed, so on failure the previous backend, window
// and screen size stay in place.
bool RenderSystem::attachWindow(Window& window, std::string& error) {
    GlBackendOptions o;
    o.es = window.isGles();
    auto backend = GlRenderBackend::create(o, error);
    if (!backend) return false;
    renderer_.setBackend(std::move(backend));
    window_ = &window;
    renderer_.setScreenSize(window.width(), window.height());
    return true;
}

void RenderSystem::detachWindow() {
    if (!window_) return;
    // The backend goes while window_ is still set and the window still open.
    renderer_.setBackend(nullptr);
    window_ = nullptr;
}

// The set ignores a second add. Watching puts the renderer's later changes on changed_, the list
// that syncRenderers empties.
void RenderSystem::add(MeshRenderer* r) {
    renderers_.insert(r);
    r->watchWith(changed_);
}
void RenderSystem::remove(MeshRenderer* r) {
    // Stops the watching before the world entry is released, and does so even for a renderer that
    // is not in the set.
    r->unwatch();
    if (renderers_.erase(r)) r->releaseFrom(renderer_.world());
}
void RenderSystem::add(Light* l) { addOnce(lights_, l); }
void RenderSystem::remove(Light* l) {
    if (erase(lights_, l)) l->releaseFrom(renderer_.world());
}
void RenderSystem::add(Camera* c) { addOnce(cameras_, c); }
void RenderSystem::remove(Camera* c) {
    if (erase(cameras_, c)) c->releaseFrom(renderer_.world());
}
void RenderSystem::add(RenderSettings* s) { addOnce(settings_, s); }
void RenderSystem::remove(RenderSettings* s) { erase(settings_, s); }

void RenderSystem::onSceneLoaded() {
    // A scene that brings no settings of its own starts from the defaults,
    // not from what the previous scene (its rain, say) left behind.
    if (settings_.empty()) RenderSettings::Reset();
}

void RenderSystem::syncRenderers() {
    // The list stores untyped pointers; the cast is valid because only MeshRenderers are put on
    // it, in add.
    RenderWorld& w = renderer_.world();
    // Only the renderers that moved or changed: most of a level stands still.
    changed_.take([&w](void* r) { static_cast<MeshRenderer*>(r)->syncTo(w); });
}

void RenderSystem::sync() {
    syncRenderers();
    syncViews();
}

void RenderSystem::syncViews() {
    RenderWorld& w = renderer_.world();
    for (Camera* c : cameras_) c->syncTo(w);
    SunLight& sun = w.environment().sun;
    // Cleared every time so that removing the last directional light also turns the sun off. With
    // two directional lights, the second in lights_ overwrites the first.
    sun.enabled = false;
    for (Light* l : lights_) {
        l->syncTo(w);
        if (l->lightType == Light::Type::Directional) {
            // The last enabled directional light is the sun.
            sun.enabled = true;
            sun.direction = l->transform().forward();
            sun.color = l->color;
            sun.intensity = l->intensity;
            sun.shadows = l->shadows;
            sun.shadowStrength = l->shadowStrength;
        }
    }
}

void RenderSystem::drawMoved(GameObject& root, const Mat4& correction) {
    if (!renderer_.backend().drawsPixels()) return;
    // A handle rather than a pointer, as the object may be destroyed between this call and the
    // drawing.
    corrections_.push_back({Handle<GameObject>(&root), correction});
}

// Must follow both syncs, which would otherwise overwrite the moved poses. Roots that are gone or
// inactive are skipped, and the list is emptied in any case so that no correction reaches the next
// frame.
void RenderSystem::applyCorrections() {
    RenderWorld& w = renderer_.world();
    for (const Correction& c : corrections_) {
        GameObject* root = c.root.get();
        if (!root || !root->activeInHierarchy()) continue;
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
            // The search under root can find renderers that are not registered here; those are
            // passed over. The matrix is built from the transform itself, which stays unchanged.
            if (renderers_.count(r)) r->drawAt(w, c.correction * r->transform().localToWorld());
        }
        for (Camera* cam : root->GetComponentsInChildren<Camera>()) {
            RenderCamera* rc = cam->renderId() ? w.camera(cam->renderId()) : nullptr;
            if (!rc) continue;
            rc->lens.position = Vec3(c.correction * Vec4(rc->lens.position, 1.0f));
            // Taking a quaternion from the upper 3 x 3 part assumes a correction of rotation and
            // translation without scale. Normalizing removes rounding drift.
            rc->lens.rotation = glm::normalize(glm::quat_cast(glm::mat3(c.correction)) * rc->lens.rotation);
        }
    }
    corrections_.clear();
}

void RenderSystem::onRender() {
    // Read every frame so that a resized window takes effect before viewports and aspect ratios
    // are worked out.
    if (window_) renderer_.setScreenSize(window_->width(), window_->height());
    // With deferred sync and no pixels drawn, changed renderers stay queued until world() flushes
    // them. Cameras and lights are still copied, so reading them back gives this frame's values.
    if (!deferredSync_ || renderer_.backend().drawsPixels()) syncRenderers();
    syncViews();
    applyCorrections();
    renderer_.renderCameras();
    // The UI and the ads fill the overlay during this same step; it is
    // drawn once they all have.
    Engine::get().atEndOfFrame([this] { renderer_.renderOverlay(); });
}

}  // namespace platform
