#pragma once
// A texture cameras draw into (the minimap, the mirrors); the overlay shows
// it like any other texture through colorTexture().
//
// In scene data a camera's target and a UI image's texture name the same
// render texture by "NAME@WIDTHxHEIGHT" ("minimap@512x512"): the camera's
// field takes the render texture, an image's texture field takes
// "rendertexture:minimap@512x512", and both get the one shared object.
#include <memory>

#include "platform/render/Texture.h"

namespace platform {

class RenderTexture : public Asset {
public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Changes the size; the GPU storage is remade on the next draw.
    void resize(int width, int height);
    const TexturePtr& colorTexture() const { return color_; }

    // Framebuffer and depth buffer names of the GL backend.
    mutable GpuSlot gpu{GpuSlot::Framebuffer};
    // Whether a camera has drawn into it yet: a texture camera that draws
    // only every other frame still draws the first one.
    mutable bool drawnOnce = false;

private:
    int width_, height_;
    TexturePtr color_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

template <>
struct AssetTraits<RenderTexture> {
    static constexpr const char* kind = "rendertexture";
    // "NAME@WxH" (1 to 4096 pixels a side); nullptr with `error` otherwise.
    static std::shared_ptr<RenderTexture> load(const std::string& path, std::string& error);
};

}  // namespace platform
