// The play scene, headless: the cost of one frame of game logic plus
// physics while the truck drives a level's road at a steady speed (a
// scripted driver steers along the road's centre line), with and without
// the trailer, on level 1 and on the heaviest level; and how much faster
// than real time a drive of level 1 with traffic runs. Each set-up first
// checks that the truck really moves: a bench of a truck stuck in a verge
// measures nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "RoadDriver.h"
#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/GameEnums.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCruiseKmh = 50.0f;

// The heaviest level: level 14, the coast road with its seaside town. Each
// level's frame was measured here on a stretch of open road (two runs of
// all fifteen and two of the five heaviest, three repetitions each):
// levels 13 and 14 came out the slowest, within the machine's noise of each
// other. Level 14 has 3039 meshes (the most of any level), 759 colliders
// (with its kerbs) and 81 rigidbodies (lamp posts, signs, cones, the
// trailer and its load; level 1 has 731 colliders and 47 rigidbodies), and
// its stretch here runs down the town's first street, between its houses
// and kerbs and past the restaurant. Level 12 has the most colliders (1060, nearly all static
// trees) but ran faster, and level 15 the most rigidbodies (91), asleep
// until hit.
constexpr int kHeaviestLevel = 14;

// Where the timed drive runs on each level: metres along the main road to
// the start of a stretch for the 8 s of settling and 25 s of timing (about
// 460 m) that keeps clear of what stops a truck on the road: the crossing
// and its queues, the police check, the map-stage volume, the finish, and
// hairpins (the other stops' volumes lie in their lots, off the road).
// Level 1 keeps its place past the crossing and the restaurant, up to the
// hotel; on level 14 the stretch runs through the seaside town.
float stretchStart(int level) {
    static const float starts[] = {0, 0, 900, 295, 1850, 2150, 2080, 2850, 1910, 2010, 1800, 3020, 1960, 3625, 3860, 2350};
    return level >= 1 && level <= 15 ? starts[level] : -1.0f;
}

std::string levelPath(int level, const std::string& child) {
    return "/Levels/Level" + std::to_string(level) + "/" + child;
}

// Opens the level with the help page already seen and starts the engine;
// false when the scene cannot be opened.
bool openLevel(Engine& engine, int level) {
    LogConfig::setConsole(false);
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("truckgame-bench-" + std::to_string(::getpid()))).string();
    PlayerPrefs::open(dir, true);
    game::GameEnums::setHelp(1);
    game::LevelSelection::levelToLoad = level;
    RenderSystem::get().setDeferredSync(true);  // as a headless run of the game
    if (!SceneManager::LoadScene("1_PlayArea")) return false;
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    VehicleController* vc = VehicleController::activePlayerVehicle();
    if (!vc) return false;
    vc->KillOrStartEngine();
    for (int i = 0; i < 120; ++i) engine.frame(kFrame);
    return vc->engineRunning;
}

// Drives the truck into the trailer's coupling volume and waits until the
// trailer has come alive behind it.
bool hitchTrailer(Engine& engine, int level) {
    VehicleController* vc = VehicleController::activePlayerVehicle();
    GameObject* volume = engine.findByPath(levelPath(level, "TrailerCouplingVolume"));
    if (!vc || !volume) return false;
    vc->transform().setPosition(volume->transform().position());
    vc->transform().setRotation(volume->transform().rotation());
    for (int i = 0; i < 90; ++i) engine.frame(kFrame);
    return true;
}

// One frame of scripted driving.
void driveFrame(Engine& engine, bench::RoadDriver& driver) {
    if (VehicleController* vc = VehicleController::activePlayerVehicle()) driver.drive(*vc, kCruiseKmh);
    engine.frame(kFrame);
}

