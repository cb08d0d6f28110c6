// Opening the play scene, headless and cold (no prefab or asset cached, as
// in a fresh process): from the load call until the chosen level is awake
// and the truck stands at its spawn point. Run with the shipped scene's
// level list cut to its first 1 and 5 levels and grown to all fifteen level
// files, so it shows whether the cost grows with the number of levels; and
// with the levels lazy (built only when chosen, as shipped) or not (every
// level built with the scene, as before), for a ratio from the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "progress/GameEnums.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string tempDir() {
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("truckgame-bench-" + std::to_string(::getpid()))).string();
    return dir;
}

// The shipped play scene with `levels` level objects (Level1..LevelN, from
// their prefab files) in /Levels and in the controller's `myLevels`, written
// to a file of its own; empty when the shipped scene is not as expected.
std::string sceneWithLevels(int levels, bool lazy) {
    std::ifstream in(dataPath("scenes/1_PlayArea.json"));
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false, true);
    if (scene.is_discarded()) return {};
    nlohmann::json* levelRoot = nullptr;
    nlohmann::json* manager = nullptr;
    for (auto& o : scene["objects"]) {
        if (o.value("name", "") == "Levels") levelRoot = &o;
        for (auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "GameManager") manager = &o;
    }
    if (!levelRoot || !manager || !levelRoot->contains("children") || (*levelRoot)["children"].empty()) return {};
    // Each level object as the shipped scene writes its first one.
    nlohmann::json pattern = (*levelRoot)["children"][0];
    if (!pattern.value("lazy", false)) return {};  // the shipped form, or the bench compares nothing
    if (!lazy) pattern.erase("lazy");
    nlohmann::json children = nlohmann::json::array(), refs = nlohmann::json::array();
    for (int n = 1; n <= levels; ++n) {
        const std::string name = "Level" + std::to_string(n);
        if (!std::filesystem::exists(dataPath("prefabs/" + name + ".json"))) return {};
        nlohmann::json o = pattern;
        o["name"] = name;
        o["prefab"] = "Prefabs/" + name;
        children.push_back(o);
        refs.push_back("/Levels/" + name);
    }
    (*levelRoot)["children"] = children;
    for (auto& c : (*manager)["components"])
        if (c.value("type", "") == "GameManager") c["myLevels"] = refs;
    std::filesystem::create_directories(tempDir());
    const std::string file =
        tempDir() + "/1_PlayArea-" + std::to_string(levels) + "-levels" + (lazy ? "-lazy" : "") + ".json";
    std::ofstream(file) << scene.dump();
    return file;
}

// Empty when level 1 is awake with the truck at its spawn point, the scene
// has `levels` level objects and the others are built or not as asked;
// else what is wrong.
std::string checkOpened(Engine& engine, int levels, bool lazy) {
    auto* gm = game::GameManager::instance.get();
    if (!gm || !gm->myTruck) return "the play scene did not start (no controller or no truck)";
    if (int(gm->myLevels.size()) != levels) return "the scene has " + std::to_string(gm->myLevels.size()) + " levels";
    auto* clock = game::LevelManager::instance.get();
    GameObject* level1 = engine.findByPath("/Levels/Level1");
    if (!clock || &clock->gameObject() != level1 || !level1->activeInHierarchy()) return "level 1 is not the awake level";
    const float d = glm::distance(gm->myTruck->transform().position(), clock->truckSpawnPos->transform().position());
    if (d > 1.0f) return "the truck is not at level 1's spawn point";
    for (size_t i = 1; i < gm->myLevels.size(); ++i) {
        if (gm->myLevels[i]->isPlaceholder() != lazy) return "level " + std::to_string(i + 1) + (lazy ? " is built" : " is not built");
    }
    return {};
}

void BM_PlaySceneLoad(benchmark::State& state) {
    const int levels = int(state.range(0));
    const bool lazy = state.range(1) != 0;
    LogConfig::setConsole(false);
    PlayerPrefs::open(tempDir(), true);
    game::GameEnums::setHelp(1);
    const std::string file = sceneWithLevels(levels, lazy);
    if (file.empty()) {
        state.SkipWithError("the shipped play scene or a level file is not as the bench expects");
        return;
    }
    Engine engine;
    // The level chosen is a value of the run, so it is set on this engine.
    game::LevelSelection::levelToLoad = 1;
    RenderSystem::get().setDeferredSync(true);  // as a headless run of the game
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene("0_Demo");  // leave the last copy, untimed
        engine.frame(kFrame);
        Resources::clear();
        state.ResumeTiming();
        if (!SceneManager::system().loadFileAsScene(file, "1_PlayArea")) {
            state.SkipWithError("the play scene did not load");
            return;
        }
        // Goes live at the end of this frame; the controller starts the level in the next.
        engine.frame(kFrame);
        engine.frame(kFrame);
        state.PauseTiming();
        if (std::string why = checkOpened(engine, levels, lazy); !why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaySceneLoad)
    ->ArgNames({"levels", "lazy"})
    ->ArgsProduct({{1, 5, 15}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
