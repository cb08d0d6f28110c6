#pragma once
// A texture cameras draw into (the minimap, the mirrors); the overlay shows
// it like any other texture through colorTexture().
#include <memory>

#include "platform/render/Texture.h"

namespace platform {

class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Changes the size; the GPU storage is remade on the next draw.
    void resize(int width, int height);
    const TexturePtr& colorTexture() const { return color_; }

    // Framebuffer and depth buffer names of the GL backend.
    mutable GpuSlot gpu{GpuSlot::Framebuffer};

private:
    int width_, height_;
    TexturePtr color_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace platform
