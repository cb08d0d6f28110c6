/*
 * Splits text into paragraphs, wraps them, and places the lines downwards from the block's top,
 * with a quad for each glyph that has an area when quads are wanted. Atlas measures pass through
 * the same scale wherever they are used, so wrapping, alignment and the pen agree on widths.
 * Measuring runs the same layout without quads, so its size is that of the drawn text.
 */
#include "platform/render/TextLayout.h"

#include <cmath>

namespace platform {
namespace {

struct Metrics {
    const GlyphAtlas* atlas = nullptr;
    float scale = 1;  // style size / atlas size
};

// Sums glyph advances over a byte range that must begin at the start of a character; decodeUtf8
// moves `i` on, so the loop has no step of its own.
float advanceOf(const Metrics& m, const std::string& s, size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end;) w += m.atlas->glyph(decodeUtf8(s, i)).advance * m.scale;
    return w;
}

// Splits one paragraph (no '\n') into lines that fit `limit` (0: no limit),
// breaking at spaces; a word longer than the limit stays whole on its line.
void wrapParagraph(const Metrics& m, const std::string& p, float limit, std::vector<std::string>& out) {
    // An empty paragraph still gives one line, here or at the end, so blank lines keep their
    // height.
    if (limit <= 0) { out.push_back(p); return; }
    size_t lineStart = 0, lastBreak = std::string::npos;
    size_t i = 0;
    while (i < p.size()) {
        const size_t here = i;
        decodeUtf8(p, i);
        if (p[here] == ' ') lastBreak = here;
        // The width includes the character just read. With 10 pixels a character and a limit of
        // 50, "aa bb cc" overflows at its second space, which is then the break, and gives "aa
        // bb". A space at the line's start is no break, as it would leave an empty line.
        if (advanceOf(m, p, lineStart, i) > limit && lastBreak != std::string::npos && lastBreak > lineStart) {
            out.push_back(p.substr(lineStart, lastBreak - lineStart));
            lineStart = lastBreak + 1;
            lastBreak = std::string::npos;
            // Goes back so that characters already read past the break are measured against the
            // new line.
            i = lineStart;
        }
    }
    out.push_back(p.substr(lineStart));
}

}  // namespace

TextLayoutResult layoutText(const std::string& text, const TextStyle& style, const Rect& rect, bool wantGlyphs) {
    TextLayoutResult r;
    Font* font = FontLibrary::get(style.font);
    // The negated test also turns away a NaN size; the result then has no lines and no atlas.
    if (!font || !(style.size > 0) || !std::isfinite(style.size)) return r;
    Metrics m;
    m.atlas = &font->atlas(style.size);
    m.scale = style.size / float(m.atlas->pixelSize);
    r.atlas = m.atlas->texture;

    std::vector<std::string> lines;
    size_t start = 0;
    // Runs at least once, so `lines` is never empty, which the block height below relies on. Text
    // ending in '\n' gets an empty last line.
    for (;;) {
        const size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        wrapParagraph(m, para, style.wrap ? rect.w : 0, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    const float ascent = m.atlas->ascent * m.scale, descent = m.atlas->descent * m.scale;
    const float lineHeight = (ascent - descent + m.atlas->lineGap * m.scale) * style.lineSpacing;
    // Line spacing counts between lines only: ascent 12, descent -4, no gap and spacing 1.5 give a
    // line height of 24, and three lines take 16 + 48 = 64.
    const float blockHeight = (ascent - descent) + lineHeight * float(lines.size() - 1);
    float top = rect.top();
    // With y up, a block of 40 in a rectangle from 0 to 100 runs from 70 down to 30.
    if (style.alignV == TextAlignV::Middle) top = rect.y + (rect.h + blockHeight) * 0.5f;
    else if (style.alignV == TextAlignV::Bottom) top = rect.y + blockHeight;

    float widest = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        TextLine line;
        line.text = std::move(lines[li]);
        line.width = advanceOf(m, line.text, 0, line.text.size());
        line.baseline = top - ascent - lineHeight * float(li);
        line.x = rect.x;
        if (style.alignH == TextAlignH::Center) line.x = rect.x + (rect.w - line.width) * 0.5f;
        else if (style.alignH == TextAlignH::Right) line.x = rect.right() - line.width;
        widest = std::max(widest, line.width);
        if (wantGlyphs) {
            float pen = line.x;
            for (size_t i = 0; i < line.text.size();) {
                const Glyph& g = m.atlas->glyph(decodeUtf8(line.text, i));
                // A glyph without area gets no quad but still moves the pen.
                if (g.x1 > g.x0 && g.y1 > g.y0) {
                    const Rect q{pen + g.x0 * m.scale, line.baseline + g.y0 * m.scale, (g.x1 - g.x0) * m.scale,
                                 (g.y1 - g.y0) * m.scale};
                    r.glyphs.push_back({q, {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}});
                }
                pen += g.advance * m.scale;
            }
        }
        r.lines.push_back(std::move(line));
    }
    r.size = {widest, blockHeight};
    return r;
}

Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth) {
    TextStyle s = style;
    s.wrap = wrapWidth > 0;
    return layoutText(text, s, {0, 0, wrapWidth, 0}, false).size;
}

}  // namespace platform
