#pragma once
// One graphic as the layout pass placed it this frame: where it is on the
// screen and in which canvas. Built by CanvasLayout; read by hit tests and
// drawing. Valid until the next layout.
#include <optional>

#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class Graphic;
class Canvas;

struct UIElement {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    Mat4 world{1};           // rect space (relative to the pivot) to screen pixels
    Rect rect;               // in rect space
    Vec2 boundsMin{0}, boundsMax{0};  // screen-space box around the corners
    bool axisAligned = true; // no rotation: the box is the rectangle
    float canvasScale = 1;   // screen pixels per canvas unit
    std::optional<Rect> clip;  // screen pixels, from the masks above it

    bool contains(Vec2 screen) const;
    // The unrotated screen rectangle, its rotation about the pivot (degrees,
    // counter-clockwise) and the pivot in 0..1 of the rectangle, as the
    // overlay draws quads.
    Rect screenRect() const;
    float rotationDegrees() const;
    Vec2 pivot01() const;
};

}  // namespace platform
