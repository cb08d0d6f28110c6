#pragma once
// The renderer: a RenderWorld (the scene state), an Overlay (the 2D layer)
// and the backend that draws them. One frame is: every enabled camera in
// draw order (see RenderWorld::camerasInDrawOrder), then the overlay.
#include <memory>

#include "platform/render/RenderBackend.h"

namespace platform {

class Renderer {
public:
    // Without a backend the renderer draws nothing (the null backend).
    explicit Renderer(std::unique_ptr<RenderBackend> backend = nullptr);
    ~Renderer();

    RenderWorld& world() { return world_; }
    const RenderWorld& world() const { return world_; }
    Overlay& overlay() { return overlay_; }

    RenderBackend& backend() { return *backend_; }
    // Swaps the backend (a window opened or closed); the scene state stays.
    void setBackend(std::unique_ptr<RenderBackend> backend);
    // The graphics quality of this backend and every later one.
    void setQuality(const GraphicsQuality& q);
    const GraphicsQuality& quality() const { return quality_; }

    // The size of the screen (the window's drawable area) in pixels.
    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // Draws the cameras; then the overlay, which is cleared afterwards.
    void render();
    void renderCameras();
    void renderOverlay();
    const FrameStats& lastFrame() const { return last_; }

    // For a camera of this world: viewport coordinates (0..1, y up, z the
    // distance in front) and screen pixels (lower-left origin).
    Vec3 worldToViewportPoint(RenderId camera, const Vec3& world) const;
    Vec3 worldToScreenPoint(RenderId camera, const Vec3& world) const;

private:
    RenderWorld world_;
    Overlay overlay_;
    std::unique_ptr<RenderBackend> backend_;
    RenderQueue queue_;
    FrameStats current_, last_;
    bool frameOpen_ = false;
    uint64_t frameNumber_ = 0;
    int width_ = 1920, height_ = 1080;
    GraphicsQuality quality_;
};

}  // namespace platform
