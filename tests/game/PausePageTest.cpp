// The pause page: time stops with the pause press, its widgets slide in
// from x = -1500 on real time over the stopped game, and neither Resume nor
// Retry can leave the game frozen; Retry gives the run up.
#include "TruckSystemsScene.h"

#include "outcome/PausePage.h"

namespace trucksystems {
namespace {

class PausePageTest : public TruckSystemsScene {
protected:
    PausePage& pause() const { return comp<PausePage>("/Canvas/Pause"); }
    float x(const char* widget) const { return at(std::string("/Canvas/Pause/") + widget).transform().position().x; }
};

TEST_F(PausePageTest, PausingStopsTimeAtOnceAndSlidesThePageInOverTheFrozenGame) {
    open();
    gm->PausebtnClicked();
    EXPECT_TRUE(active("/Canvas/Pause"));
    EXPECT_EQ(Time::timeScale(), 0.0f) << "stopped in the frame of the press";
    EXPECT_EQ(x("Panel"), -1500.0f);
    EXPECT_EQ(x("Buttons"), -1500.0f);
    EXPECT_EQ(at("/Canvas/Pause/Panel").transform().position().y, 300.0f) << "y and z are kept";
    frames(3);
    EXPECT_GT(x("Panel"), -1500.0f) << "the slide runs on real time while the game is stopped";
    seconds(PausePage::kSlideSeconds);
    EXPECT_NEAR(x("Panel"), 200.0f, 1e-3f) << "in place within the slide's real seconds";
    EXPECT_NEAR(x("Buttons"), 240.0f, 1e-3f);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // Opened again (after a resume, mid-slide too), the widgets slide in to the same places.
    pause().resumeBtnClicked();
    gm->PausebtnClicked();
    frames(5);
    pause().resumeBtnClicked();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    gm->PausebtnClicked();
    seconds(PausePage::kSlideSeconds + 0.05f);
    EXPECT_NEAR(x("Panel"), 200.0f, 1e-3f);
}

TEST_F(PausePageTest, ResumeAlwaysLeavesTheGameRunning) {
    for (float pressAt : {2.5f, 1.0f, 1.98f}) {
        SCOPED_TRACE(pressAt);
        engine.unloadScene();
        open();
        gm->PausebtnClicked();
        frames(int(std::lround(pressAt / kFrame)));
        pause().resumeBtnClicked();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(active("/Canvas/Pause"));
        seconds(3.0f);  // past the pause press's pending stop
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(PausePageTest, RetryLoadsTheFailScene0Point2SecondsLaterAtTimeScaleOne) {
    for (float pressAt : {2.5f, 1.9f}) {
        SCOPED_TRACE(pressAt);
        engine.unloadScene();
        engine.setSceneName("play");
        open();
        gm->PausebtnClicked();
        frames(int(std::lround(pressAt / kFrame)));
        pause().RetryBtnClicked();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        const double pressed = now();
        const int took = framesUntil([&] { return sceneName() == "0_LevelFail"; }, 60);
        ASSERT_GT(took, 0) << "the fail scene never loaded";
        EXPECT_NEAR(now() - pressed, 0.2, kFrame + 1e-4);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace trucksystems
