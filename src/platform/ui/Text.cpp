/*
 * Turns a label's fields into a text style in screen pixels, then hands it to the overlay to draw
 * or to the layout code for a list of lines and glyphs. Both paths go through styleFor, so they
 * pick sizes by the same rule. Best fit runs a binary search over whole sizes and keeps its last
 * answer in a mutable cache, which const methods update and fontSizeUsed reads.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Overlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

TRUCK_REGISTER(Text) {
    r.inherit<Graphic>();
    r.field("text", &Text::text);
    r.field("font", &Text::font);
    r.field("fontSize", &Text::fontSize);
    r.enumField("alignment", &Text::alignment,
                {{"UpperLeft", TextAnchor::UpperLeft},
                 {"UpperCenter", TextAnchor::UpperCenter},
                 {"UpperRight", TextAnchor::UpperRight},
                 {"MiddleLeft", TextAnchor::MiddleLeft},
                 {"MiddleCenter", TextAnchor::MiddleCenter},
                 {"MiddleRight", TextAnchor::MiddleRight},
                 {"LowerLeft", TextAnchor::LowerLeft},
                 {"LowerCenter", TextAnchor::LowerCenter},
                 {"LowerRight", TextAnchor::LowerRight}});
    r.enumField("horizontalOverflow", &Text::horizontalOverflow,
                {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    r.field("lineSpacing", &Text::lineSpacing);
    r.field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    r.field("resizeTextMinSize", &Text::resizeTextMinSize);
    r.field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

namespace {

TextStyle baseStyle(const Text& t, float size) {
    TextStyle s;
    s.font = t.font;
    s.size = size;
    s.lineSpacing = t.lineSpacing;
    s.wrap = t.horizontalOverflow == HorizontalWrapMode::Wrap;
    // Relies on TextAnchor listing its rows from upper to lower, each as left, centre, right:
    // MiddleRight is 5, which is below 6 (middle) and leaves 2 modulo 3 (right).
    const int a = static_cast<int>(t.alignment);
    s.alignV = a < 3 ? TextAlignV::Top : a < 6 ? TextAlignV::Middle : TextAlignV::Bottom;
    s.alignH = a % 3 == 0 ? TextAlignH::Left : a % 3 == 1 ? TextAlignH::Center : TextAlignH::Right;
    return s;
}

}  // namespace

int Text::bestFitSize(const Rect& r, float scale) const {
    const int lo0 = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    const int hi0 = std::max(lo0, resizeTextMaxSize);
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    // The key holds what the measurement depends on; a new field that affects the text's size must
    // be added here and to FitCache.
    if (fit_.text == text && fit_.w == r.w && fit_.h == r.h && fit_.scale == scale && fit_.minSize == lo0 &&
        fit_.maxSize == hi0 && fit_.font == font && fit_.wrap == wrap && fit_.lineSpacing == lineSpacing) {
        return fit_.size;
    }
    auto fits = [&](int size) {
        const Vec2 m = measureText(text, baseStyle(*this, float(size) * scale), wrap ? r.w : 0);
        return m.x <= r.w + 0.01f && m.y <= r.h + 0.01f;
    };
    // Largest size that fits; the smallest when none does.
    int lo = lo0, hi = hi0;
    if (!fits(lo)) {
        hi = lo;
    } else {
        // lo is known to fit, and sizes above hi are taken not to. Rounding mid up is what ends
        // the loop: with lo 10 and hi 11, rounding down would test 10 forever. If 27 is the
        // largest fit in 10..40, the sizes tested are 25, 33, 29, 27, 28.
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid)) lo = mid;
            else hi = mid - 1;
        }
    }
    fit_ = FitCache{text, r.w, r.h, scale, lo0, hi0, lo, font, wrap, lineSpacing};
    return lo;
}

TextStyle Text::styleFor(const Rect& screenRect, float scale) const {
    const int size = resizeTextForBestFit ? bestFitSize(screenRect, scale) : fontSize;
    return baseStyle(*this, float(size) * scale);
}

// The cached size is 0 until best fit has run once, hence the fallback.
int Text::fontSizeUsed() const { return resizeTextForBestFit && fit_.size > 0 ? fit_.size : fontSize; }

void Text::draw(Overlay& overlay, const UIElement& placed) {
    if (text.empty()) return;
    const Color c = drawColor();
    if (c.a <= 0) return;
    const Rect r = placed.screenRect();
    overlay.drawText(text, r, styleFor(r, placed.canvasScale), c, placed.clip);
}

TextLayoutResult Text::layoutNow() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    const auto c = rt->worldCorners();
    const Rect r{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    // The canvas's scale times the widget's own and its parents' below the
    // canvas, as the layout pass draws it.
    const Canvas* canvas = nullptr;
    float own = 1, ownAtCanvas = 1;
    for (GameObject* g = &gameObject(); g; g = g->parent()) {
        if (Canvas* k = g->GetComponent<Canvas>()) {
            canvas = k;
            // Taken before the canvas object's own scale is multiplied in. The walk goes on to the
            // root, so the outermost canvas wins.
            ownAtCanvas = own;
        }
        const Vec3 s = g->transform().localScale();
        // Geometric mean of both axes: a 4 by 1 scale counts as 2.
        own *= std::sqrt(std::fabs(s.x * s.y));
    }
    const float scale = canvas ? canvas->currentScale() * ownAtCanvas : 1.0f;
    return layoutText(text, styleFor(r, scale), r);
}

}  // namespace platform
