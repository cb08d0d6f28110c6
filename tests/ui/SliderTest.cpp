/*
 * Checks that a slider keeps its value in range, sizes its fill to match, notifies on changes and
 * follows the pointer. Many values are compared exactly, since game code may wait for the value to
 * equal the maximum. The fill is a child whose anchors the slider moves, so the tests read its
 * share of the bar from anchorMax.
 */
#include <cmath>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"

using namespace platform;

namespace {

class SliderTest : public uitest::UiTest {
protected:
    void SetUp() override {
        GameObject* cv = canvas("Canvas");
        bar = image("Bar", cv, {0, 0}, {620, 40});  // the background takes the pointer
        GameObject* area = engine.createObject("Fill Area", bar);
        auto* art = area->AddComponent<RectTransform>();
        art->setAnchors({0, 0}, {1, 1});
        art->setSizeDelta({0, 0});
        GameObject* fill = engine.createObject("Fill", area);
        fillRt = fill->AddComponent<RectTransform>();
        // With no size of its own, the fill's width comes from its anchors alone.
        fillRt->setSizeDelta({0, 0});
        fill->AddComponent<Image>();
        slider = bar->AddComponent<Slider>();
        slider->fillRect = fillRt;
    }
    GameObject* bar = nullptr;
    RectTransform* fillRt = nullptr;
    Slider* slider = nullptr;
};

TEST_F(SliderTest, BarSteppedByATenthLandsExactlyOnItsMaximum) {
    slider->setMaxValue(62);
    slider->setValue(0);
    int steps = 0, changes = 0;
    slider->onValueChanged.AddListener([&] { ++changes; });
    // The exact comparison can end the loop only because setValue clamps an overshoot to 62
    // itself. The limit of 1000 stops the test from hanging if that breaks.
    while (slider->value() != 62.0f && steps < 1000) {
        slider->setValue(slider->value() + 0.1f);
        ++steps;
    }
    EXPECT_EQ(slider->value(), 62.0f) << "read back equals the maximum exactly";
    // Rounding adds up along the way: after 620 steps the sum is still short of 62, and one more
    // step passes it and is clamped.
    EXPECT_EQ(steps, 621) << "from empty, as single-precision sums of 0.1 go";
    EXPECT_EQ(changes, 621);
    slider->setValue(slider->value() + 0.1f);
    EXPECT_EQ(slider->value(), 62.0f);
    EXPECT_EQ(changes, 621) << "a value that does not change does not notify";
    EXPECT_FLOAT_EQ(fillRt->anchorMax().x, 1);

    // From 61.95 one step is enough.
    slider->setValue(61.95f);
    // 61.95 + 0.1 would be 62.05, so this also lands on the maximum by clamping.
    slider->setValue(slider->value() + 0.1f);
    EXPECT_EQ(slider->value(), 62.0f);
}

TEST_F(SliderTest, ValuesAreClampedAndRoundedToTheRange) {
    // Rounding and clamping both apply for whole numbers: 12.6 would round to 13 but ends at 10.
    // 2.5 goes to 2 and 3.5 to 4, the even neighbours.
    struct { float min, max; bool whole; float in, out; } cases[] = {
        {0, 1, false, 1.5f, 1},      {0, 1, false, -0.25f, 0},   {0, 1, false, 0.3f, 0.3f},
        {-5, 5, false, -7, -5},      {0, 10, true, 3.4f, 3},      {0, 10, true, 2.5f, 2},  // halves to even
        {0, 10, true, 3.5f, 4},      {0, 10, true, 12.6f, 10},    {10, 100, false, 0, 10},
    };
    for (auto& c : cases) {
        slider->setWholeNumbers(false);
        // The slider is reused, so the range is first opened wide. Otherwise a new minimum could
        // meet the maximum left by the case before, and the two might cross while being set.
        slider->setMinValue(-1000);
        slider->setMaxValue(1000);
        slider->setMinValue(c.min);
        slider->setMaxValue(c.max);
        slider->setWholeNumbers(c.whole);
        slider->setValue(c.in);
        EXPECT_EQ(slider->value(), c.out) << c.in << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST_F(SliderTest, FillFollowsTheValueAndARangeChangeClampsIt) {
    slider->setMaxValue(62);
    slider->setValue(31);
    EXPECT_FLOAT_EQ(fillRt->anchorMax().x, 0.5f);
    // Half of the 620-wide bar.
    EXPECT_NEAR(fillRt->worldCorners()[2].x - fillRt->worldCorners()[0].x, 310, 1e-3f);
    // The damage meter's maximum is set from the starting health.
    float seen = -1;
    // Reads the value from inside the notification, so it must already be clamped when listeners
    // run. The -1 would remain if none came.
    slider->onValueChanged.AddListener([&] { seen = slider->value(); });
    slider->setMaxValue(10);
    EXPECT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(seen, 10.0f);
    EXPECT_FLOAT_EQ(fillRt->anchorMax().x, 1);

    LogCapture log;
    // NaN is neither below the minimum nor above the maximum, so range comparisons alone do not
    // catch it. The old value stays and a message is logged.
    slider->setValue(NAN);
    EXPECT_EQ(slider->value(), 10.0f);
    EXPECT_TRUE(log.contains("value is not a number"));
}

TEST_F(SliderTest, PointerDownAndDragSetTheValue) {
    slider->setMaxValue(62);
    // The bar spans x 650..1270 on the reference screen.
    pointerDown({650 + 620 * 0.25f, 540});
    EXPECT_NEAR(slider->value(), 62 * 0.25f, 1e-3f);
    // x 1115 is three quarters along the bar: 46.5. The small change in y has no effect on a
    // horizontal slider.
    pointerMove({650 + 620 * 0.75f, 545});
    EXPECT_NEAR(slider->value(), 62 * 0.75f, 1e-3f);
    pointerMove({2000, 545});
    EXPECT_EQ(slider->value(), 62.0f) << "dragged past the end";
    pointerUp({2000, 545});

    slider->setInteractable(false);
    // The left end would set the value to 0 if the press were taken, so an unchanged 62 shows that
    // it was ignored.
    pointerDown({650, 540});
    pointerUp({650, 540});
    EXPECT_EQ(slider->value(), 62.0f) << "a slider that is not interactable ignores the pointer";
}

}  // namespace
