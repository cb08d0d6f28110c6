/*
 * Checks a vertical scrollbar by itself, first from value to handle position and then from pointer
 * to value. The handle is 120 of the 600 units long, so its bottom edge travels 480, from y 240 to
 * 720; the expected positions rest on that.
 */
#include "UiFixture.h"
#include "platform/ui/Scrollbar.h"

using namespace platform;

namespace {

// A vertical bar 40 x 600 at the screen centre (y 240..840), handle 20% long.
class ScrollbarTest : public uitest::UiTest {
protected:
    void SetUp() override {
        GameObject* bar = widget("Scrollbar", canvas("Canvas"), {0, 0}, {40, 600});
        bar->AddComponent<Image>();
        GameObject* area = engine.createObject("Sliding Area", bar);
        auto* art = area->AddComponent<RectTransform>();
        art->setAnchors({0, 0}, {1, 1});
        art->setSizeDelta({0, 0});
        GameObject* handle = engine.createObject("Handle", area);
        handleRt = handle->AddComponent<RectTransform>();
        // No size of its own, so nothing is added to the length the bar gives the handle.
        handleRt->setSizeDelta({0, 0});
        handle->AddComponent<Image>();
        sb = bar->AddComponent<Scrollbar>();
        sb->direction = Scrollbar::Direction::BottomToTop;
        sb->handleRect = handleRt;
        sb->setSize(0.2f);
    }
    float handleBottom() { return handleRt->worldCorners()[0].y; }
    RectTransform* handleRt = nullptr;
    Scrollbar* sb = nullptr;
};

TEST_F(ScrollbarTest, ValuePlacesTheHandleAndSnapsToSteps) {
    // The bottom edge is 240 + 480 * value. Values are clamped to 0..1 first. Five steps mean
    // stops at 0, 0.25, 0.5, 0.75 and 1: 0.4 * 4 = 1.6 rounds to 2, which is 0.5.
    struct { int steps; float set, value, bottom; } cases[] = {
        {0, 0, 0, 240},        {0, 1, 1, 240 + 480},   {0, 0.2f, 0.2f, 240 + 96},  // levels unlocked / 25
        {0, 1.7f, 1, 720},     {0, -3, 0, 240},
        {5, 0.3f, 0.25f, 240 + 120},  {5, 0.4f, 0.5f, 480},
    };
    for (auto& c : cases) {
        // Set before the value, since this test looks at how setValue snaps to the steps in force.
        sb->setNumberOfSteps(c.steps);
        sb->setValue(c.set);
        EXPECT_FLOAT_EQ(sb->value(), c.value) << c.set << " with " << c.steps << " steps";
        EXPECT_NEAR(handleBottom(), c.bottom, 1e-3f) << c.set;
    }
}

TEST_F(ScrollbarTest, DraggingTheHandleKeepsTheGripAndClickingTheTrackJumps) {
    sb->setValue(0);
    int changes = 0;
    sb->onValueChanged.AddListener([&] { ++changes; });
    // Take the handle 10 px above its centre (y 300 + 10) and drag it up 240 px.
    pointerDown({960, 310});
    EXPECT_EQ(sb->value(), 0.0f) << "taking the handle does not move it";
    pointerMove({960, 400});
    // From 310 to 550 is 240 of the 480 travel, so 0.5. The handle's centre stays 10 below the
    // pointer throughout.
    pointerMove({960, 550});
    EXPECT_NEAR(sb->value(), 0.5f, 1e-4f);
    pointerMove({962, 2000});
    EXPECT_EQ(sb->value(), 1.0f);
    pointerUp({962, 2000});
    EXPECT_GT(changes, 0);

    // A press on the track puts the handle's centre there.
    pointerDown({960, 240 + 60 + 240});
    pointerUp({960, 240 + 60 + 240});
    EXPECT_NEAR(sb->value(), 0.5f, 1e-4f);
}

}  // namespace
