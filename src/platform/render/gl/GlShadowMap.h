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
    // Builds the program and a map of one texel: a quality without shadows
    // never pays for a big one (allocating and clearing a 2048-texel depth
    // map is 16 MB of page faults in the first frame on a software renderer).
    bool init(bool es, std::string& error);
    // Gives the map `size` texels a side (at the first shadow pass, and when the quality changes it).
    void resize(int size);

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
