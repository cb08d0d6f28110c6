// Physics cost of a level, through our physics layer: closest-hit rays
// against a level-sized road mesh, and one fixed step of N traffic cars on
// four raycast wheels each, with the four look-ahead rays every traffic car
// casts per step, plus the player's truck and trailer. The scene is the one
// of the raw-Bullet baseline (a 4 km curved road strip, 12 m wide in 1 m
// segments, on a 2 km x 4 km ground grid: 48,000 triangles), so the two
// programs' times divide into a meaningful ratio when run in one session.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;

namespace {

float roadX(float z) { return 50 * std::sin(z / 300); }

std::shared_ptr<TriangleMesh> levelMesh() {
    auto m = std::make_shared<TriangleMesh>();
    auto tri = [&](Vec3 a, Vec3 b, Vec3 c) {
        uint32_t i = uint32_t(m->vertices.size());
        m->vertices.insert(m->vertices.end(), {a, b, c});
        m->indices.insert(m->indices.end(), {i, i + 1, i + 2});
    };
    for (int i = 0; i < 4000; ++i) {
        float z0 = float(i), z1 = float(i + 1), x0 = roadX(z0), x1 = roadX(z1);
        tri({x0 - 6, 0, z0}, {x0 + 6, 0, z0}, {x1 - 6, 0, z1});
        tri({x0 + 6, 0, z0}, {x1 + 6, 0, z1}, {x1 - 6, 0, z1});
    }
    for (int i = 0; i < 100; ++i) {
        for (int j = 0; j < 200; ++j) {
            float x = -1000.0f + i * 20, z = j * 20.0f;
            tri({x, -0.5f, z}, {x + 20, -0.5f, z}, {x, -0.5f, z + 20});
            tri({x + 20, -0.5f, z}, {x + 20, -0.5f, z + 20}, {x, -0.5f, z + 20});
        }
    }
    return m;
}

const std::shared_ptr<TriangleMesh>& sharedMesh() {
    static std::shared_ptr<TriangleMesh> mesh = levelMesh();
    return mesh;
}

void addLevel(PhysicsWorld& w) {
    ColliderDesc d;
    d.owner = 1;
    d.shape = ColliderShape::Mesh;
    d.mesh = sharedMesh();
    d.layer = 15;
    w.createCollider(d);
}

struct Car {
    PhysicsBody* body;
    std::vector<PhysicsWheel*> wheels;
};

Car addTrafficCar(PhysicsWorld& w, PhysicsOwnerId id, Vec3 at) {
    BodyDesc bd;
    bd.owner = id;
    bd.mass = 1200;
    bd.pose.position = at;
    Car car{w.createBody(bd), {}};
    ColliderDesc cd;
    cd.owner = id;
    cd.size = Vec3(2.0f, 1.2f, 4.4f);
    w.createCollider(cd, car.body);
    for (int k = 0; k < 4; ++k) {
        WheelDesc wd;
        wd.owner = id;
        wd.position = Vec3((k & 1) ? 0.9f : -0.9f, -0.2f, (k & 2) ? 1.4f : -1.4f);
        wd.radius = 0.35f;
        wd.suspensionDistance = 0.4f;
        wd.spring = 40000;
        wd.damper = 4000;
        PhysicsWheel* wheel = w.createWheel(*car.body, wd);
        wheel->setMotorTorque(800 * 0.35f);  // the baseline's 800 N engine force per wheel
        car.wheels.push_back(wheel);
    }
    return car;
}

// An 8 t truck on six wheels pulling a 10 t trailer on three axles' worth of wheels.
void addTruckAndTrailer(PhysicsWorld& w, Vec3 at) {
    BodyDesc td;
    td.owner = 9000;
    td.mass = 8000;
    td.pose.position = at;
    PhysicsBody* truck = w.createBody(td);
    ColliderDesc cab;
    cab.owner = 9001;
    cab.size = Vec3(2.5f, 2.6f, 2.2f);
    cab.pose.position = Vec3(0, 1.0f, 2.4f);
    w.createCollider(cab, truck);
    ColliderDesc chassis;
    chassis.owner = 9002;
    chassis.size = Vec3(2.4f, 0.6f, 7.0f);
    w.createCollider(chassis, truck);
    const float truckZ[3] = {2.6f, -1.6f, -2.9f};
    for (float z : truckZ) {
        for (float x : {-1.05f, 1.05f}) {
            WheelDesc wd;
            wd.owner = 9003;
            wd.position = Vec3(x, -0.3f, z);
            wd.radius = 0.52f;
            wd.spring = 220000;
            wd.damper = 18000;
            w.createWheel(*truck, wd)->setMotorTorque(1500);
        }
    }
    BodyDesc rd;
    rd.owner = 9100;
    rd.mass = 10000;
    rd.pose.position = at + Vec3(0, 0.4f, -9.0f);
    PhysicsBody* trailer = w.createBody(rd);
    ColliderDesc deck;
    deck.owner = 9101;
    deck.size = Vec3(2.5f, 1.0f, 12.0f);
    w.createCollider(deck, trailer);
    for (float z : {-3.5f, -4.8f}) {
        for (float x : {-1.05f, 1.05f}) {
            WheelDesc wd;
            wd.owner = 9102;
            wd.position = Vec3(x, -0.6f, z);
            wd.radius = 0.52f;
            wd.spring = 220000;
            wd.damper = 18000;
            w.createWheel(*trailer, wd);
        }
    }
    HitchJointDesc jd;
    jd.anchor = Vec3(0, -0.2f, 5.5f);
    w.createJoint(*trailer, jd)->setConnectedBody(truck);
}

struct TrafficScene {
    PhysicsWorld world;
    std::vector<Car> cars;
    TrafficScene(int count, bool truck) {
        addLevel(world);
        for (int i = 0; i < count; ++i) {
            float z = 20.0f + i * 15, x = roadX(z) + ((i & 1) ? 3.0f : -3.0f);
            cars.push_back(addTrafficCar(world, PhysicsOwnerId(100 + i), Vec3(x, 1.2f, z)));
        }
        if (truck) addTruckAndTrailer(world, Vec3(roadX(10) - 3, 1.4f, 5));
        for (int i = 0; i < 240; ++i) world.step();  // two seconds to settle and roll
    }
    // What each traffic car asks every step: three rays ahead, one down.
    int lookAhead() {
        int hits = 0;
        for (const Car& c : cars) {
            Vec3 o = c.body->worldCenterOfMass();
            Vec3 f = c.body->pose().rotation * Vec3(0, 0, 1);
            PhysicsRayHit hit;
            hits += world.raycast(o, f, 5, hit);
            hits += world.raycast(o, f, 50, hit);
            hits += world.raycast(o, f, 40, hit);
            hits += world.raycast(o, Vec3(0, -1, 0), 2, hit);
        }
        return hits;
    }
};

void BM_Rays(benchmark::State& state) {
    PhysicsWorld w;
    addLevel(w);
    w.step();
    const int n = 10000;
    std::vector<std::pair<Vec3, Vec3>> rays;  // origin, end: the baseline's mix
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> U(0, 1);
    for (int k = 0; k < n; ++k) {
        float z = U(rng) * 4000;
        float x = roadX(z) + (U(rng) - 0.5f) * 10;
        Vec3 a(x, 1.0f, z);
        rays.push_back({a, k % 4 == 0 ? Vec3(0, 0, 50) : Vec3(0, -2, 0)});
    }
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [origin, span] : rays) {
            PhysicsRayHit hit;
            hits += w.raycast(origin, glm::normalize(span), glm::length(span), hit);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["us_per_ray"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}

void stepBenchmark(benchmark::State& state, bool truck) {
    TrafficScene scene(int(state.range(0)), truck);
    int hits = 0;
    for (auto _ : state) {
        scene.world.step();
        hits += scene.lookAhead();
    }
    benchmark::DoNotOptimize(hits);
}

void BM_StepCars(benchmark::State& state) { stepBenchmark(state, false); }
void BM_StepTruckTrailerCars(benchmark::State& state) { stepBenchmark(state, true); }

}  // namespace

// 300 steps per run as in the baseline; five runs for a median.
BENCHMARK(BM_Rays)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepCars)->Arg(10)->Arg(50)->Arg(200)->Iterations(300)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepTruckTrailerCars)->Arg(10)->Arg(50)->Arg(200)->Iterations(300)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    LogConfig::setConsole(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
