// Overlay geometry (fills, rotation, clipping) and text layout, checked on
// the CPU so they hold for the null backend too.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Overlay.h"

namespace platform {
namespace {

// Sums the triangles' sizes whatever their winding. Overlapping triangles count twice, so a fill
// matches its expected area only if its pieces do not overlap. Clip rectangles are not taken into
// account.
float area(const Overlay& o) {
    float a = 0;
    const auto& v = o.vertices();
    // Written as i + 2 < size because size() - 2 would wrap round to a huge number on an empty
    // list.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// True if the point lies in at least one triangle, in either winding. Like area, it looks at the
// geometry alone and ignores clipping.
bool covers(const Overlay& o, Vec2 p) {
    const auto& v = o.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        // The sign tells on which side of the line through p2 and p3 the point p1 lies; 0 means on
        // the line.
        auto side = [](Vec2 p1, Vec2 p2, Vec2 p3) { return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y); };
        const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        // Mixed signs mean the point is outside. Zero counts as neither sign, so a point on an
        // edge is covered.
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(OverlayFill, CoversTheFilledPartOnly) {
    // A 200 x 100 rectangle at (100, 50); points named in its 0..1 space.
    struct Case {
        const char* what;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        float expectArea;  // fraction of the rectangle
        // One point that must be covered and one that must not, with y going up. Horizontal from
        // the left at 0.25 fills x from 100 to 150: 0.2 maps to 140, inside, and 0.3 to 160,
        // outside.
        Vec2 in, out;
    } cases[] = {
        {"no fill", FillMethod::None, FillOrigin::Left, true, 0.3f, 1, {0.99f, 0.99f}, {1.01f, 0.5f}},
        {"horizontal from the left", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, 0.25f, {0.2f, 0.5f}, {0.3f, 0.5f}},
        {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, 0.25f, {0.8f, 0.5f}, {0.7f, 0.5f}},
        {"vertical from the bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.6f, 0.6f, {0.5f, 0.55f}, {0.5f, 0.65f}},
        {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.6f, 0.6f, {0.5f, 0.45f}, {0.5f, 0.35f}},
        {"radial quarter from the top, clockwise", FillMethod::Radial360, FillOrigin::Top, true, 0.25f, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {"radial quarter from the top, anticlockwise", FillMethod::Radial360, FillOrigin::Top, false, 0.25f, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        {"radial half from the bottom, clockwise", FillMethod::Radial360, FillOrigin::Bottom, true, 0.5f, 0.5f, {0.1f, 0.5f}, {0.9f, 0.5f}},
        {"radial three eighths from the right", FillMethod::Radial360, FillOrigin::Right, false, 0.375f, 0.375f, {0.3f, 0.9f}, {0.1f, 0.3f}},
        {"radial full", FillMethod::Radial360, FillOrigin::Left, true, 1, 1, {0.01f, 0.01f}, {-0.01f, 0.5f}},
        {"radial empty", FillMethod::Radial360, FillOrigin::Left, true, 0, 0, {2, 2}, {0.5f, 0.5f}},
        {"amount past 1 is clamped", FillMethod::Horizontal, FillOrigin::Left, true, 7, 1, {0.99f, 0.5f}, {1.01f, 0.5f}},
    };
    const Rect r{100, 50, 200, 100};
    auto px = [&](Vec2 n) { return Vec2{r.x + n.x * r.w, r.y + n.y * r.h}; };
    for (const Case& c : cases) {
        // A new overlay per case, since area adds up everything drawn so far.
        Overlay o;
        OverlayQuad q;
        q.rect = r;
        q.fill = c.method;
        q.fillOrigin = c.origin;
        q.fillClockwise = c.clockwise;
        q.fillAmount = c.amount;
        o.drawQuad(q);
        // Radial fills sweep their angle in the 0..1 space, not in pixels. Three eighths from the
        // right is 135 degrees, which ends at the top left corner and covers 7500 of 20000. The
        // same angle in pixels would cover only 6250.
        EXPECT_NEAR(area(o), c.expectArea * r.w * r.h, 1.0f) << c.what;
        // An empty fill covers nothing, so its "in" point is not tested; its "out" point, the
        // centre, still is.
        if (c.expectArea > 0) {
            EXPECT_TRUE(covers(o, px(c.in))) << c.what;
        }
        EXPECT_FALSE(covers(o, px(c.out))) << c.what;
    }
}

TEST(OverlayQuad, RotatesAboutItsPivotAndMapsUvs) {
    Overlay o;
    OverlayQuad q;
    q.rect = {0, 0, 100, 20};
    // With this pivot the turn takes (x, y) to (-y, x), so the 100 x 20 quad ends up at x from -20
    // to 0 and y from 0 to 100. The point (50, 10) was inside before the turn and must now be
    // outside.
    q.pivot = {0, 0};
    q.rotationDegrees = 90;
    q.uv = {0.5f, 0, 0.5f, 1};
    q.color = {1, 0, 0, 0.5f};
    o.drawQuad(q);
    // Turned a quarter anticlockwise about its lower-left corner it stands upright, left of x = 0.
    EXPECT_TRUE(covers(o, {-10, 90}));
    EXPECT_FALSE(covers(o, {50, 10}));
    EXPECT_NEAR(area(o), 2000, 0.5f);
    for (const OverlayVertex& v : o.vertices()) {
        EXPECT_GE(v.uv.x, 0.5f);
        EXPECT_EQ(v.color, packColor({1, 0, 0, 0.5f}));
    }
    // Invisible quads add nothing.
    Overlay none;
    q.color.a = 0;
    none.drawQuad(q);
    // Alpha is restored first, so that the second quad can be dropped for its zero width alone.
    q.color.a = 1;
    q.rect.w = 0;
    none.drawQuad(q);
    EXPECT_TRUE(none.empty());
}

// Colour is stored per vertex, so the white and red rectangles share a batch of 2 * 6 = 12
// vertices. The two textured quads form the second batch, and the clipped rectangle the third.
TEST(OverlayBatches, SplitOnlyWhereTextureOrClipChanges) {
    Overlay o;
    auto tex = Texture::solid(1, 2, 3);
    o.drawRect({0, 0, 10, 10}, Color::white());
    o.drawRect({20, 0, 10, 10}, Color::red());
    OverlayQuad t;
    t.rect = {40, 0, 10, 10};
    t.texture = tex;
    o.drawQuad(t);
    o.drawQuad(t);
    o.drawRect({0, 0, 5, 5}, Color::white(), Rect{0, 0, 50, 50});
    ASSERT_EQ(o.batches().size(), 3u);
    EXPECT_EQ(o.batches()[0].vertexCount, 12u);
    EXPECT_EQ(o.batches()[1].texture, tex);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(o.batches()[2].clip, (Rect{0, 0, 50, 50}));
    o.clear();
    EXPECT_TRUE(o.empty());
}

TEST(TextLayout, BreaksLinesAndAligns) {
    TextStyle style;
    style.size = 40;
    const Vec2 one = measureText("65", style);
    const Vec2 two = measureText("65\n KM/H", style);
    EXPECT_GT(one.x, 20);
    EXPECT_GT(two.x, one.x);  // " KM/H" is the wider line
    EXPECT_GT(two.y, one.y * 1.8f);
    // Only the width of empty text is fixed here, not its height.
    EXPECT_EQ(measureText("", style).x, 0);

    // Wider text measures wider, and the glyphs drawn sit inside the measured box.
    const Rect box{100, 100, 400, 200};
    struct Case {
        TextAlignH h;
        TextAlignV v;
        // With y going up, the top is the larger value: a block at the top of the box starts at
        // 100 + 200 = 300, and one at the bottom reaches up to 100 + two.y.
        float expectLeft, expectTop;  // where the block should start
    } cases[] = {
        {TextAlignH::Left, TextAlignV::Top, 100, 300},
        {TextAlignH::Right, TextAlignV::Bottom, 500 - two.x, 100 + two.y},
        {TextAlignH::Center, TextAlignV::Middle, 300 - two.x / 2, 200 + two.y / 2},
    };
    for (const Case& c : cases) {
        style.alignH = c.h;
        style.alignV = c.v;
        const TextLayoutResult r = layoutText("65\n KM/H", style, box);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_EQ(r.lines[0].text, "65");
        EXPECT_EQ(r.lines[1].text, " KM/H");
        EXPECT_LT(r.lines[1].baseline, r.lines[0].baseline);
        float left = 1e9f, top = -1e9f;
        // When aligned right or centred, the narrower "65" starts further right than " KM/H", so
        // the block's left edge is the smallest x of the lines.
        for (const TextLine& l : r.lines) left = std::min(left, l.x);
        for (const GlyphQuad& g : r.glyphs) top = std::max(top, g.rect.top());
        EXPECT_NEAR(left, c.expectLeft, 0.5f);
        EXPECT_LE(top, c.expectTop + 0.5f);
        // Glyphs need not reach the top of their line, so the highest one may sit up to 0.4 * 40 =
        // 16 below the block's top.
        EXPECT_GT(top, c.expectTop - style.size * 0.4f);
    }
}

TEST(TextLayout, WrapsAtSpacesToFitAWidth) {
    TextStyle style;
    style.size = 20;
    const float word = measureText("Refuel", style).x;
    // One and a half times the first word leaves room for "Refuel" but not for "Refuel the", so
    // the first line must break there.
    const Vec2 wrapped = measureText("Refuel the truck now", style, word * 1.5f);
    EXPECT_LE(wrapped.x, word * 1.5f);
    // The wrap width comes from the box here, while measureText takes it as its third argument.
    const TextLayoutResult r = layoutText("Refuel the truck now", {style.font, 20, TextAlignH::Left, TextAlignV::Top, true, 1},
                                          {0, 0, word * 1.5f, 100});
    // Just a minimum, as the exact number of lines depends on the font's glyph widths.
    ASSERT_GE(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].text, "Refuel");
    // A word longer than the width stays whole.
    EXPECT_EQ(layoutText("Supercalifragilistic", {style.font, 20, TextAlignH::Left, TextAlignV::Top, true, 1},
                         {0, 0, 10, 100}).lines.size(), 1u);
}

TEST(TextLayout, UnknownFontFallsBackWithOneErrorLine) {
    // Has to exist before the first measurement, because the error is expected once and the second
    // call must not add another.
    LogCapture log;
    TextStyle style;
    style.font = "NoSuchFont-Regular";
    const Vec2 a = measureText("Hello", style);
    measureText("Hello", style);
    TextStyle dflt;
    // The two styles differ only in their font, so equal sizes show that the default font was used
    // instead.
    EXPECT_EQ(a, measureText("Hello", dflt));
    EXPECT_EQ(log.count("Font \"NoSuchFont-Regular\" not found"), 1);
}

}  // namespace
}  // namespace platform
