#include "UiFixture.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

class CrossFade : public uitest::UiTest {
protected:
    void SetUp() override {
        hint = image("Hint", canvas("Canvas"), {0, 0}, {100, 100})->GetComponent<Image>();
        hint->alpha = 0;
    }
    void frames(int n) { for (int i = 0; i < n; ++i) frame(0.1f); }
    Image* hint = nullptr;
};

TEST_F(CrossFade, AlphaFollowsScaledOrRealTime) {
    struct Case {
        bool realTime;
        float timeScale;
        float afterHalf;  // alpha after 0.5 s of real frames, fading 0 -> 1 over 1 s
    } cases[] = {
        {false, 1, 0.5f}, {true, 1, 0.5f},
        {false, 0.5f, 0.25f}, {true, 0.5f, 0.5f},
        {false, 0, 0},  // the pause holds a game-time fade ...
        {true, 0, 0.5f},  // ... and not one in real time
    };
    for (const Case& c : cases) {
        hint->CrossFadeAlpha(0, 0, true);
        Time::setTimeScale(c.timeScale);
        hint->CrossFadeAlpha(1, 1, c.realTime);
        frames(5);
        EXPECT_NEAR(hint->alpha, c.afterHalf, 1e-4f) << "real " << c.realTime << " scale " << c.timeScale;
        Time::setTimeScale(1);
        frames(20);
        EXPECT_EQ(hint->alpha, 1.0f) << "ends exactly on the target";
        EXPECT_FALSE(hint->isFading());
    }
}

TEST_F(CrossFade, NewFadeStartsFromTheAlphaReachedAndDrawColourUsesIt) {
    hint->color = {1, 0, 0, 0.5f};
    hint->CrossFadeAlpha(1, 1.5f, true);  // the hint image's fade-in ...
    frames(15);
    EXPECT_EQ(hint->alpha, 1.0f);
    hint->CrossFadeAlpha(0, 1, true);     // ... and its fade-out later
    frames(4);
    EXPECT_NEAR(hint->alpha, 0.6f, 1e-4f);
    hint->CrossFadeAlpha(1, 1, true);     // a second press turns it round from there
    frames(5);
    EXPECT_NEAR(hint->alpha, 0.6f + 0.4f * 0.5f, 1e-4f);
    EXPECT_NEAR(hint->drawColor().a, 0.5f * hint->alpha, 1e-6f);
}

TEST_F(CrossFade, InactiveObjectsJumpAndDeactivationStopsAFade) {
    hint->gameObject().SetActive(false);
    hint->CrossFadeAlpha(1, 1, false);
    EXPECT_EQ(hint->alpha, 1.0f) << "nothing runs on an inactive object, so it jumps";

    hint->gameObject().SetActive(true);
    hint->CrossFadeAlpha(0, 1, false);
    frames(3);
    const float reached = hint->alpha;
    hint->gameObject().SetActive(false);
    hint->gameObject().SetActive(true);
    frames(3);
    EXPECT_EQ(hint->alpha, reached);
    EXPECT_NEAR(reached, 0.7f, 1e-4f);
}

// A fade can start on an Image whose component is switched off while its
// object is active. Such a component never had OnEnable, so it gets no
// OnDisable when it goes: the running fade must still let go of it, or the
// UI's next frame writes the alpha of a freed Image.
TEST_F(CrossFade, AnImageFreedWithoutOnDisableLeavesNoFadeBehind) {
    enum class Goes { ObjectDestroyed, ParentDestroyed, SceneUnloaded };
    for (Goes goes : {Goes::ObjectDestroyed, Goes::ParentDestroyed, Goes::SceneUnloaded}) {
        GameObject* panel = widget("Panel", &hint->gameObject(), {0, 0}, {50, 50});
        Image* off = image("Off", panel, {0, 0}, {20, 20})->GetComponent<Image>();
        off->setEnabled(false);
        off->alpha = 0;
        off->CrossFadeAlpha(1, 1, true);
        hint->CrossFadeAlpha(0, 0, true);
        hint->CrossFadeAlpha(1, 1, true);  // a fade that goes on beside it
        frames(2);
        ASSERT_TRUE(off->isFading());
        switch (goes) {
            case Goes::ObjectDestroyed: engine.Destroy(&off->gameObject()); break;
            case Goes::ParentDestroyed: engine.Destroy(panel); break;
            case Goes::SceneUnloaded: engine.unloadScene(); break;
        }
        frames(20);  // under ASan, a fade still listing the freed Image is a heap-use-after-free here
        if (goes == Goes::SceneUnloaded) break;
        EXPECT_EQ(hint->alpha, 1.0f) << "the other fade ran on to its end";
        EXPECT_FALSE(hint->isFading());
    }
}

}  // namespace
