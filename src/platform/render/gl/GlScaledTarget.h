#pragma once
// Where screen cameras draw when the quality renders the 3D scene at less
// than the window's size: a colour + depth framebuffer of the scaled size,
// stretched onto the screen (linear filter) before the overlay, which stays
// at full size so text and the HUD keep their sharpness. A software
// renderer's frame time grows with the pixels shaded, so three quarters of
// the width and height shade a little over half of them.
//
// The stretch is a screen-wide triangle of our own program, not
// glBlitFramebuffer: the software renderer builds its blit shaders afresh
// in every run (tens of milliseconds of the first frame), while our
// program's compiled code comes from the driver's disk cache.
#include <cstdint>
#include <string>

#include "platform/render/gl/GlProgram.h"

namespace platform {

class GlScaledTarget {
public:
    GlScaledTarget() = default;
    ~GlScaledTarget();
    GlScaledTarget(const GlScaledTarget&) = delete;
    GlScaledTarget& operator=(const GlScaledTarget&) = delete;

    // Builds the stretch program; false with the driver's message.
    bool init(bool es, std::string& error);

    // Makes (or remakes) the buffers for a screen of w x h at `scale`;
    // false if the driver refuses them (the caller then draws unscaled).
    bool prepare(int screenWidth, int screenHeight, float scale);
    int width() const { return width_; }
    int height() const { return height_; }
    float scaleX() const { return sx_; }
    float scaleY() const { return sy_; }

    void bind() const;
    // Stretches what was drawn onto the screen (framebuffer 0), leaving the
    // screen bound.
    void present(int screenWidth, int screenHeight) const;

private:
    void release();

    GlProgram program_;
    int pictureLoc_ = -1;
    uint32_t vao_ = 0;
    uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;  // color_ is a texture, depth_ a renderbuffer
    int width_ = 0, height_ = 0;
    float sx_ = 1, sy_ = 1;
};

}  // namespace platform
