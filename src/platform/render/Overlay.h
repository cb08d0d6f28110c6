#pragma once
// The 2D layer drawn over every camera: coloured and textured quads and
// text, in screen pixels with the origin at the LOWER-LEFT corner and y
// pointing up (the frame of a screen-space UI canvas). Commands collect
// during a frame and are drawn in the order they were given (later ones on
// top); the renderer clears the list after drawing it.
//
// Quads take a fill (horizontal, vertical or radial, of 0..1), an alpha (the
// colour's a), a rotation about a pivot and a clip rectangle. A render
// texture (the minimap, a mirror) is drawn like any texture, or with
// drawImage.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderTexture.h"
#include "platform/render/TextLayout.h"

namespace platform {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left or Right. Vertical: Bottom or Top.
// Radial: the edge the sweep starts from (Bottom, Right, Top, Left).
enum class FillOrigin { Bottom, Right, Top, Left };

struct OverlayQuad {
    Rect rect;                    // pixels, lower-left origin
    Color color = Color::white(); // multiplies the texture; a is the alpha
    TexturePtr texture;           // null: plain colour
    Rect uv{0, 0, 1, 1};          // part of the texture, (x, y) at the quad's lower left
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;  // Horizontal: Left/Right; Vertical: Bottom/Top; Radial: any
    bool fillClockwise = true;    // radial only
    float rotationDegrees = 0;    // counter-clockwise, about the pivot
    Vec2 pivot{0.5f, 0.5f};       // in the rectangle, 0..1
    std::optional<Rect> clip;     // pixels; nothing outside it is drawn
};

struct OverlayVertex {
    Vec2 position;
    Vec2 uv;
    uint32_t color;  // RGBA8, red in the lowest byte
};

struct OverlayBatch {
    TexturePtr texture;          // null: white
    std::optional<Rect> clip;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;    // triangles: three per
};

class Overlay {
public:
    void drawQuad(const OverlayQuad& quad);
    void drawRect(const Rect& rect, Color color, std::optional<Rect> clip = {});
    // A camera's picture; (0, 0) of the texture at the rectangle's lower left.
    void drawImage(const RenderTexture& target, const Rect& rect, Color color = Color::white(),
                   std::optional<Rect> clip = {});
    // Text laid out in `rect` (see TextLayout.h).
    void drawText(const std::string& text, const Rect& rect, const TextStyle& style, Color color,
                  std::optional<Rect> clip = {});
    static Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth = 0) {
        return platform::measureText(text, style, wrapWidth);
    }

    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<OverlayBatch>& batches() const { return batches_; }
    bool empty() const { return batches_.empty(); }
    void clear();

private:
    // Adds a polygon given in the quad's 0..1 space (a triangle fan).
    void addPolygon(const OverlayQuad& q, const Vec2* corners, size_t count);
    OverlayBatch& batchFor(const TexturePtr& texture, const std::optional<Rect>& clip);

    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayBatch> batches_;
};

uint32_t packColor(const Color& c);

}  // namespace platform
