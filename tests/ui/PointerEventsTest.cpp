/*
 * Follows a press from the pointer state through the hit widget to its handlers and the button's
 * click. A recording component on the same object as the Button shows which events arrive and in
 * what order, and a small engine system plays the part of the input device. The tests cover
 * releases elsewhere, a whole tap in one frame, handlers that are disabled or throw, and widgets
 * that block the ones below.
 */
#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIAutomation.h"

namespace uitest {

// Records the pointer events it receives, like a click effect on a button.
class PressProbe : public platform::Component, public platform::PointerDownHandler, public platform::PointerUpHandler {
    TRUCK_COMPONENT(PressProbe)
public:
    std::vector<std::string> seen;
    bool failOnDown = false;
    void OnPointerDown(const platform::PointerEventData& e) override {
        // Recorded before the throw below, so a failing handler still leaves its "down" entry.
        seen.push_back("down@" + e.press->name());
        if (failOnDown) throw platform::MissingReference("tween target");
    }
    void OnPointerUp(const platform::PointerEventData&) override { seen.push_back("up"); }
};

TRUCK_REGISTER(PressProbe) {}

// Stands in for the input system: it reads the pointer at step 1, late
// (order 1000), and clears the edges at the end of the frame.
class FakeInput : public platform::EngineSystem {
public:
    // A test writes next; the UI reads current through the pointer source. A press therefore
    // becomes visible only once onInput has run in that frame.
    platform::PointerState next, current;
    int order() const override { return 1000; }
    // The edges in next are cleared once copied, so one press is delivered in one frame only,
    // while the rest of the state stays until the test replaces it.
    void onInput() override { current = next; next.down = next.up = false; }
    void onRender() override { current.down = current.up = false; }
};

}  // namespace uitest

using namespace platform;
using uitest::PressProbe;

namespace {

class PointerEvents : public uitest::UiTest {
protected:
    void SetUp() override {
        GameObject* cv = canvas("Canvas");
        btn = image("Btn", cv, {0, 0}, {300, 100});
        button = btn->AddComponent<Button>();
        probe = btn->AddComponent<PressProbe>();
        // A child lying over the middle of the button. It has no handlers, so a press that hits it
        // has to find its way up to Btn.
        label = image("Label", btn, {0, 0}, {200, 60});
        button->onClick.AddListener([&] { ++clicks; });
    }
    GameObject *btn = nullptr, *label = nullptr;
    Button* button = nullptr;
    PressProbe* probe = nullptr;
    int clicks = 0;
};

TEST_F(PointerEvents, DownAndUpReachEveryComponentOfThePressedWidget) {
    // The label covers x 860..1060 and the button 810..1110, so x 1080 hits the button itself
    // beside its label.
    const Vec2 onLabel{960, 540}, offLabel{960 + 120, 540};
    for (Vec2 at : {onLabel, offLabel}) {
        probe->seen.clear();
        pointerDown(at);
        EXPECT_EQ(probe->seen, (std::vector<std::string>{"down@Btn"})) << "hit at x " << at.x;
        EXPECT_TRUE(button->isPressed());
        // Up goes to the pressed widget wherever the pointer is let go.
        pointerMove({10, 10});
        pointerUp({10, 10});
        EXPECT_EQ(probe->seen, (std::vector<std::string>{"down@Btn", "up"}));
    }
    // Both releases were at (10, 10), off the button: the widget gets its "up", but no click
    // follows.
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEvents, TapInOneFrameAndPressByPathSendDownUpAndClick) {
    // Both edges are set while the pointer is not held, as when a quick tap begins and ends
    // between two frames.
    ui().feedPointer(pointerAt({960, 540}, false, true, true));
    frame();
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down@Btn", "up"}));
    EXPECT_EQ(clicks, 1);

    std::string error;
    ASSERT_TRUE(UIAutomation::pressButton(engine, "/Canvas/Btn", error)) << error;
    // The log was not cleared, so the press by path added its own "down" and "up" to the first two
    // entries.
    EXPECT_EQ(probe->seen.size(), 4u);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, PressReadByTheInputStepReachesWidgetsInTheSameFrame) {
    auto& input = engine.system<uitest::FakeInput>();
    // The lambda looks at current each time it is called, so it sees what onInput stored in the
    // running frame.
    ui().setPointerSource([&input] { return input.current; });
    input.next = pointerAt({960, 540}, true, true, false);
    frame();
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down@Btn"}));
    input.next = pointerAt({960, 540}, false, false, true);
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, DisabledOrFailingHandlersDoNotStopTheOthers) {
    probe->setEnabled(false);
    click({960, 540});
    EXPECT_TRUE(probe->seen.empty());
    EXPECT_EQ(clicks, 1);

    probe->setEnabled(true);
    probe->failOnDown = true;
    LogCapture log;
    click({960, 540});
    EXPECT_EQ(clicks, 2) << "the button still clicks after the probe's fault";
    // The exception ends in the log instead of leaving the frame, and the probe that threw still
    // gets its "up" afterwards.
    EXPECT_TRUE(log.contains("tween target"));
    EXPECT_EQ(probe->seen.back(), "up");
}

TEST_F(PointerEvents, ARaycastTargetWithoutHandlersBlocksWhatIsBelow) {
    // A full-screen tint over the button swallows presses.
    GameObject* tint = image("Tint", engine.findByPath("/Canvas"), {0, 0}, {1920, 1080});
    // Added after Btn under the same canvas, so it lies on top. It is a sibling, not a parent, of
    // Btn, so a press on it has no path to the button.
    click({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(probe->seen.empty());
    tint->GetComponent<Image>()->raycastTarget = false;
    click({960, 540});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
