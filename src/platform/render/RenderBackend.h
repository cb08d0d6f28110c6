#pragma once
// What draws a RenderWorld: the OpenGL backend in a window, or the null
// backend of headless runs. Backends hold no scene state of their own.
#include <cstddef>

#include "platform/render/GraphicsQuality.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderWorld.h"

namespace platform {

struct FrameStats {
    int cameras = 0;
    int camerasHeld = 0;         // texture cameras not drawn this frame (their last picture kept)
    size_t drawCalls = 0;        // instanced draws of meshes (camera passes)
    size_t instances = 0;        // mesh instances drawn
    size_t triangles = 0;
    size_t shadowDrawCalls = 0;
    size_t overlayBatches = 0;
    size_t overlayVertices = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool drawsPixels() const = 0;

    virtual void beginFrame(int /*screenWidth*/, int /*screenHeight*/) {}
    // Draws one camera into its target (or the screen); `queue` is scratch
    // space the backend may fill.
    virtual void drawCamera(const RenderWorld& world, const RenderCamera& camera, RenderQueue& queue, FrameStats& stats) = 0;
    virtual void drawOverlay(const Overlay& overlay, FrameStats& stats) = 0;
    virtual void endFrame() {}
    // Shadows, shadow-map size and draw distance from now on.
    virtual void setQuality(const GraphicsQuality& /*quality*/) {}
};

}  // namespace platform
