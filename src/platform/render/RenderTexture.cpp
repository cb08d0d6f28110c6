#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace platform {

namespace {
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
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    color_->width_ = width;
    color_->height_ = height;
    color_->markChanged();
    gpu.release();
}

}  // namespace platform