// Gets the truck up to cruising speed on the road and checks that it is
// there: at least 80 % of the target speed and 80 m further along the
// road after 8 s (placed there rolling at the target speed). Empty when it is; else what went wrong.
std::string getRolling(Engine& engine, bench::RoadDriver& driver, int level, bool trailer) {
    const std::string name = "level " + std::to_string(level);
    if (!driver.load(engine, {levelPath(level, "Road/MainRoadA"), levelPath(level, "Road/MainRoadB")}))
        return name + "'s main road strips are not where the bench expects them";
    VehicleController* vc = VehicleController::activePlayerVehicle();
    if (!vc) return "no player truck";
    if (stretchStart(level) < 0) return name + " has no stretch of road chosen for the bench";
    // Level 1: past the crossing and the restaurant, on the long main road:
    // 550 m of open country road with its bends and traffic, up to the
    // hotel stop, where the timed drive (8 s to settle, then 25 s) must end.
    const Vec3 start = level == 1 ? Vec3(420, 0, 448) : driver.pointAlong(stretchStart(level));
    driver.placeRig(*vc, trailer ? engine.findByPath(levelPath(level, "Trailer")) : nullptr, start, kCruiseKmh);
    const float before = driver.remaining(vc->transform().position());
    for (int i = 0; i < int(8.0f / kFrame); ++i) driveFrame(engine, driver);
    vc = VehicleController::activePlayerVehicle();
    if (!vc) return "the player truck went away";
    const float along = before - driver.remaining(vc->transform().position());
    if (vc->speed < 0.8f * kCruiseKmh || along < 80.0f)
        return "the truck does not drive the road: " + std::to_string(vc->speed) + " km/h, " + std::to_string(along) +
               " m along it in 8 s";
    return {};
}

// After the timed frames: the truck must still be cruising on the road.
void checkStillDriving(benchmark::State& state, bench::RoadDriver& driver, float startRemaining) {
    VehicleController* vc = VehicleController::activePlayerVehicle();
    if (!vc) { state.SkipWithError("the player truck went away"); return; }
    const float along = startRemaining - driver.remaining(vc->transform().position());
    state.counters["kmh"] = vc->speed;
    state.counters["metres"] = along;
    const float expected = float(state.iterations()) * kFrame * kCruiseKmh / 3.6f;
    if (vc->speed < 0.8f * kCruiseKmh || along < 0.8f * expected)
        state.SkipWithError(("the truck stopped driving the road: " + std::to_string(vc->speed) + " km/h, " +
                             std::to_string(along) + " m of " + std::to_string(expected)).c_str());
}

void timedDrive(benchmark::State& state, bool trailer) {
    const int level = int(state.range(0));
    Engine engine;
    if (!openLevel(engine, level) || (trailer && !hitchTrailer(engine, level))) {
        state.SkipWithError(("the play scene with level " + std::to_string(level) + " could not be set up").c_str());
        return;
    }
    bench::RoadDriver driver;
    if (std::string why = getRolling(engine, driver, level, trailer); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const float start = driver.remaining(VehicleController::activePlayerVehicle()->transform().position());
    for (auto _ : state) driveFrame(engine, driver);
    checkStillDriving(state, driver, start);
}

// 25 s of driving (350 m of road) per repetition; the argument is the level.
void BM_PlaySceneFrame(benchmark::State& state) { timedDrive(state, false); }
BENCHMARK(BM_PlaySceneFrame)->Arg(1)->Arg(kHeaviestLevel)->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(3);

// The same with the trailer hitched and its cargo aboard: every system of
// the level active.
void BM_PlaySceneFrameWithTrailer(benchmark::State& state) { timedDrive(state, true); }
BENCHMARK(BM_PlaySceneFrameWithTrailer)
    ->Arg(1)
    ->Arg(kHeaviestLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1500)
    ->Repetitions(3);

// Twenty-five seconds of game time driving the road with the level's traffic,
// measured as game seconds per wall second.
void BM_RealTimeFactor(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        bench::RoadDriver driver;
        if (!openLevel(engine, 1)) {
            state.SkipWithError("the play scene with level 1 could not be opened");
            return;
        }
        if (std::string why = getRolling(engine, driver, 1, false); !why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        const float start = driver.remaining(VehicleController::activePlayerVehicle()->transform().position());
        const int frames = static_cast<int>(25.0f / kFrame);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) driveFrame(engine, driver);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["game_s_per_wall_s"] = 25.0 / wall;
        VehicleController* vc = VehicleController::activePlayerVehicle();
        const float along = vc ? start - driver.remaining(vc->transform().position()) : 0.0f;
        state.counters["metres"] = along;
        if (along < 0.8f * 25.0f * kCruiseKmh / 3.6f) state.SkipWithError("the truck stopped driving the road");
    }
}
BENCHMARK(BM_RealTimeFactor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
