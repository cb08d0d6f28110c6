// The level-fail scene: the fail sound after every other sound is stopped,
// a banner and an interstitial asked for, and Home and Retry each leading to
// their scene 2 s after the press behind the loading screen, with or
// without a sound manager.
#include "TruckSystemsScene.h"

#include "ads/AdsFixture.h"
#include "ads/GoogleAdMobController.h"
#include "outcome/LevelFail.h"
#include "platform/ads/AdService.h"
#include "platform/ads/MainThread.h"
#include "platform/audio/AudioSource.h"

namespace trucksystems {
namespace {

// Builds a small fail scene from JSON text, lets it run one frame, and reads the result back from
// sound sources, log lines, object states and the scene name. The text goes through openFailScene
// into the engine; the tests then call the page's button methods directly and step frames until
// the scene changes. The ad service is a singleton shared between tests, so the fixture resets it
// before and after each one.
std::string failSceneJson(bool soundManager) {
    std::string s = R"({"objects": [)";
    if (soundManager) {
        s += R"({"name": "Sounds", "components": [{"type": "Sound_Manager", "Sound_Button": "./Button", "Sound_Fail": "./Fail",
               "Sound_playarea": "./Playarea"}],
             "children": [
               {"name": "Playarea", "components": [{"type": "AudioSource", "clip": "audio/playarea_ambience_loop.wav", "loop": true}]},
               {"name": "Button", "components": [{"type": "AudioSource", "enabled": false, "clip": "audio/button_click.wav", "playOnAwake": false}]},
               {"name": "Fail", "components": [{"type": "AudioSource", "clip": "audio/level_fail.wav", "playOnAwake": false}]}]},)";
    }
    s += R"({"name": "AdMob", "components": [{"type": "GoogleAdMobController"}]},
        {"name": "LevelFail", "components": [{"type": "LevelFail", "loadingPage": "/Loading"}]},
        {"name": "Loading", "active": false}]})";
    return s;
}

class LevelFailTest : public TruckSystemsScene {
protected:
    void SetUp() override {
        TruckSystemsScene::SetUp();
        MainThread::adopt();
        // Reset comes before configure, so the settings go onto a service that holds nothing from
        // an earlier test.
        AdService::instance().reset();
        AdService::instance().configure(adstest::fastConfig());
    }
    void TearDown() override {
        AdService::instance().reset();
        TruckSystemsScene::TearDown();
    }
    // Returns void because ASSERT_TRUE can only be used in a function without a return value.
    void openFailScene(bool soundManager) {
        LoadedTrees t = SceneLoader::loadText(failSceneJson(soundManager), "fail.json");
        ASSERT_TRUE(t.ok()) << t.errors.front();
        // Named before the trees are adopted, so code that runs as the objects come alive already
        // finds the scene's name.
        engine.setSceneName("0_LevelFail");
        engine.adoptLive(std::move(t.roots));
        frames(1);
    }
    LevelFail& page() const { return comp<LevelFail>("/LevelFail"); }
};

TEST_F(LevelFailTest, TheSceneStopsEverySoundPlaysTheFailSoundAndAsksForAds) {
    openFailScene(true);
    // The ambience clip loops, so it cannot have run out by itself; silence here means something
    // stopped it.
    EXPECT_FALSE(comp<AudioSource>("/Sounds/Playarea").isPlaying()) << "the sound carried over is stopped";
    EXPECT_TRUE(comp<AudioSource>("/Sounds/Fail").isPlaying());
    EXPECT_TRUE(log.containsLine("Requesting Banner ad."));
    EXPECT_TRUE(log.containsLine("Interstitial ad is not ready yet.")) << "asked for, nothing loaded yet";
}

TEST_F(LevelFailTest, HomeAndRetryLoadTheirSceneTwoSecondsAfterThePress) {
    struct Case {
        const char* name;
        void (LevelFail::*press)();
        const char* scene;
        bool soundManager;
    };
    const Case cases[] = {
        {"home", &LevelFail::HomeBtnClicked, "0_MenuScene", true},
        {"retry", &LevelFail::RetryBtnClicked, "0_LevelSelection", true},
        {"home, silent", &LevelFail::HomeBtnClicked, "0_MenuScene", false},
        {"retry, silent", &LevelFail::RetryBtnClicked, "0_LevelSelection", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine.unloadScene();
        // Persistent roots outlive unloadScene. Their pointers are copied out first, so Destroy is
        // not called while the loop walks the list that owns them.
        std::vector<GameObject*> kept;  // no sound manager left over from the case before
        for (auto& p : engine.persistentObjects().roots) kept.push_back(p.get());
        for (GameObject* g : kept) engine.Destroy(g);
        openFailScene(k.soundManager);
        // Checked in both directions: a manager left from a "true" case would make the silent
        // cases click.
        EXPECT_EQ(bool(Sound_Manager::_instance), k.soundManager);
        log.clear();
        (page().*k.press)();
        EXPECT_EQ(clicks(), k.soundManager ? 1 : 0);
        EXPECT_TRUE(active("/Loading")) << "the loading screen at once";
        const double pressed = now();
        const int took = framesUntil([&] { return sceneName() == k.scene; }, 200);
        ASSERT_GT(took, 0);
        // The change is only noticed between frames, so the measured wait may miss 2 s by up to
        // one frame, plus a little for rounding.
        EXPECT_NEAR(now() - pressed, 2.0, kFrame + 1e-4);
    }
}

}  // namespace
}  // namespace trucksystems
