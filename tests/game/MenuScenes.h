#pragma once
// A world for the menu and result screens' tests: a fresh engine, a fresh
// saved-progress store, a fast ad service, and a scene list of tiny
// stand-ins for the scenes the screens lead to (so a load can be seen to
// happen, and a scene missing from the list can be seen to be refused).
//
// The sound manager of `soundManagerJson()` has its button source disabled
// on purpose: every play of it writes one warning line, so clicks can be
// counted.
#include "support/SceneLookup.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

#include "ads/AdsFixture.h"
#include "platform/ads/AdService.h"
#include "platform/ads/MainThread.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace screentest {

using namespace platform;

inline std::string soundManagerJson() {
    return R"({"name": "Sounds", "components": [{"type": "Sound_Manager", "Sound_Button": "./Button", "Sound_Win": "./Win",
               "Sound_playarea": "./Playarea"}],
             "children": [
               {"name": "Playarea", "components": [{"type": "AudioSource", "clip": "audio/playarea_ambience_loop.wav", "loop": true}]},
               {"name": "Button", "components": [{"type": "AudioSource", "enabled": false, "clip": "audio/button_click.wav", "playOnAwake": false}]},
               {"name": "Win", "components": [{"type": "AudioSource", "clip": "audio/level_complete.wav", "playOnAwake": false}]}]})";
}

class MenuScenes : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kClickLine = "Can not play a disabled audio source (/Sounds/Button)";

    Engine engine;
    LogCapture log;
    // The saved progress of this test: a folder of the process's own,
    // emptied at the start of every test.
    struct StoreDir {
        std::string path() const { return (testsupport::scratchDir() / "menu-store").string(); }
    } store;

    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::open(store.path(), true));
        MainThread::adopt();
        AdService::instance().reset();
        AdService::instance().configure(adstest::fastConfig());
        Time::setTimeScale(1);
        AudioListener::setVolume(1);
    }
    void TearDown() override {
        AdService::instance().reset();
        Time::setTimeScale(1);
        AudioListener::setVolume(1);
        PlayerPrefs::close();
    }

    // Scenes of the list: each a single object named like the scene.
    void useSceneList(std::initializer_list<const char*> names) {
        ASSERT_TRUE(testsupport::useStandInScenes("menu-scenes", names));
    }

    // Makes `json` the live scene and runs one frame (Awake, Start).
    void open(const std::string& json, const std::string& name) {
        LoadedTrees t = SceneLoader::loadText(json, name + ".json");
        ASSERT_TRUE(t.ok()) << t.errors.front();
        engine.setSceneName(name);
        engine.adoptLive(std::move(t.roots));
        frames(1);
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    void seconds(double s) { frames(int(std::lround(s / kFrame))); }
    double now() { return engine.time().time; }
    std::string sceneName() const { return engine.scene().name; }

    GameObject& at(const std::string& path) const { return testsupport::objectAt(engine, path); }
    bool active(const std::string& path) const { return at(path).activeInHierarchy(); }
    template <class T> T& comp(const std::string& path) const { return testsupport::componentAt<T>(engine, path); }
    std::string text(const std::string& path) const { return comp<Text>(path).text; }
    float worldX(const std::string& path) const { return at(path).transform().position().x; }
    int clicks() const { return log.count(kClickLine); }

    // Frames until `condition` holds (at most `limit`); the frames taken, or -1.
    int framesUntil(const std::function<bool()>& condition, int limit, float dt = kFrame) {
        for (int i = 1; i <= limit; ++i) {
            frames(1, dt);
            if (condition()) return i;
        }
        return -1;
    }
};

}  // namespace screentest
