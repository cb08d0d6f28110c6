#pragma once
// A small world for the menu pages' tests: a page built from scene text
// (with or without a sound manager and an ad controller), the saved
// progress fresh for each test, and a scene list of tiny stand-ins for the
// scenes the pages lead to, so a delayed load can be seen to happen.
//
// The sound manager's button source is disabled on purpose: every play of
// it writes one warning line, so a test can count clicks.
#include "support/SceneLookup.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ads/AdsFixture.h"
#include "platform/ads/AdService.h"
#include "platform/ads/MainThread.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "progress/GameEnums.h"
#include "ui/Sound_Manager.h"

namespace menutest {

using namespace platform;
using namespace game;

inline constexpr const char* kSoundManagerJson =
    R"({"name": "Sounds", "components": [{"type": "Sound_Manager", "Sound_Button": "./Button"}],
        "children": [{"name": "Button", "components": [{"type": "AudioSource", "enabled": false,
                      "clip": "audio/button_click.wav", "playOnAwake": false}]}]},)";
inline constexpr const char* kAdControllerJson = R"({"name": "AdMob", "components": [{"type": "GoogleAdMobController"}]},)";

class MenuPageScene : public ::testing::Test {
protected:
    Engine engine;
    LogCapture log;

    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kClickLine = "Can not play a disabled audio source (/Sounds/Button)";

    void SetUp() override {
        MainThread::adopt();
        AdService::instance().reset();
        AdService::instance().configure(adstest::fastConfig());
        freshProgress();
        useOwnSceneList();
    }
    void TearDown() override {
        AdService::instance().reset();
        Time::setTimeScale(1);
    }

    // Every saved key the pages read, back to "absent".
    static void freshProgress() {
        static int n = 0;
        const auto dir = testsupport::scratchDir() / ("menu-progress-" + std::to_string(++n));
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(PlayerPrefs::open(dir.string(), true));
    }

    // Builds a scene of `objects` (JSON object entries, comma-separated)
    // with a sound manager and an ad controller in front when asked, and
    // runs one frame (Start of every component).
    void open(const std::string& objects, bool soundManager = true, bool adController = true) {
        std::string s = R"({"objects": [)";
        if (soundManager) s += kSoundManagerJson;
        if (adController) s += kAdControllerJson;
        s += objects + "]}";
        LoadedTrees t = SceneLoader::loadText(s, "menu.json");
        ASSERT_TRUE(t.ok()) << t.errors.front();
        engine.setSceneName("menu");
        engine.adoptLive(std::move(t.roots));
        frames(1);
    }
    // The load faults of a scene text (empty when it loads).
    static std::vector<std::string> loadFaults(const std::string& objects) {
        return SceneLoader::loadText(R"({"objects": [)" + objects + "]}", "menu.json").errors;
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    void seconds(float s) { frames(int(std::lround(s / kFrame))); }
    double now() { return engine.time().time; }
    int framesUntil(const std::function<bool()>& condition, int limit) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (condition()) return i;
        }
        return -1;
    }
    // Seconds of game time from now until the scene named `scene` is the
    // current one (or -1 after `limit` seconds).
    double secondsUntilScene(const std::string& scene, float limit = 5) {
        const double from = now();
        const int took = framesUntil([&] { return sceneName() == scene; }, int(limit / kFrame));
        return took < 0 ? -1 : now() - from;
    }

    GameObject& at(const std::string& path) const { return testsupport::objectAt(engine, path); }
    bool active(const std::string& path) const { return at(path).activeInHierarchy(); }
    template <class T> T& comp(const std::string& path) const { return testsupport::componentAt<T>(engine, path); }
    std::string text(const std::string& path) const { return comp<Text>(path).text; }
    int clicks() const { return log.count(kClickLine); }
    std::string sceneName() const { return engine.scene().name; }

    // The pages lead to these scenes; tiny stand-ins of our own.
    void useOwnSceneList() { ASSERT_TRUE(testsupport::useStandInScenes("menu-scenes", {"0_MenuScene", "0_LevelSelection", "0_Upgrade", "1_PlayArea"})); }
};

}  // namespace menutest
