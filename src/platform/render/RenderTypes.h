#pragma once
// Small value types shared by the renderer, the overlay and the UI toolkit.
#include <algorithm>
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

// An axis-aligned rectangle: (x, y) is its lower-left corner. Used both in
// pixels (overlay, viewports in pixels) and in 0..1 units (camera viewports).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    float right() const { return x + w; }
    float top() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    Rect intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(right(), o.right()), y1 = std::min(top(), o.top());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Bounds {
    Vec3 min{0}, max{0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
};

// One mesh vertex as the GPU sees it.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

}  // namespace platform
