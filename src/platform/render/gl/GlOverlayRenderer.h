#pragma once
// Draws the overlay's batches over the screen: blended, no depth, clip
// rectangles as scissor boxes.
#include <cstdint>
#include <string>

#include "platform/render/gl/GlProgram.h"

namespace platform {

class Overlay;
class GlResources;

class GlOverlayRenderer {
public:
    ~GlOverlayRenderer();
    bool init(bool es, std::string& error);
    void draw(const Overlay& overlay, GlResources& res, int screenWidth, int screenHeight);

private:
    GlProgram program_;
    int screenLoc_ = -1, texLoc_ = -1, alphaLoc_ = -1;
    uint32_t vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
};

}  // namespace platform
