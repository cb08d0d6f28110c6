/*
 * Checks a scrolling list end to end: the bar moves the content, dragging the content moves the
 * bar, and the mask limits what is hit and drawn. The content is 1200 high behind a 300-high view,
 * so it can travel 900, and most expected numbers come from that. Bar and content are brought into
 * step by frames, so a test runs one after changing either side.
 */
#include "UiFixture.h"
#include "platform/render/Overlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

using namespace platform;

namespace {

// A level list: a 400 x 300 viewport (x 760..1160, y 390..690) showing a
// 1200-high column of level buttons, with a vertical scrollbar beside it.
class ScrollRectTest : public uitest::UiTest {
protected:
    void SetUp() override {
        GameObject* cv = canvas("Canvas");
        GameObject* view = image("View", cv, {0, 0}, {400, 300});
        view->AddComponent<RectMask2D>();
        GameObject* content = engine.createObject("Content", view);
        contentRt = content->AddComponent<RectTransform>();
        // Stretched along the top edge of the view with the pivot at its top: the width follows
        // the view and the 1200 height hangs down from there.
        contentRt->setAnchors({0, 1}, {1, 1});
        contentRt->setPivot({0.5f, 1});
        contentRt->setSizeDelta({0, 1200});
        for (int i = 0; i < 12; ++i) {
            GameObject* b = image("Level" + std::to_string(i + 1), content, {0, -50 - 100.0f * i}, {300, 80});
            b->GetComponent<RectTransform>()->setAnchors({0.5f, 1}, {0.5f, 1});
            // Given after the anchors, so that it counts from the top of the content: Level1's
            // centre is 50 below it, Level2's 150, and so on.
            b->GetComponent<RectTransform>()->setAnchoredPosition({0, -50 - 100.0f * i});
            // i is captured by value, so each button keeps its own number. pressed stays 0 until
            // one is clicked.
            b->AddComponent<Button>()->onClick.AddListener([this, i] { pressed = i + 1; });
        }
        GameObject* bar = image("Scrollbar", cv, {230, 0}, {20, 300});
        GameObject* area = engine.createObject("Area", bar);
        auto* art = area->AddComponent<RectTransform>();
        art->setAnchors({0, 0}, {1, 1});
        art->setSizeDelta({0, 0});
        GameObject* handle = engine.createObject("Handle", area);
        auto* hrt = handle->AddComponent<RectTransform>();
        hrt->setSizeDelta({0, 0});
        handle->AddComponent<Image>();
        bar_ = bar->AddComponent<Scrollbar>();
        bar_->handleRect = hrt;
        bar_->direction = Scrollbar::Direction::BottomToTop;
        bar_->setValue(1);  // at the top, where the content starts
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = contentRt;
        scroll->horizontal = false;
        scroll->verticalScrollbar = bar_;
    }
    float contentTop() { return contentRt->worldCorners()[1].y; }
    RectTransform* contentRt = nullptr;
    Scrollbar* bar_ = nullptr;
    ScrollRect* scroll = nullptr;
    int pressed = 0;
};

TEST_F(ScrollRectTest, ScrollbarValueMovesTheContent) {
    frame();
    EXPECT_NEAR(contentTop(), 690, 1e-3f);
    // The handle shows the visible share of the content: 300 / 1200.
    EXPECT_NEAR(bar_->size(), 0.25f, 1e-5f);
    EXPECT_EQ(bar_->value(), 1.0f);
    // The level map sets the bar from the levels reached: 5 / 25.
    bar_->setValue(5 / 25.0f);
    frame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.2f, 1e-5f);
    // Value 0 is the end of the list, where both bottom edges meet at y 390. At 0.2 the content's
    // bottom is 0.2 * 900 = 180 below that, at y 210.
    EXPECT_NEAR(contentRt->worldCorners()[0].y, 390 - 0.2f * 900, 1e-2f);
    scroll->setVerticalNormalizedPosition(0);
    frame();
    EXPECT_EQ(bar_->value(), 0.0f) << "the bar follows the content";
}

TEST_F(ScrollRectTest, DraggingByAButtonScrollsWithoutClickingAndTheMaskClips) {
    frame();
    const Vec2 onLevel2{960, 690 - 150};
    click(onLevel2);
    EXPECT_EQ(pressed, 2);
    pressed = 0;
    pointerDown(onLevel2);
    // The drag goes from y 540 to 590 and then to 840. The content must move by the full 300 from
    // the press point, so nothing is lost to the move that starts the drag.
    pointerMove({960, 690 - 100});
    pointerMove({960, 690 - 50 + 200});
    pointerUp({960, 690 - 50 + 200});
    EXPECT_EQ(pressed, 0) << "a drag is not a click";
    EXPECT_NEAR(contentTop(), 690 + 300, 1e-2f);
    // Scrolling 300 of the 900 takes a third off the value, from 1 down to 0.6667.
    EXPECT_NEAR(bar_->value(), 1 - 300.0f / 900.0f, 1e-4f);
    pointerDown({960, 400});
    // 2600 pixels up, far more than the 600 still left to scroll.
    pointerMove({960, 3000});
    pointerUp({960, 3000});
    EXPECT_NEAR(contentTop(), 690 + 900, 1e-2f) << "clamped at the end of the list";

    // Level 4 sits at y 690+900-350 = 1240 now, above the viewport: not hit, clipped.
    GameObject* level4 = engine.findByPath("/Canvas/View/Content/Level4");
    EXPECT_NEAR(centreOf(level4).y, 1240, 1e-2f);
    Graphic* hit = ui().raycast({960, 1240});
    // Something else may be found at this point, or nothing; it just must not be Level4.
    EXPECT_TRUE(hit == nullptr || hit->gameObject().name() != "Level4");
    ui().layout();
    for (const UIElement& e : ui().elements()) {
        if (e.graphic->gameObject().name() == "Level4") {
            ASSERT_TRUE(e.clip.has_value());
            // The clip's top is the top of the viewport, and the quad has to carry the clip on to
            // the renderer.
            EXPECT_NEAR(e.clip->top(), 690, 1e-3f);
            EXPECT_TRUE(e.graphic->gameObject().GetComponent<Image>()->quadFor(e).clip.has_value());
        }
    }
}

}  // namespace
