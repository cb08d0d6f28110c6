#pragma once
// Lays text out in a rectangle: lines split at '\n' (and at spaces when
// wrapping), each line aligned left, centred or right, the block aligned
// top, middle or bottom. Pixel coordinates, y up, like the overlay.
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RenderTypes.h"

namespace platform {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
    std::string font = FontLibrary::defaultName();
    float size = 16;           // pixel height from the font's ascent to its descent
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = false;         // break lines at spaces to fit the rectangle's width
    float lineSpacing = 1;
};

struct GlyphQuad {
    Rect rect;   // pixels
    Rect uv;     // (u0, v0) at the lower left
};

struct TextLine {
    std::string text;
    float width = 0;
    float baseline = 0;  // y of the baseline
    float x = 0;         // left end of the line
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    std::vector<GlyphQuad> glyphs;
    TexturePtr atlas;    // the texture the glyph quads sample
    Vec2 size{0};        // widest line, and the block's height
};

// `rect` places the block; with `wrap`, its width is the line limit.
TextLayoutResult layoutText(const std::string& text, const TextStyle& style, const Rect& rect, bool wantGlyphs = true);
// Width of the widest line and height of the block. `wrapWidth` > 0 breaks
// lines at spaces to fit it.
Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth = 0);

}  // namespace platform
