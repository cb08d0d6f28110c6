// The pause page: time stops with the pause press, its widgets stand in
// their places from the first frame, and neither Resume nor Retry can leave
// the game frozen; Retry gives the run up.
#include "TruckSystemsScene.h"

#include "outcome/PausePage.h"

namespace trucksystems {
namespace {

class PausePageTest : public TruckSystemsScene {
protected:
    PausePage& pause() const { return comp<PausePage>("/Canvas/Pause"); }
    float x(const char* widget) const { return at(std::string("/Canvas/Pause/") + widget).transform().position().x; }
};

TEST_F(PausePageTest, PausingStopsTimeAtOnceWithThePageInPlaceFromItsFirstFrame) {
    open();
    gm->PausebtnClicked();
    EXPECT_TRUE(active("/Canvas/Pause"));
    EXPECT_EQ(Time::timeScale(), 0.0f) << "stopped in the frame of the press";
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(x("Panel"), 200.0f) << "no slide: the buttons are there at once";
        EXPECT_EQ(x("Buttons"), 240.0f);
        EXPECT_EQ(at("/Canvas/Pause/Panel").transform().position().y, 300.0f);
        frames(1);
    }

    // Reopened after a resume, with a widget moved off meanwhile: back in its place.
    pause().resumeBtnClicked();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Transform& panel = at("/Canvas/Pause/Panel").transform();
    panel.setPosition(Vec3(-1500, 300, 0));
    gm->PausebtnClicked();
    EXPECT_EQ(x("Panel"), 200.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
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
