// Level 1's traffic, headless in the play scene: the cost of one frame with
// every traffic car driving, waiting and looking ahead, against the same
// level with its traffic switched off before it spawned; and how that cost
// grows with the number of cars (0, 11 as the level has, 50, 200), the
// truck standing at its spawn point.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "traffic/CreateAIplayers.h"
#include "traffic/MovingAICar.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Opens level 1 of the play scene (help already seen), with or without its
// traffic, and lets the cars get going; false when the scene cannot be opened.
bool openLevel1(Engine& engine, bool traffic) {
    LogConfig::setConsole(false);
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("truckgame-bench-" + std::to_string(::getpid()))).string();
    PlayerPrefs::open(dir, true);
    game::GameEnums::setHelp(1);
    game::LevelSelection::levelToLoad = 1;
    RenderSystem::get().setDeferredSync(true);  // as a headless run of the game
    if (!SceneManager::LoadScene("1_PlayArea")) return false;
    engine.frame(kFrame);  // the scene goes live; the level is switched on in its first frame
    GameObject* t = engine.findByPath("/Levels/Level1/Traffic");
    if (!t) return false;
    if (!traffic) t->SetActive(false);
    for (int i = 0; i < 240; ++i) engine.frame(kFrame);
    return true;
}

size_t carCount() {
    size_t n = 0;
    Engine::get().forEachRoot([&](GameObject& g) { n += g.name().rfind("AI_Moving_Vehicle", 0) == 0; });
    return n;
}

void frames(benchmark::State& state, bool traffic) {
    Engine engine;
    if (!openLevel1(engine, traffic)) {
        state.SkipWithError("the play scene with level 1 could not be opened");
        return;
    }
    for (auto _ : state) engine.frame(kFrame);
    state.counters["cars"] = double(carCount());
}

void BM_Level1FrameWithTraffic(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_Level1FrameWithTraffic)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Level1FrameWithoutTraffic(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_Level1FrameWithoutTraffic)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

// Level 1's two traffic loops (1.4 km) hold about 50 cars with room to
// drive, some 28 m a car; 200 would get 7 m each and stand bumper to bumper
// from the start, which is a jam, not traffic. So for more cars the bench
// adds copies of the level's traffic (its loops, its junction's lights and
// stop volumes, its two spawners) over copies of its ground, each 400 m
// above the last: every car drives the same road at the same density, with
// the same junction to wait at.
constexpr int kCarsPerCopy = 50;
constexpr float kCopyLift = 400.0f;

struct Loop {
    game::CreateAIplayers* spawner;
    std::vector<Vec3> points;
    float length = 0;
    std::vector<int> nextWaypoint;  // of each car placed, in spawn order
};

// The spawners and routes of the level's traffic and of `copies` copies of it.
bool trafficLoops(Engine& engine, int copies, std::vector<Loop>& loops) {
    GameObject* traffic = engine.findByPath("/Levels/Level1/Traffic");
    GameObject* ground = engine.findByPath("/Levels/Level1/Ground");
    if (!traffic || !ground) return false;
    std::vector<GameObject*> roots{traffic};
    for (int k = 1; k <= copies; ++k) {
        const Vec3 up(0, kCopyLift * float(k), 0);
        engine.Instantiate(*ground, ground->transform().position() + up, ground->transform().rotation(), ground->parent());
        roots.push_back(engine.Instantiate(*traffic, traffic->transform().position() + up, traffic->transform().rotation(),
                                           traffic->parent()));
    }
    for (GameObject* root : roots) {
        for (const char* name : {"NorthSouthSpawner", "EastWestSpawner"}) {
            GameObject* g = root->findChild(name);
            auto* spawner = g ? g->GetComponent<game::CreateAIplayers>() : nullptr;
            if (!spawner || spawner->Waypointscontainers.empty() || !spawner->Waypointscontainers[0].get()) return false;
            GameObject* route = spawner->Waypointscontainers[0].get();
            if (!route->isChildOf(root)) return false;  // a copy drives its own loop
            Loop loop{spawner, {}};
            for (size_t i = 0; i < route->childCount(); ++i) loop.points.push_back(route->child(i)->transform().position());
            for (size_t i = 0; i + 1 < loop.points.size(); ++i) loop.length += glm::distance(loop.points[i], loop.points[i + 1]);
            loops.push_back(std::move(loop));
        }
    }
    return true;
}

// Spreads `cars` spawn markers evenly along the loops (in proportion to
// their lengths), each facing along its loop, in place of the level's own
// markers. Runs before the spawners start.
void placeCars(Engine& engine, std::vector<Loop>& loops, int cars) {
    float total = 0;
    for (const Loop& l : loops) total += l.length;
    int placed = 0;
    for (size_t k = 0; k < loops.size(); ++k) {
        auto& [spawner, pts, length, next] = loops[k];
        const int n = k + 1 == loops.size() ? cars - placed : int(std::lround(cars * length / total));
        placed += n;
        spawner->Allvehicles.clear();
        for (int j = 0; j < n; ++j) {
            float s = (float(j) + 0.5f) * length / float(n);
            size_t i = 0;
            while (i + 2 < pts.size() && s > glm::distance(pts[i], pts[i + 1])) s -= glm::distance(pts[i], pts[i + 1]), ++i;
            const Vec3 dir = pts[i + 1] - pts[i];
            Transform& at = engine.createObject("marker")->transform();
            at.setPosition(pts[i] + glm::normalize(dir) * s + Vec3(0, 0.6f, 0));
            at.setRotation(eulerDegrees(0, glm::degrees(std::atan2(dir.x, dir.z)), 0));
            spawner->CreateObjectsnow(at, int(i), j);
            next.push_back(i + 2 < pts.size() ? int(i) + 1 : 0);  // the route never drives to its last child
        }
    }
}

