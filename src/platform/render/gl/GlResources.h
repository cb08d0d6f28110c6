#pragma once
// GPU copies of meshes, textures and render targets for one GL context:
// uploaded on first use and again after a change, deleted through the
// GpuGarbage queue when their CPU objects go.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Mesh;
class Texture;
class RenderTexture;

class GlResources {
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    uint32_t context() const { return context_; }

    // Binds the mesh's vertex array (uploading it first if needed).
    void bindMesh(const Mesh& mesh);
    // Points the bound vertex array's instance attributes at instance `first`
    // of the instance buffer.
    void pointInstances(uint32_t first);
    void uploadInstances(const std::vector<Mat4>& models);

    // The texture's GL name, uploaded if needed; white for null or for a
    // render target that has not been drawn yet.
    uint32_t texture(const Texture* t);
    uint32_t whiteTexture() const { return white_; }
    uint32_t whiteCube() const { return whiteCube_; }

    // Binds the target's framebuffer (making it on first use); false when
    // the driver rejects it. nullptr binds the screen.
    bool bindTarget(const RenderTexture* target);

    // Deletes the GL objects of CPU resources that went away.
    void collectGarbage();

private:
    void upload(const Mesh& mesh);
    void upload(const Texture& t);

    uint32_t context_ = 0;
    uint32_t instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    uint32_t white_ = 0, whiteCube_ = 0;
};

}  // namespace platform
