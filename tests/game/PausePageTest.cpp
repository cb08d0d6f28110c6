// The pause page: its widgets slide in from x = -1500, time stops only 2 s
// after the pause press, and neither Resume nor Retry, pressed before or
// after that stop, can leave the game frozen; Retry gives the run up.
#include "TruckSystemsScene.h"

#include "outcome/PausePage.h"

namespace trucksystems {
namespace {

class PausePageTest : public TruckSystemsScene {
protected:
    PausePage& pause() const { return comp<PausePage>("/Canvas/Pause"); }
    float x(const char* widget) const { return at(std::string("/Canvas/Pause/") + widget).transform().position().x; }
};

TEST_F(PausePageTest, PausingSlidesThePageInAndStopsTimeTwoSecondsLater) {
    open();
    gm->PausebtnClicked();
    EXPECT_TRUE(active("/Canvas/Pause"));
    EXPECT_EQ(x("Panel"), -1500.0f);
    EXPECT_EQ(x("Buttons"), -1500.0f);
    EXPECT_EQ(at("/Canvas/Pause/Panel").transform().position().y, 300.0f) << "y and z are kept";
    seconds(1.0f);
    EXPECT_NEAR(x("Panel"), 200.0f, 1e-3f) << "back in place after 1 s";
    EXPECT_NEAR(x("Buttons"), 240.0f, 1e-3f);
    frames(int(std::lround(0.95f / kFrame)));
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the game runs on behind the page";
    frames(4);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // Opened again (after a resume), the widgets slide in to the same places.
    pause().resumeBtnClicked();
    gm->PausebtnClicked();
    seconds(0.4f);
    pause().resumeBtnClicked();
    gm->PausebtnClicked();
    seconds(1.0f);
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
