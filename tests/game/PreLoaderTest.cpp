// The preloader: the bar rises by at most the frame's game time, the menu
// takes over only once the bar has reached 0.9 (shown full in that frame), a
// time scale of 0 holds it, and a menu scene that is missing or broken is
// reported without a crash.
#include "MenuScenes.h"

#include <fstream>
#include <vector>

#include "menus/PreLoader.h"
#include "platform/ui/Slider.h"

namespace screentest {
namespace {

const char* kPreloaderJson = R"({"objects": [
    {"name": "PreLoader", "components": [{"type": "PreLoader", "LoaderUI": "/Loader", "progressSlider": "/Loader/Bar"}]},
    {"name": "Loader", "active": false, "children": [
      {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5}]}]}]})";

class PreLoaderTest : public MenuScenes {
protected:
    struct Shown {
        int64_t frame;
        float value;
    };
    std::vector<Shown> shown;

    void openPreloader() {
        LoadedTrees t = SceneLoader::loadText(kPreloaderJson, "preloader.json");
        ASSERT_TRUE(t.ok()) << t.errors.front();
        engine.setSceneName("0_PreLoader");
        engine.adoptLive(std::move(t.roots));
        comp<Slider>("/Loader/Bar").onValueChanged.AddListener([this] {
            shown.push_back({engine.time().frameCount, comp<Slider>("/Loader/Bar").value()});
        });
    }
    // Runs frames until the menu replaces the preloader; the game time it took.
    double runUntilMenu(float dt, int limit = 400) {
        const double start = now();
        const int took = framesUntil([&] { return sceneName() == "0_MenuScene"; }, limit, dt);
        return took < 0 ? -1 : now() - start;
    }
};

TEST_F(PreLoaderTest, TheBarRisesByTheFrameTimeAndTheMenuComesOnlyAtNinetyPercent) {
    for (float fps : {30.0f, 60.0f}) {
        SCOPED_TRACE(std::to_string(int(fps)) + " frames a second");
        useSceneList({"0_MenuScene"});
        shown.clear();
        openPreloader();
        const float dt = 1.0f / fps;
        const double took = runUntilMenu(dt);
        ASSERT_GT(took, 0) << "the menu never came";
        // The stand-in menu loads in two frames, yet the menu waits for the bar.
        EXPECT_GE(took, 0.9 - 1e-4);
        EXPECT_LE(took, 0.9 + 3 * dt);
        ASSERT_GE(shown.size(), 3u);
        EXPECT_FLOAT_EQ(shown.front().value, 0) << "the bar starts empty";
        for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
            EXPECT_LE(shown[i].value - shown[i - 1].value, dt + 1e-5) << "frame " << shown[i].frame;
            EXPECT_LT(shown[i].value, 0.9f + dt);
        }
        // Somewhere in the climb it rose by a whole frame's time (0.033 at 30 fps).
        EXPECT_NEAR(shown[3].value - shown[2].value, dt, 1e-5);
        EXPECT_FLOAT_EQ(shown.back().value, 1) << "shown full as the menu is let in";
        EXPECT_EQ(shown.back().frame, engine.time().frameCount) << "in the very frame the menu replaced it";
        EXPECT_TRUE(log.containsLine("Scene loaded: 0_MenuScene"));
    }
}

TEST_F(PreLoaderTest, AtTimeScaleZeroTheBarHoldsAndTheMenuNeverComes) {
    useSceneList({"0_MenuScene"});
    Time::setTimeScale(0);
    openPreloader();
    frames(180);
    EXPECT_TRUE(active("/Loader")) << "the loading screen shows at once";
    EXPECT_FLOAT_EQ(comp<Slider>("/Loader/Bar").value(), 0);
    EXPECT_EQ(sceneName(), "0_PreLoader");
    Time::setTimeScale(1);
    EXPECT_GT(runUntilMenu(kFrame), 0.0) << "time moving again lets it through";
}

TEST_F(PreLoaderTest, AMissingOrBrokenMenuIsReportedAndThePreloaderStays) {
    struct Case {
        const char* name;
        bool listed;
        const char* line;
    };
    const Case cases[] = {
        {"not in the scene list", false, "Scene '0_MenuScene' couldn't be loaded because it is not in the scene list"},
        {"a broken file", true, "Scene '0_MenuScene' was not loaded"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine.unloadScene();
        if (k.listed) {
            useSceneList({"0_MenuScene"});
            std::ofstream(testsupport::scratchDir() / "menu-scenes" / "0_MenuScene.json") << R"({"objects": [{"nme": 1}]})";
        } else {
            useSceneList({"0_LevelFail"});
        }
        log.clear();
        openPreloader();
        frames(120);
        EXPECT_TRUE(log.contains(k.line));
        EXPECT_TRUE(log.contains("PreLoader: ")) << "the preloader says the game stays";
        EXPECT_EQ(sceneName(), "0_PreLoader");
    }
}

}  // namespace
}  // namespace screentest
