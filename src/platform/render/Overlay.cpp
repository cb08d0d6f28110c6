/*
 * Turns quads, images and text into one flat list of triangle vertices, divided into batches by
 * texture and clip. Shapes end up in addPolygon, which gets the current batch from batchFor and
 * appends three vertices per triangle. Each batch is an unbroken run of the vertex list, so
 * drawing the batches in order keeps the order of the calls.
 */
#include "platform/render/Overlay.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Vec2 boundaryPoint(float degrees) {
    // Where a ray from the centre of the unit square at this angle leaves it.
    const float a = glm::radians(degrees);
    const Vec2 d{std::cos(a), std::sin(a)};
    // Stretches the direction until its larger component is 0.5. At 45 degrees both are 0.707, so
    // t is 0.707 and the point is the corner (1, 1). The larger component is at least 0.707, so
    // this never divides by zero.
    const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2{0.5f, 0.5f} + d * t;
}

// Angles run counter-clockwise from the right edge with y up, which puts the bottom at -90.
float startAngle(FillOrigin o) {
    switch (o) {
        case FillOrigin::Bottom: return -90;
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return 90;
        case FillOrigin::Left: return 180;
    }
    return 0;
}

}  // namespace

uint32_t packColor(const Color& c) {
    // NaN and both infinities become 0 before the clamp, as rounding them has no usable result.
    // 0.5 gives 127.5, which rounds to 128.
    auto b = [](float v) { return uint32_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// Both lists go together, because batches point into the vertices by index.
void Overlay::clear() {
    vertices_.clear();
    batches_.clear();
}

OverlayBatch& Overlay::batchFor(const TexturePtr& texture, const std::optional<Rect>& clip) {
    // Only the last batch may be extended; joining an earlier one would break its run of vertices
    // and change what lies on top.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip) {
        OverlayBatch b;
        b.texture = texture;
        b.clip = clip;
        b.firstVertex = uint32_t(vertices_.size());
        batches_.push_back(std::move(b));
    }
    return batches_.back();
}

void Overlay::addPolygon(const OverlayQuad& q, const Vec2* corners, size_t count) {
    // Returns before batchFor, so no empty batch is made.
    if (count < 3) return;
    OverlayBatch& batch = batchFor(q.texture, q.clip);
    const uint32_t color = packColor(q.color);
    const Vec2 pivot{q.rect.x + q.pivot.x * q.rect.w, q.rect.y + q.pivot.y * q.rect.h};
    const float a = glm::radians(q.rotationDegrees);
    const float ca = std::cos(a), sa = std::sin(a);
    auto vertex = [&](Vec2 n) {
        Vec2 p{q.rect.x + n.x * q.rect.w, q.rect.y + n.y * q.rect.h};
        // Rotation happens in pixels, after scaling, so a rectangle that is not square turns
        // without skewing.
        if (q.rotationDegrees != 0) {
            const Vec2 d = p - pivot;
            p = pivot + Vec2{d.x * ca - d.y * sa, d.x * sa + d.y * ca};
        }
        // Position and UV come from the same 0..1 point, so a partial fill crops the picture
        // instead of squeezing it.
        return OverlayVertex{p, {q.uv.x + n.x * q.uv.w, q.uv.y + n.y * q.uv.h}, color};
    };
    for (size_t i = 1; i + 1 < count; ++i) {
        vertices_.push_back(vertex(corners[0]));
        vertices_.push_back(vertex(corners[i]));
        vertices_.push_back(vertex(corners[i + 1]));
        batch.vertexCount += 3;
    }
}

void Overlay::drawQuad(const OverlayQuad& q) {
    if (q.rect.empty() || q.color.a <= 0) return;
    if (q.texture && q.texture->kind() == Texture::Kind::Cube) return;  // not a flat picture
    if (q.clip && q.clip->empty()) return;
    // A fill amount that is not finite counts as full.
    const float amount = std::isfinite(q.fillAmount) ? std::clamp(q.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (q.fill != FillMethod::None && amount <= 0) return;

    if (q.fill == FillMethod::None || amount >= 1) {
        const Vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        addPolygon(q, c, 4);
        return;
    }
    if (q.fill == FillMethod::Horizontal) {
        // Filling from the right at 0.25 gives x0 = 0.75, a strip from 0.75 to 1. Any other origin
        // fills from the left.
        const float x0 = q.fillOrigin == FillOrigin::Right ? 1 - amount : 0;
        const Vec2 c[4] = {{x0, 0}, {x0 + amount, 0}, {x0 + amount, 1}, {x0, 1}};
        addPolygon(q, c, 4);
        return;
    }
    if (q.fill == FillMethod::Vertical) {
        const float y0 = q.fillOrigin == FillOrigin::Top ? 1 - amount : 0;
        const Vec2 c[4] = {{0, y0}, {1, y0}, {1, y0 + amount}, {0, y0 + amount}};
        addPolygon(q, c, 4);
        return;
    }
    // Radial: a fan from the centre over the swept angle, through every
    // corner the sweep passes. Angles are taken in the rectangle's own 0..1
    // space, so a quarter fill is one quadrant whatever the aspect.
    const float dir = q.fillClockwise ? -1.0f : 1.0f;
    const float start = startAngle(q.fillOrigin);
    const float sweep = amount * 360.0f;
    std::vector<Vec2> pts;
    pts.push_back({0.5f, 0.5f});
    pts.push_back(boundaryPoint(start));
    // Corners sit at 45 + 90k degrees; walk them in the sweep's direction.
    for (int k = 0; k < 8; ++k) {
        // `rel` is how far past the start a corner lies. Clockwise from Left (180), the first
        // corner is at 135, so rel runs 45, 135, 225, 315. At amount 0.5 the sweep is 180: corners
        // 135 and 45 are added, then the end point at 0.
        float rel;
        if (dir > 0) {
            const float first = std::ceil((start - 45.0f) / 90.0f + 1e-4f) * 90.0f + 45.0f;
            rel = first + 90.0f * float(k) - start;
        } else {
            const float first = std::floor((start - 45.0f) / 90.0f - 1e-4f) * 90.0f + 45.0f;
            rel = start - (first - 90.0f * float(k));
        }
        // A corner exactly at the end is left to the end point below, which avoids adding it
        // twice.
        if (rel >= sweep) break;
        pts.push_back(boundaryPoint(start + dir * rel));
    }
    pts.push_back(boundaryPoint(start + dir * sweep));
    // The centre is the first point, so the fan stays correct past half a turn, when the outline
    // is no longer convex.
    addPolygon(q, pts.data(), pts.size());
}

void Overlay::drawRect(const Rect& rect, Color color, std::optional<Rect> clip) {
    OverlayQuad q;
    q.rect = rect;
    q.color = color;
    q.clip = clip;
    drawQuad(q);
}

void Overlay::drawImage(const RenderTexture& target, const Rect& rect, Color color, std::optional<Rect> clip) {
    OverlayQuad q;
    q.rect = rect;
    q.color = color;
    q.texture = target.colorTexture();
    q.clip = clip;
    drawQuad(q);
}

void Overlay::drawText(const std::string& text, const Rect& rect, const TextStyle& style, Color color, std::optional<Rect> clip) {
    if (text.empty() || color.a <= 0) return;
    const TextLayoutResult layout = layoutText(text, style, rect);
    OverlayQuad q;
    q.color = color;
    q.texture = layout.atlas;
    q.clip = clip;
    const Vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Goes straight to addPolygon. The glyphs share one atlas and clip, so the whole text lands in
    // one batch.
    for (const GlyphQuad& g : layout.glyphs) {
        q.rect = g.rect;
        q.uv = g.uv;
        addPolygon(q, c, 4);
    }
}

}  // namespace platform
