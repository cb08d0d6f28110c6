#pragma once
// The backend of headless runs: no GL call, no window, no display. The
// scene state lives in the RenderWorld either way, so the game reads back
// the same cameras, lights and settings. With `cull` on it still builds
// each camera's batches, so statistics match the GL backend's.
#include "platform/render/RenderBackend.h"

namespace platform {

class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(bool cull = false) : cull_(cull) {}
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void beginFrame(int screenWidth, int screenHeight) override { width_ = screenWidth; height_ = screenHeight; }
    void drawCamera(const RenderWorld& world, const RenderCamera& camera, RenderQueue& queue, FrameStats& stats) override;
    void drawOverlay(const Overlay& overlay, FrameStats& stats) override;

private:
    bool cull_;
    int width_ = 1, height_ = 1;
};

}  // namespace platform
