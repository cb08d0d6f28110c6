// The menus' motion: a pressed button bumps once on y and springs back, not
// while another tween runs on it or when its image ignores the pointer; a
// highlight pulses only after its delay, only from scale 1 and never once
// switched off; the store picks one button to animate; an icon spins at
// speed x 50 degrees a second.
#include "ui/UiFixture.h"

#include <set>

#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "ui/ButtonClickEffect.h"
#include "ui/ButtonHighLightScript.h"
#include "ui/RandomStoreBtnsTweener.h"
#include "ui/rotateImg.h"

namespace {

using namespace platform;
using namespace game;

// Every test starts from a Menu filling the 1920 x 1080 canvas with one 300 x 120 button at its
// centre, which carries the click effect. Tests hang their further widgets under root.
class ButtonEffectsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        root = widget("Menu", canvas("Canvas"), {0, 0}, {1920, 1080});
        button = image("Play", root, {0, 0}, {300, 120});
        effect = button->AddComponent<ButtonClickEffect>();
        frame();
    }
    // Adding 0.5 before the cast rounds to the nearest frame at 60 a second, so a product just
    // under a whole number loses no frame: 0.2 s gives 12 frames and 1.9 s gives 114.
    void seconds(float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) frame();
    }
    float scaleY() const { return button->transform().localScale().y; }

    // The middle of the menu, and so a point inside the button.
    const Vec2 kOnButton{960, 540};
    GameObject *root = nullptr, *button = nullptr;
    ButtonClickEffect* effect = nullptr;
};

