// The play scene's HUD handlers: pause (and the resume that must never
// leave time stopped), the orbit-camera hint, rain off, horn and wipers.
#include "PlayScene.h"

#include "platform/render/Animator.h"

namespace gametest {
namespace {

TEST_F(PlayScene, PauseStopsTimeOnlyAfterTwoSecondsWhileTheGameRunsOn) {
    open();
    vehicle().StartEngine();
    frames(1);
    const float left = level().levelTime;
    gm->PausebtnClicked();
    EXPECT_TRUE(active("/Canvas/Pause"));
    // The two waits straddle the two-second mark: at 1.9 s time still runs, at 2.1 s it has
    // stopped.
    seconds(1.9f);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_NEAR(level().levelTime, left - 1.9f, 0.02f) << "the clock runs behind the page";
    seconds(0.2f);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(PlayScene, AResumeWithinTheTwoSecondsNeverLeavesTimeStopped) {
    struct Case {
        const char* name;
        bool cancelsTheCall;  // the pause page's resume does; a page closed otherwise does not
    };
    // Both cases resume one second after the pause and then run two more, which passes the moment
    // the stop was due. With "resume" the call is gone; with "page closed" it is still pending,
    // comes due, and must leave the scale at 1.
    for (const Case& c : {Case{"resume", true}, Case{"page closed", false}}) {
        SCOPED_TRACE(c.name);
        engine.unloadScene();
        open();
        gm->PausebtnClicked();
        seconds(1);
        if (c.cancelsTheCall) gm->CancelStopTime();
        obj("/Canvas/Pause")->SetActive(false);
        Time::setTimeScale(1);
        EXPECT_EQ(gm->IsInvoking("StopTime"), !c.cancelsTheCall);
        seconds(2);
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(PlayScene, TheOrbitHintFadesInOnRealTimeOutTwoSecondsLaterAndThenGoes) {
    open();
    Image& hint = *gm->OrbitcameraImg;
    const Text& caption = *obj("/Canvas/OrbitHint/Caption")->GetComponent<Text>();
    gm->OrbitDegreesImageActive();
    EXPECT_TRUE(log.containsLine("hi"));
    EXPECT_TRUE(hint.gameObject().activeSelf());
    // Stopping the clock right after the click separates the two timings: the fade-in has to
    // finish within these 1.6 real seconds, while the wait for the fade-out makes no progress.
    Time::setTimeScale(0);
    seconds(1.6f);
    EXPECT_FLOAT_EQ(hint.alpha, 1) << "the fade-in ignores the time scale";
    EXPECT_FLOAT_EQ(caption.alpha, 1);
    EXPECT_TRUE(gm->IsInvoking("OrbitDegreesImageDisable")) << "the fade-out's call waits on game time";
    Time::setTimeScale(1);
    seconds(1.9f);
    EXPECT_FLOAT_EQ(hint.alpha, 1) << "two seconds of game time have not passed yet";
    // Game time since the click is now 2.5 s, half a second into the fade-out, so both alphas lie
    // strictly between 0 and 1. The next 0.6 s brings it to 3.1 s, when the fade is over.
    seconds(0.6f);
    EXPECT_GT(hint.alpha, 0);
    EXPECT_LT(hint.alpha, 1);
    EXPECT_GT(caption.alpha, 0) << "the caption fades with its backing";
    EXPECT_LT(caption.alpha, 1);
    seconds(0.6f);
    EXPECT_FALSE(hint.gameObject().activeSelf()) << "once faded out the hint is gone, caption and all";
    EXPECT_LT(caption.alpha, 0.01f);
}

TEST_F(PlayScene, RainOffRemovesOnlyTheRainAndRestartsThePlayAreaSound) {
    open();
    gm->RainEffectOn();
    Sound_Manager& sm = *Sound_Manager::_instance;
    // Puts both sounds in the opposite state from the one expected afterwards, so the checks can
    // pass only if RainEffectOff() itself stops the horn and starts the play-area sound.
    sm.Sound_playarea->Stop();
    sm.horn_sound->Play();
    gm->RainEffectOff();
    EXPECT_FALSE(active("/RainEffect"));
    EXPECT_FALSE(sm.horn_sound->isPlaying());
    EXPECT_TRUE(sm.Sound_playarea->isPlaying());
    EXPECT_EQ(RenderSettings::FogColor(), gm->raining_FogColor) << "the weather stays as the rain left it";
    EXPECT_EQ(RenderSettings::Skybox(), gm->cloudy_skybox);
}

TEST_F(PlayScene, TheWipersToggleTheirAnimatorAndSound) {
    open();
    Animator& wipers = *obj("/Wipers")->GetComponent<Animator>();
    AudioSource& sound = *Sound_Manager::_instance->sound_Wipers;
    // Each pass reads only its own click's line: the third must not be
    // satisfied by the first one's.
    for (bool on : {true, false, true}) {
        log.clear();
        gm->WipersBtnClicked();
        EXPECT_EQ(gm->wipersOn(), on);
        EXPECT_EQ(wipers.enabled(), on);
        EXPECT_EQ(sound.isPlaying(), on);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.containsLine(on ? "wipers activated:True" : "wipers activated:False"));
    }
}

TEST_F(PlayScene, WithoutASoundManagerTheButtonsStillDoTheirWork) {
    open({.soundManager = false});
    // Makes sure no instance is left over from an earlier scene, since the calls below would then
    // prove nothing.
    ASSERT_FALSE(Sound_Manager::_instance);
    gm->HornbtnClicked();
    gm->WipersBtnClicked();
    gm->MirrorBtnClicked();
    gm->RainEffectOn();
    gm->RainEffectOff();
    vehicle().StartEngine();
    EXPECT_TRUE(gm->wipersOn());
    EXPECT_TRUE(active("/Canvas/Mirror"));
    EXPECT_FALSE(active("/RainEffect"));
    EXPECT_TRUE(active("/Canvas/AutoAccelBtn"));
    // The log has not been cleared since the scene opened, so this covers start-up without a sound
    // manager as well as the button handlers.
    EXPECT_EQ(log.errorCount(), 0);
}

}  // namespace
}  // namespace gametest
