/*
 * Runs a frame through the backend in two halves: renderCameras opens it and draws the cameras in
 * the world's order, then renderOverlay draws the 2D layer, closes it and publishes the
 * statistics. The halves may be called apart, with frameOpen_ telling the second whether the first
 * has run. backend_ is never null, since the null backend replaces a missing one.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/NullRenderBackend.h"

namespace platform {

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()) {}

Renderer::~Renderer() = default;

void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    backend_->setQuality(quality_);
}

void Renderer::setQuality(const GraphicsQuality& q) {
    quality_ = q;
    backend_->setQuality(q);
}

void Renderer::setScreenSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void Renderer::renderCameras() {
    current_ = {};
    frameOpen_ = true;
    backend_->beginFrame(width_, height_);
    ++frameNumber_;
    // With a value of 3, a texture camera of order 1 is redrawn on frames 2, 5 and 8. Until its
    // target has been drawn once it is not held back.
    const uint64_t every = uint64_t(std::max(quality_.textureCameraEvery, 1));
    for (const RenderCamera* c : world_.camerasInDrawOrder()) {
        // Staggered by creation order, so the minimap and the two mirrors
        // do not all fall on the same frame.
        if (c->target && c->target->drawnOnce && (frameNumber_ + c->order) % every != 0) {
            ++current_.camerasHeld;
            continue;
        }
        backend_->drawCamera(world_, *c, queue_, current_);
        if (c->target) c->target->drawnOnce = true;
    }
}

void Renderer::renderOverlay() {
    // An overlay without cameras opens its own frame; frameNumber_ stays put, so the stagger of
    // the texture cameras does not advance.
    if (!frameOpen_) {
        current_ = {};
        backend_->beginFrame(width_, height_);
    }
    backend_->drawOverlay(overlay_, current_);
    backend_->endFrame();
    overlay_.clear();
    frameOpen_ = false;
    last_ = current_;
}

void Renderer::render() {
    renderCameras();
    renderOverlay();
}

Vec3 Renderer::worldToViewportPoint(RenderId id, const Vec3& w) const {
    const RenderCamera* c = world_.camera(id);
    if (!c) return {0, 0, 0};
    return worldToViewport(c->lens, RenderWorld::aspect(*c, width_, height_), w);
}

Vec3 Renderer::worldToScreenPoint(RenderId id, const Vec3& w) const {
    const RenderCamera* c = world_.camera(id);
    if (!c) return {0, 0, 0};
    return worldToScreen(c->lens, RenderWorld::pixelViewport(*c, width_, height_), w);
}

}  // namespace platform
