#pragma once
// The sun's shadow map: a depth texture drawn from the sun over a square
// region in front of the camera, shadowDistance metres across. The region
// moves in whole texels so shadow edges do not crawl as the camera moves.
#include <cstdint>
#include <string>

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlProgram.h"

namespace platform {

class GlResources;
class RenderQueue;

class GlShadowMap {
public:
    ~GlShadowMap();
    bool init(int size, bool es, std::string& error);

    // The light's view-projection for a camera (pure maths, kept here
    // beside its only user).
    static Mat4 lightMatrix(const SunLight& sun, const CameraLens& camera, int mapSize);

    // Draws the shadow casters of `world` into the map; returns the light's
    // view-projection. Leaves the map's framebuffer bound.
    Mat4 draw(const RenderWorld& world, const RenderCamera& camera, GlResources& res, RenderQueue& queue, size_t& drawCalls);

    uint32_t texture() const { return depthTexture_; }
    int size() const { return size_; }

private:
    GlProgram program_;
    int viewProjLoc_ = -1;
    uint32_t framebuffer_ = 0, depthTexture_ = 0;
    int size_ = 0;
};

}  // namespace platform
