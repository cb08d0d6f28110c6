/*
 * Checks what an Image hands to the renderer: the quad built from its laid-out element, and
 * whether the Image reaches the overlay at all. Layout must run before the elements are read,
 * because quadFor takes its placement from one of them.
 */
#include "UiFixture.h"
#include "platform/render/Overlay.h"

using namespace platform;

namespace {

class ImageTest : public uitest::UiTest {};

TEST_F(ImageTest, QuadCarriesPlacementFillAndColour) {
    GameObject* g = image("Ring", canvas("Canvas"), {100, 0}, {200, 100});
    Image* img = g->GetComponent<Image>();
    img->color = {0, 1, 0, 1};
    img->alpha = 0.5f;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = FillOrigin::Top;
    // Out of range on purpose: 1.7 must read back as 1 before the real amount, 0.25, is set.
    img->setFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->setFillAmount(0.25f);
    g->transform().setLocalEulerAngles({0, 0, 30});
    ui().layout();
    ASSERT_EQ(ui().elements().size(), 1u);
    const OverlayQuad q = img->quadFor(ui().elements()[0]);
    // The offset of 100 and half the width of 200 cancel out, so the left edge is at 960. The rect
    // stays unrotated; the 30 degrees travel in their own field.
    EXPECT_NEAR(q.rect.x, 960 + 100 - 100, 1e-3f);
    EXPECT_NEAR(q.rect.y, 540 - 50, 1e-3f);
    EXPECT_NEAR(q.rect.w, 200, 1e-3f);
    EXPECT_NEAR(q.rotationDegrees, 30, 1e-3f);
    EXPECT_EQ(q.fill, FillMethod::Radial360);
    EXPECT_EQ(q.fillAmount, 0.25f);
    // The Image's alpha multiplies the alpha of its colour: 1 * 0.5.
    EXPECT_EQ(q.color, (Color{0, 1, 0, 0.5f}));

    Overlay overlay;
    ui().drawInto(overlay);
    EXPECT_FALSE(overlay.empty());
    img->setEnabled(false);
    overlay.clear();
    ui().drawInto(overlay);
    EXPECT_TRUE(overlay.empty()) << "a disabled image is hidden";
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideTheWidget) {
    GameObject* g = image("Icon", canvas("Canvas"), {0, 0}, {400, 100});
    Image* img = g->GetComponent<Image>();
    img->sprite = std::make_shared<Texture>(64, 32);  // 2:1 in a 4:1 box
    img->preserveAspect = true;
    ui().layout();
    const OverlayQuad q = img->quadFor(ui().elements()[0]);
    // Height is the limit: 100 high at 2:1 gives 200 wide, so 100 units stay free on either side
    // of the picture.
    EXPECT_NEAR(q.rect.w, 200, 1e-3f);
    EXPECT_NEAR(q.rect.h, 100, 1e-3f);
    EXPECT_NEAR(q.rect.x, 960 - 100, 1e-3f) << "centred on the pivot";
}

}  // namespace
