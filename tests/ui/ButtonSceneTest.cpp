/*
 * Loads a small canvas from JSON text and checks that a button runs its bound methods whether it
 * is pressed by path or by pointer. The setup makes the loaded objects live, looks up the handler
 * component and the button, and steps one frame before each test. The tests then read the outcome
 * from the handler's counters, from the error text of a refused call or from the image's tint.
 * Bindings refer to objects and methods by text, so the paths and names in the scene must match
 * the objects and the registered methods.
 */
#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIAutomation.h"

namespace uitest {

// A page controller with button handlers, as the game's pages have.
class PageHandlers : public platform::Component {
    TRUCK_COMPONENT(PageHandlers)
public:
    int pauses = 0;
    int level = 0;
    void PausebtnClicked() { ++pauses; }
    void SetLevel(int n) { level = n; }
};

TRUCK_REGISTER(PageHandlers) {
    r.method("PausebtnClicked", &PageHandlers::PausebtnClicked);
    r.method("SetLevel", &PageHandlers::SetLevel);
}

}  // namespace uitest

using namespace platform;
using uitest::PageHandlers;

namespace {

// The button hangs from the top right corner: with its pivot there, a size of 120 and an offset of
// -20, it covers x 1800 to 1900 and y 940 to 1060 on a 1920 by 1080 screen. The label stretches
// over all of it. The second binding names no component and passes 3 as its argument.
const char* kScene = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "PageHandlers"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "PauseBtn", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "sizeDelta": [120, 120], "anchoredPosition": [-20, -20]},
      {"type": "Image"},
      {"type": "Button", "onClick": [
        {"target": "/GameManager", "component": "PageHandlers", "method": "PausebtnClicked"},
        {"target": "/GameManager", "method": "SetLevel", "arg": 3}]}],
     "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "II"}]}]}]}]})";

class ButtonScene : public uitest::UiTest {
protected:
    void SetUp() override {
        LoadedTrees t = SceneLoader::loadText(kScene, "pause.json");
        // A fatal failure in the setup skips the test body, so no test runs on the null pointers
        // below.
        ASSERT_TRUE(t.ok()) << t.errors.front();
        // The roots are moved into the engine, and only then can the path lookups below find them.
        engine.adoptLive(std::move(t.roots));
        handlers = engine.findByPath("/GameManager")->GetComponent<PageHandlers>();
        button = engine.findByPath("/Canvas/PauseBtn")->GetComponent<Button>();
        frame();
    }
    PageHandlers* handlers = nullptr;
    Button* button = nullptr;
    // The point (1840, 1000), inside both the button and its label.
    const Vec2 kOnButton{1920 - 80, 1080 - 80};
};

TEST_F(ButtonScene, PressByPathAndByPointerRunTheBoundMethods) {
    std::string error;
    // One press runs both bindings in the scene: the first counts a pause and the second sets the
    // level to 3.
    ASSERT_TRUE(UIAutomation::pressButton(engine, "/Canvas/PauseBtn", error)) << error;
    EXPECT_EQ(handlers->pauses, 1);
    EXPECT_EQ(handlers->level, 3);

    click(kOnButton);  // lands on the label, which passes it up to the button
    EXPECT_EQ(handlers->pauses, 2);

    pointerDown(kOnButton);
    EXPECT_TRUE(button->isPressed());
    // The pointer leaves the button before it is released, which must end the pressed state
    // without counting as a click.
    pointerMove({500, 500});
    pointerUp({500, 500});
    EXPECT_EQ(handlers->pauses, 2) << "released off the button: no click";
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonScene, ButtonsThatCannotBePressedSaySo) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* path;
        const char* error;
        // False for the rows where only the path is wrong: the button itself still works there, so
        // a pointer click would rightly count.
        bool pointerNeitherClicks;
    } cases[] = {
        {"not interactable", [&] { button->setInteractable(false); }, "/Canvas/PauseBtn", "not interactable", true},
        {"disabled", [&] { button->setEnabled(false); }, "/Canvas/PauseBtn", "is disabled", true},
        {"inactive", [&] { button->gameObject().SetActive(false); }, "/Canvas/PauseBtn", "not active", true},
        {"no such object", [] {}, "/Canvas/PlayBtn", "no object /Canvas/PlayBtn", false},
        {"not a button", [] {}, "/Canvas/PauseBtn/Label", "has no Button", false},
    };
    for (auto& c : cases) {
        c.change();
        std::string error;
        EXPECT_FALSE(UIAutomation::pressButton(engine, c.path, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        // The counter is never reset between rows, so one stray press in an earlier row would fail
        // the later ones too.
        EXPECT_EQ(handlers->pauses, 0) << c.what;
        if (c.pointerNeitherClicks) {
            click(kOnButton);
            EXPECT_EQ(handlers->pauses, 0) << c.what;
        }
        // All three states are restored whichever one the row changed, so that the next row fails
        // for its own reason alone.
        button->setInteractable(true);
        button->setEnabled(true);
        button->gameObject().SetActive(true);
    }
}

TEST_F(ButtonScene, LabelsAndSlidersAreReadByPath) {
    std::string text, error;
    ASSERT_TRUE(UIAutomation::labelText(engine, "/Canvas/PauseBtn/Label", text, error)) << error;
    EXPECT_EQ(text, "II");
    // A starting value no successful read is expected to give, so the last check can tell that the
    // failed call left it alone.
    float value = -1;
    EXPECT_FALSE(UIAutomation::sliderValue(engine, "/Canvas/PauseBtn", value, error));
    EXPECT_NE(error.find("has no Slider"), std::string::npos) << error;
    EXPECT_FALSE(UIAutomation::labelText(engine, "/Canvas/Timer", text, error));
    EXPECT_NE(error.find("no object /Canvas/Timer"), std::string::npos) << error;
    EXPECT_EQ(value, -1.0f) << "nothing written on failure";
}

TEST_F(ButtonScene, DisabledTintAndPressedTintShowOnTheImage) {
    // The button tints the image on its own object, so the two components are compared directly.
    Image* img = button->gameObject().GetComponent<Image>();
    EXPECT_EQ(img->tint(), button->normalColor);
    pointerDown(kOnButton);
    EXPECT_EQ(img->tint(), button->pressedColor);
    pointerUp(kOnButton);
    EXPECT_EQ(img->tint(), button->normalColor);
    // Done after the release, when the tint is back to normal, so the disabled colour cannot be
    // confused with a leftover of the press.
    button->setInteractable(false);
    EXPECT_EQ(img->tint(), button->disabledColor);
}

TEST_F(ButtonScene, HandlerThatFailsIsReportedAndTheNextCallStillRuns) {
    LogCapture log;
    // Both bindings in the scene aim at this object, so neither has a target left when the button
    // is pressed.
    engine.Destroy(engine.findByPath("/GameManager"));
    frame();
    // Setting the pointer to null is the sign that this listener ran. The component it pointed to
    // is gone by now, so it must not be followed from here on.
    button->onClick.AddListener([&] { handlers = nullptr; });
    std::string error;
    // The press itself counts as done: the missing target is reported in the log and not through
    // the return value.
    EXPECT_TRUE(UIAutomation::pressButton(engine, "/Canvas/PauseBtn", error));
    EXPECT_TRUE(log.contains("target of PageHandlers.PausebtnClicked is missing"));
    EXPECT_EQ(handlers, nullptr) << "the runtime listener after the missing target still ran";
}

}  // namespace