// A car starts with the first waypoint as its target unless its look ahead
// meets one; placed along the loop it would cut across country to it. Each
// drives to the waypoint ahead of its marker instead, as the level's own
// cars, placed facing theirs, do.
bool headAlongLoops(std::vector<Loop>& loops) {
    for (Loop& l : loops) {
        if (l.spawner->Allmovingvehilces.size() != l.nextWaypoint.size()) return false;
        for (size_t j = 0; j < l.nextWaypoint.size(); ++j) l.spawner->Allmovingvehilces[j]->currentWaypoint = l.nextWaypoint[j];
    }
    return true;
}

float distanceToLoop(const Vec3& p, const std::vector<Vec3>& pts) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 a = pts[i], ab = pts[i + 1] - pts[i];
        const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        const Vec3 q = a + ab * t;
        best = std::min(best, glm::length(Vec2(p.x - q.x, p.z - q.z)) + std::max(0.0f, std::abs(p.y - q.y) - 3.0f));
    }
    return best;
}

// A car steers for a waypoint until it is 15 m off, so round a loop's end
// it cuts inside the line by up to some 8 m.
constexpr float kOffLoop = 10.0f;

// How the traffic is doing: cars on their loop (within kOffLoop of its line,
// not more than 3 m above or below it) and of those, cars driving
// (over 3 m/s; they cruise at 8-10) or held at a red or behind a held car.
struct TrafficLook {
    int cars = 0, onRoad = 0, driving = 0, held = 0;
    float meanSpeed = 0;
};

TrafficLook lookAtTraffic() {
    TrafficLook t;
    float speeds = 0;
    Engine::get().forEachRoot([&](GameObject& g) {
        if (g.name().rfind("AI_Moving_Vehicle", 0) != 0 || g.childCount() == 0) return;
        auto* car = g.child(0)->GetComponent<game::MovingAICar>();
        auto* rb = g.child(0)->GetComponent<Rigidbody>();
        if (!car || !rb) return;
        ++t.cars;
        std::vector<Vec3> pts;
        if (GameObject* route = car->waypointContainer.get())
            for (size_t i = 0; i < route->childCount(); ++i) pts.push_back(route->child(i)->transform().position());
        const float off = pts.size() < 2 ? 1e9f : distanceToLoop(g.child(0)->transform().position(), pts);
        if (off > kOffLoop) return;
        ++t.onRoad;
        const float v = glm::length(rb->velocity());
        speeds += v;
        t.driving += v > 3.0f;
        t.held += car->IsRedSignal;
    });
    t.meanSpeed = t.cars ? speeds / float(t.cars) : 0;
    return t;
}

// The set-up's promise: every car on its loop, and most of them driving
// (a few wait at the junction, a few close up behind them).
bool trafficDrives(const TrafficLook& t, int cars, std::string& why) {
    if (t.cars != cars) why = std::to_string(t.cars) + " cars in the level, not " + std::to_string(cars);
    else if (t.onRoad != cars) why = std::to_string(cars - t.onRoad) + " cars off their loop";
    else if (cars > 0 && t.driving < cars * 6 / 10) why = "only " + std::to_string(t.driving) + " of " + std::to_string(cars) + " cars driving";
    else return true;
    return false;
}

// One frame of level 1 with `cars` traffic cars, the truck standing. The
// timed frames are three seconds of game time from four seconds after the
// cars appear (they set off at two): long enough to cover the lights'
// phases at the queue's head, short enough that the cars are still
// driving, which the set-up checks before and after.
void BM_TrafficCars(benchmark::State& state) {
    Engine engine;
    LogConfig::setConsole(false);
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("truckgame-bench-" + std::to_string(::getpid()))).string();
    PlayerPrefs::open(dir, true);
    game::GameEnums::setHelp(1);
    game::LevelSelection::levelToLoad = 1;
    const int cars = int(state.range(0));
    RenderSystem::get().setDeferredSync(true);
    if (!SceneManager::LoadScene("1_PlayArea")) { state.SkipWithError("the play scene could not be opened"); return; }
    engine.frame(kFrame);
    std::vector<Loop> loops;
    const int copies = std::max(0, (cars + kCarsPerCopy - 1) / kCarsPerCopy - 1);
    if (!trafficLoops(engine, copies, loops)) { state.SkipWithError("level 1's traffic is not where expected"); return; }
    placeCars(engine, loops, cars);
    engine.frame(kFrame);  // the spawners make the cars
    if (!headAlongLoops(loops)) { state.SkipWithError("the spawners did not make the cars asked for"); return; }
    for (int i = 0; i < 239; ++i) engine.frame(kFrame);
    std::string why;
    const TrafficLook before = lookAtTraffic();
    if (!trafficDrives(before, cars, why)) { state.SkipWithError(("before the timed frames: " + why).c_str()); return; }
    for (auto _ : state) engine.frame(kFrame);
    const TrafficLook after = lookAtTraffic();
    if (!trafficDrives(after, cars, why)) { state.SkipWithError(("after the timed frames: " + why).c_str()); return; }
    state.counters["cars"] = double(after.cars);
    state.counters["driving"] = double(after.driving);
    state.counters["held"] = double(after.held);
    state.counters["speed"] = double(after.meanSpeed);
    state.counters["copies"] = double(copies);
}
BENCHMARK(BM_TrafficCars)->Arg(0)->Arg(11)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(180)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