TEST_F(ButtonEffectsTest, APressBumpsTheButtonOnceOnYAndItSpringsBack) {
    pointerDown(kOnButton);
    // The press only starts the tween; a frame has to pass before the scale can differ from 1.
    frame();
    EXPECT_NE(scaleY(), 1.0f) << "the bump has begun";
    EXPECT_EQ(button->transform().localScale().x, 1.0f) << "only y moves";
    pointerUp(kOnButton);
    // This press lands one frame into the first bump. With the 12 frames below, 13 have passed,
    // about 0.217 s: enough for one bump to end, while a chained second one would run on to 0.4 s.
    pointerDown(kOnButton);  // a second press within 0.2 s
    pointerUp(kOnButton);
    seconds(0.2f);
    EXPECT_FALSE(Tween::isTweening(button)) << "one bump of 0.2 s, not two chained";
    EXPECT_EQ(button->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(ButtonEffectsTest, NoBumpWhileAnotherTweenRunsOrWhenTheImageIgnoresThePointer) {
    Tween::punchScale(*button, Vec3(0.1f), 0.5f).setLoop(LoopMode::loop);  // a highlight pulse
    frame();
    const TweenSystem& tweens = Tween::system();
    // isTweening would be true here because of the pulse itself, so the count of running tweens is
    // what shows whether the press added one.
    const size_t running = tweens.runningCount();
    pointerDown(kOnButton);
    EXPECT_EQ(tweens.runningCount(), running) << "the pulse is the only tween";
    // The second half needs a button at rest with no tween; the scale is set by hand so it does
    // not depend on where the pulse was stopped.
    Tween::cancel(button);
    button->transform().setLocalScale(Vec3(1));

    // An image that takes no pointer hits receives no press at all, so a
    // press aimed at it through its own handler is the way to check it.
    button->GetComponent<Image>()->raycastTarget = false;
    effect->OnPointerDown(PointerEventData{});
    EXPECT_FALSE(Tween::isTweening(button));
}

TEST_F(ButtonEffectsTest, FillEffectTweensTheImageFillThroughChangeVal) {
    // The fill goes from 0 to 1 in 0.5 s, so it is half full at 0.25 s. The tolerance of 0.05
    // covers one frame, which is worth 1/30 of the fill. Had the 3 s delay counted, the fill would
    // not have begun by either check.
    effect->StartCoroutine(effect->FillEffect(0, 1, 0.5f, 3.0f, Ease::linear));
    seconds(0.25f);
    EXPECT_NEAR(button->GetComponent<Image>()->fillAmount(), 0.5f, 0.05f);
    seconds(0.3f);
    EXPECT_EQ(button->GetComponent<Image>()->fillAmount(), 1.0f) << "the delay is not used";
}

TEST_F(ButtonEffectsTest, TheHighlightPulsesAfterItsDelayFromScaleOneOnly) {
    struct Case {
        const char* what;
        Vec3 scaleAtDelay;
        bool switchedOff;
        bool pulses;
    };
    const Case cases[] = {
        {"at rest", Vec3(1), false, true},
        {"still scaled by an opening animation", Vec3(0.8f), false, false},
        {"switched off before the delay ran out", Vec3(1), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* icon = image(std::string("Icon") + c.what, root, {500, 500}, {100, 100});
        auto* pulse = icon->AddComponent<ButtonHighLightScript>();
        frame();
        // With the frame before it this makes 115 frames, about 1.92 s; the 12 further frames
        // reach about 2.12 s. The delay has to run out between the two checks.
        seconds(1.9f);
        EXPECT_FALSE(Tween::isTweening(icon)) << "nothing before delayTime";
        // Scale and switch change only now, just before the delay ends, so a case passes only if
        // they are looked at when the pulse is due and not when the icon starts.
        icon->transform().setLocalScale(c.scaleAtDelay);
        if (c.switchedOff) pulse->setEnabled(false);
        seconds(0.2f);
        EXPECT_EQ(Tween::isTweening(icon), c.pulses);
        if (c.pulses) {
            seconds(5);
            EXPECT_TRUE(Tween::isTweening(icon)) << "the pulse never ends";
        }
    }
}

TEST_F(ButtonEffectsTest, TheStoreAnimatesOneCandidateAndEachMayBePicked) {
    std::set<int> picked;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // A fixed seed for each store makes the picks the same on every run.
        Random::seed(seed);
        std::vector<GameObject*> offers;
        GameObject* store = widget("Store" + std::to_string(seed), root, {0, 0}, {10, 10});
        auto* tweener = store->AddComponent<RandomStoreBtnsTweener>();
        for (int i = 0; i < 3; ++i) {
            offers.push_back(image("Offer" + std::to_string(i), store, {100.0f * i, 0}, {50, 50}));
            // The list is filled before the first frame, so the tweener has all three offers to
            // choose from when it starts.
            tweener->obj.emplace_back(offers.back());
        }
        frame();
        int moving = 0;
        for (int i = 0; i < 3; ++i) {
            if (Tween::isTweening(offers[i])) {
                ++moving;
                picked.insert(i);
            }
        }
        EXPECT_EQ(moving, 1);
        store->SetActive(false);
    }
    EXPECT_EQ(picked.size(), 3u) << "over a dozen starts every offer had its turn";
}

TEST_F(ButtonEffectsTest, ASpinningIconTurnsSpeedTimesFiftyDegreesASecondWhileActive) {
    GameObject* icon = image("Spinner", root, {0, 0}, {64, 64});
    auto* spin = icon->AddComponent<rotateImg>();
    EXPECT_TRUE(spin->rotate);
    frame();
    const Quat before = icon->transform().localRotation();
    frame();
    // The new rotation times the inverse of the old one is the turn made in that single frame,
    // whatever the icon's angle was before. Its angle says how far, not about which axis.
    const float turned = glm::degrees(glm::angle(icon->transform().localRotation() * glm::inverse(before)));
    EXPECT_NEAR(turned, 5 * 50 / 60.0f, 1e-3f) << "about 4.17 degrees a frame at speed 5";
    icon->SetActive(false);
    const Quat held = icon->transform().localRotation();
    frame();
    EXPECT_EQ(icon->transform().localRotation(), held);
}

}  // namespace
