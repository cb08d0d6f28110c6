/*
 * Checks text layout in screen pixels: line breaks, alignment, scaling and best fit. Most tests
 * call layoutNow, which gives lines with a position, width and baseline without running a frame;
 * two also draw into an overlay to see that the vertices agree with that layout. y grows upwards,
 * so a later line has a smaller baseline. Sizes depend on the font, so many checks use bounds or
 * tolerances instead of exact numbers.
 */
#include "UiFixture.h"
#include "platform/render/Overlay.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

class TextTest : public uitest::UiTest {
protected:
    // Makes a new "Canvas" on each call and centres the label on it. A test that calls this
    // repeatedly has to destroy the old canvas, or the earlier labels stay in the scene.
    Text* label(const std::string& s, Vec2 size, TextAnchor align) {
        GameObject* g = widget("Label", canvas("Canvas"), {0, 0}, size);
        Text* t = g->AddComponent<Text>();
        t->text = s;
        t->fontSize = 40;
        t->alignment = align;
        return t;
    }
};

TEST_F(TextTest, LineBreakSplitsTheSpeedLabelInTwoLines) {
    Text* t = label("65\n KM/H", {300, 200}, TextAnchor::MiddleCenter);
    const TextLayoutResult r = t->layoutNow();
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].text, "65");
    EXPECT_EQ(r.lines[1].text, " KM/H") << "the space after the break is kept";
    EXPECT_GT(r.lines[0].baseline - r.lines[1].baseline, 40 * 0.9f) << "one line height apart";
    // Centred: each line's middle is the label's middle (x 960).
    for (const TextLine& l : r.lines) EXPECT_NEAR(l.x + l.width * 0.5f, 960, 0.01f) << l.text;
    // Block centred vertically on y 540.
    const float top = r.lines[0].baseline + 40 * 0.8f, bottom = r.lines[1].baseline - 40 * 0.2f;
    // The block's edges are only estimated, taking 0.8 of the font size above the baseline and 0.2
    // below it, hence the wide tolerance of 12.
    EXPECT_NEAR((top + bottom) * 0.5f, 540, 12);

    // Drawn: glyph quads on two rows, the second lower.
    Overlay overlay;
    ui().drawInto(overlay);
    ASSERT_FALSE(overlay.vertices().empty());
    float yMin = 1e9f, yMax = -1e9f;
    for (auto& v : overlay.vertices()) { yMin = std::min(yMin, v.position.y); yMax = std::max(yMax, v.position.y); }
    // The baselines are more than 36 apart, so two rows together reach well past the height of a
    // single one.
    EXPECT_GT(yMax - yMin, 55) << "one row of 40-pixel glyphs spans at most 40";
}

TEST_F(TextTest, AlignmentAndCanvasScalePlaceTheLines) {
    // The flags name the edges the text must touch. MiddleLeft checks only its left edge, as its
    // vertical place is not at either end.
    struct { TextAnchor a; bool left, right, top, bottom; } cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::LowerRight, false, true, false, true},
        {TextAnchor::MiddleLeft, true, false, false, false},
    };
    for (auto& c : cases) {
        Text* t = label("Fuel", {400, 200}, c.a);  // x 760..1160, y 440..640
        const TextLayoutResult r = t->layoutNow();
        ASSERT_EQ(r.lines.size(), 1u);
        const TextLine& l = r.lines[0];
        if (c.left) { EXPECT_NEAR(l.x, 760, 0.01f); }
        if (c.right) { EXPECT_NEAR(l.x + l.width, 1160, 0.01f); }
        // The first baseline lies less than one font size below the top edge at y 640.
        if (c.top) { EXPECT_GT(l.baseline, 640 - 40); }
        if (c.bottom) { EXPECT_LT(l.baseline, 440 + 15); }
        // Takes the label with it, so each case starts without the one before.
        engine.Destroy(engine.findByPath("/Canvas"));
    }
    // Half the screen: the label is drawn at half the pixel size.
    ui().setScreenSize({960, 540});
    Text* t = label("Fuel", {400, 200}, TextAnchor::UpperLeft);
    const float halfWidth = t->layoutNow().lines[0].width;
    ui().setScreenSize({1920, 1080});
    // The same Text is laid out again after the screen has doubled, so layoutNow must use the
    // current scale and not keep an earlier result.
    EXPECT_NEAR(t->layoutNow().lines[0].width, halfWidth * 2, 1.5f);
}

TEST_F(TextTest, AWidgetsOwnScaleShrinksItsTextWithItsRectangle) {
    // A card shown at 0.75 of its size: its name must fit its box as it does
    // at full size, not wrap because the letters kept their full size.
    Text* t = label("BLUE HIGHLINER", {480, 70}, TextAnchor::MiddleCenter);
    const TextLayoutResult full = t->layoutNow();
    ASSERT_EQ(full.lines.size(), 1u);
    GameObject* card = widget("Card", canvas("Scaled"), {0, 0}, {500, 500});
    // The scale is on the parent card, not on the name itself, so the text has to take it from
    // further up. The name's box becomes 480 * 0.75 = 360 wide.
    card->transform().setLocalScale(Vec3(0.75f, 0.75f, 1));
    GameObject* g = widget("Name", card, {0, 0}, {480, 70});
    Text* small = g->AddComponent<Text>();
    small->text = t->text;
    small->fontSize = t->fontSize;
    const TextLayoutResult scaled = small->layoutNow();
    // If only the box shrank, the full-size letters could need more than its 360 pixels and wrap.
    ASSERT_EQ(scaled.lines.size(), 1u) << "the name still fits on one line";
    EXPECT_NEAR(scaled.lines[0].width, full.lines[0].width * 0.75f, 1.5f);

    // Drawn: the layout pass hands the text the same scale.
    t->text.clear();  // only the scaled card on screen
    Overlay overlay;
    ui().drawInto(overlay);
    ASSERT_FALSE(overlay.vertices().empty());
    float xMin = 1e9f, xMax = -1e9f;
    for (auto& v : overlay.vertices()) { xMin = std::min(xMin, v.position.x); xMax = std::max(xMax, v.position.x); }
    // Glyph shapes need not begin and end exactly where the measured line does, so a few pixels of
    // difference are allowed.
    EXPECT_NEAR(xMax - xMin, scaled.lines[0].width, 4.0f) << "drawn as wide as laid out";
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* t = label("TANK FULL, DRIVE ON", {300, 60}, TextAnchor::MiddleCenter);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 80;
    // Without wrapping the text stays on one line, so the width of 300 limits the size and a
    // second line cannot hide a size that is too large.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayoutResult r = t->layoutNow();
    // Read after layoutNow, so that it belongs to the layout being checked. Lying strictly between
    // 10 and 80 shows that the size came from fitting and not from either limit.
    const int used = t->fontSizeUsed();
    EXPECT_GT(used, 10);
    EXPECT_LT(used, 80);
    EXPECT_LE(r.size.x, 300.01f);
    // Same style and box at scale 1, with only the size raised by one. If this still fitted, the
    // search would have stopped too early.
    TextStyle bigger = t->styleFor({0, 0, 300, 60}, 1);
    bigger.size = float(used + 1);
    EXPECT_GT(measureText(t->text, bigger).x, 300) << "one size up would not fit";
}

}  // namespace
