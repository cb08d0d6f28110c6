// The dashboard's indicator lamps follow the truck's indicators (hazard
// lights both, switching sides keeps the ticking going), and a key clicks
// its on-screen button only while that button could be tapped, one button
// per press.
#include "TruckSystemsScene.h"

#include "platform/app/KeyShortcut.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/vehicle/IndicatorLampSwitch.h"
#include "truck/BlinkIndicators.h"

namespace trucksystems {
namespace {

// Steps whole engine frames with a chosen indicator state or key press, then reads the outcome
// from lamp objects, an audio source and click counters. Input is process-wide, so the fixture
// resets it between tests. The key test goes through inputFrames and tap, which make a key's edge
// last one frame, while the lamp test needs plain frames. The last test runs no frames and checks
// the errors the scene loader returns.
class IndicatorLampsAndShortcutsTest : public TruckSystemsScene {
protected:
    // The key test ends with "h" still held; without the reset that press would carry over into
    // the next test.
    void TearDown() override { Input::state().reset(); }
    // A frame as the window loop runs it: the input system clears the
    // keys' edges at the end of each frame.
    void inputFrames(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            // Cleared after the frame, because clearing first would wipe the press before a
            // component could see it.
            Input::state().beginFrame();
        }
    }
    // Takes two frames, one with the key down and one with it up, so a second tap of the same key
    // is a new press.
    void tap(const char* key) {
        Input::state().pressKey(key);
        inputFrames(1);
        Input::state().releaseKey(key);
        inputFrames(1);
    }
};

TEST_F(IndicatorLampsAndShortcutsTest, TheLampsShowTheIndicatorsAndTheTickNeverStopsWhenSwitchingSides) {
    open();
    GameObject& left = at("/Canvas/Indicator");
    GameObject* right = engine.createObject("RightLamp", &at("/Canvas"));
    right->SetActive(false);
    right->AddComponent<Image>();
    right->AddComponent<BlinkIndicators>();
    auto* lamps = engine.createObject("Lamps")->AddComponent<IndicatorLampSwitch>();
    lamps->leftLamp = &left;
    lamps->rightLamp = right;
    VehicleController& vc = *VehicleController::activePlayerVehicle();
    const AudioSource& tick = comp<AudioSource>("/Sounds/Indicator");

    using On = VehicleController::IndicatorsOn;
    // The first four states follow each other with no Off between them, so the tick must still be
    // playing after each change; the final Off alone expects silence.
    const struct {
        On state;
        bool left, right;
    } steps[] = {{On::Left, true, false}, {On::Right, false, true}, {On::All, true, true},
                 {On::Left, true, false}, {On::Off, false, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(int(s.state));
        vc.indicatorsOn = s.state;
        frames(1);
        EXPECT_EQ(left.activeSelf(), s.left);
        EXPECT_EQ(right->activeSelf(), s.right);
        EXPECT_EQ(tick.isPlaying(), s.left || s.right);
    }
}

TEST_F(IndicatorLampsAndShortcutsTest, AKeyClicksOneButtonPerPressAndOnlyOneThatCouldBeTapped) {
    open();
    GameObject& canvas = *engine.createObject("KeyCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    struct Clickable {
        GameObject* object;
        int clicks = 0;
    };
    auto makeButton = [&](const char* name, Vec2 pos, Clickable& c) {
        c.object = engine.createObject(name, &canvas);
        auto* rt = c.object->AddComponent<RectTransform>();
        rt->setSizeDelta(Vec2(200, 100));
        rt->setAnchoredPosition(pos);
        c.object->AddComponent<Image>();
        // The listener holds a reference to c, so the Clickable must stay in place while its
        // button can be clicked.
        c.object->AddComponent<Button>()->onClick.AddListener([&c] { ++c.clicks; });
        c.object->AddComponent<KeyShortcut>()->button = "Horn";
    };
    Clickable left, right;
    // The centres are 1200 apart and each button is 200 wide, so neither overlaps the other.
    makeButton("Left", Vec2(-600, 0), left);
    makeButton("Right", Vec2(600, 0), right);
    frames(1);

    tap("h");
    EXPECT_EQ(left.clicks + right.clicks, 1) << "one press, one button, though both are in view";

    // A page over the left button, and the right one switched off.
    GameObject* page = engine.createObject("Page", &canvas);
    auto* rt = page->AddComponent<RectTransform>();
    // Spans x -800 to -400, which takes in the whole left button at -700 to -500.
    rt->setSizeDelta(Vec2(400, 300));
    rt->setAnchoredPosition(Vec2(-600, 0));
    page->AddComponent<Image>();
    right.object->GetComponent<Button>()->setInteractable(false);
    const int before = left.clicks + right.clicks;
    tap("h");
    EXPECT_EQ(left.clicks + right.clicks, before) << "covered or disabled, no button takes the key";

    // The right button stays disabled, so the one extra click must come from the left.
    page->SetActive(false);
    Input::state().pressKey("h");
    inputFrames(10);
    EXPECT_EQ(left.clicks + right.clicks, before + 1) << "uncovered again; holding the key is one press";
}

TEST_F(IndicatorLampsAndShortcutsTest, AShortcutNamingAnUnknownInputIsALoadError) {
    const std::string scene = R"({"objects": [{"name": "B", "components": [
        {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}, {"type": "KeyShortcut", "button": "Jump"}]}]})";
    const LoadedTrees trees = SceneLoader::loadText(scene, "shortcut.json");
    // Asserted, since the lines below read errors[0].
    ASSERT_EQ(trees.errors.size(), 1u);
    EXPECT_TRUE(trees.roots.empty());
    EXPECT_NE(trees.errors[0].find("\"Jump\" is no input button"), std::string::npos) << trees.errors[0];
}

}  // namespace
}  // namespace trucksystems
