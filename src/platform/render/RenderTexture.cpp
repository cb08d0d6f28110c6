/*
 * Pairs a size with a colour texture that exists only on the GPU, and builds such pairs from names
 * like "minimap@512x512". The texture object stays the same through a resize, so whoever holds it
 * keeps a valid picture.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
// Built at 1 x 1 because no pixels are supplied from the CPU; the constructor then writes the real
// size into it.
TexturePtr makeColor() {
    auto t = std::make_shared<Texture>(1, 1);
    t->gpuOnly = true;
    t->wrap = Texture::Wrap::Clamp;
    t->mipmaps = false;
    return t;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), color_(makeColor()) {
    color_->width_ = width_;
    color_->height_ = height_;
}

void RenderTexture::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // An unchanged size returns early, so calling this every frame does not discard the GPU
    // storage.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    color_->width_ = width;
    color_->height_ = height;
    color_->markChanged();
    gpu.release();
}

}  // namespace platform

namespace platform {

std::shared_ptr<RenderTexture> AssetTraits<RenderTexture>::load(const std::string& path, std::string& error) {
    const size_t at = path.rfind('@');
    int w = 0, h = 0;
    char tail = 0;
    // The trailing %c catches leftovers: "512x512" fills two fields and passes, "512x512a" fills
    // three and fails. Searching from the right lets the name itself contain an '@'.
    if (at == std::string::npos || at == 0 || std::sscanf(path.c_str() + at + 1, "%dx%d%c", &w, &h, &tail) != 2 ||
        w < 1 || h < 1 || w > 4096 || h > 4096) {
        error = "render texture \"" + path + "\": expected NAME@WIDTHxHEIGHT, 1 to 4096 pixels a side (\"minimap@512x512\")";
        return nullptr;
    }
    auto t = std::make_shared<RenderTexture>(w, h);
    t->path = path;
    return t;
}

}  // namespace platform
