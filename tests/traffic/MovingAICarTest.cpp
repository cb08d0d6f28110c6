// One traffic car on flat ground: its start, its route, its brakes, the
// signal it waits at, the car it queues behind, the surface it drives on.
#include <algorithm>
#include <set>

#include "TrafficScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/vehicle/VehicleController.h"

namespace traffic_test {

namespace {

// The rays' own spec geometry: level, so they reach their full length (the
// level's models dip the centre ray towards the road).
void levelRay(MovingAICar& car) { car.Raycastobj->transform().setLocalRotation(Quat(1, 0, 0, 0)); }

bool brakeLightsOn(MovingAICar& car) {
    return car.Brakelights[0]->activeSelf() && car.Brakelights[1]->activeSelf();
}

}  // namespace

TEST_F(TrafficScene, WaitsTwoSecondsThenFollowsItsLane) {
    MovingAICar* car = spawnCar(1, Vec3(0, 0.6f, -100), 0, straightRoute());
    seconds(1.9f);
    EXPECT_FALSE(car->Started);
    EXPECT_LT(speed(*car), 0.3f) << "the first two seconds the car stands";
    EXPECT_FALSE(car->FrontLeftWheel->enabled());
    seconds(8);
    EXPECT_TRUE(car->Started);
    const Vec3 p = car->transform().position();
    EXPECT_GT(p.z, -70) << "it drove along its route";
    EXPECT_NEAR(p.x, 0, 0.5f) << "and kept to it";
    EXPECT_GT(p.y, -0.2f) << "on its wheels, not on its belly";
    EXPECT_GT(car->transform().up().y, 0.95f);
}

TEST_F(TrafficScene, LoopSkipsTheLastChildUnlessTheCarStartsFacingIt) {
    // A triangle 0-1-2 and a fourth waypoint far away.
    GameObject* r = route("Loop", {Vec3(0, 0, 30), Vec3(40, 0, 50), Vec3(40, 0, -10), Vec3(-120, 0, -120)});
    MovingAICar* car = spawnCar(2, Vec3(0, 0.6f, -10), 0, r);
    std::vector<int> order{car->currentWaypoint};
    for (int f = 0; f < 60 * 35; ++f) {
        frames(1);
        if (car->currentWaypoint != order.back()) order.push_back(car->currentWaypoint);
    }
    ASSERT_GE(order.size(), 7u) << "the car went round at least twice";
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], int(i % 3)) << "step " << i;

    // Facing the fourth one (it carries a volume the waypoint ray meets), the car starts with it.
    GameObject* r2 = route("Facing", {Vec3(100, 0, 60), Vec3(160, 0, 70), Vec3(160, 0, -20), Vec3(100, 0, 20)});
    GameObject* w3 = r2->child(3);
    auto* c = w3->AddComponent<BoxCollider>();
    c->size = Vec3(0.4f, 3, 0.4f);
    c->center = Vec3(0, 1.5f, 0);
    c->isTrigger = true;
    MovingAICar* facing = spawnCar(3, Vec3(100, 0.6f, -5), 0, r2);
    levelRay(*facing);
    MovingAICar* reversed = spawnCar(4, Vec3(-100, 0.6f, -5), 0, r2);
    reversed->Istwoway = true;
    seconds(2.05f);
    EXPECT_EQ(facing->currentWaypoint, 3);
    ASSERT_EQ(reversed->waypoints.size(), 4u);
    EXPECT_EQ(reversed->waypoints[0].get(), w3) << "two-way cars take the children last first";
    seconds(2.5f);
    EXPECT_EQ(facing->currentWaypoint, 0) << "from the last child the route goes back to the first";
}

struct AheadCase {
    const char* tag;
    bool brakes;
};

TEST_F(TrafficScene, BrakesForCarsAndTheTruckCloseAheadButNotForAnythingElse) {
    const AheadCase cases[] = {{"AI", true}, {"Player", true}, {"Untagged", false}};
    std::vector<MovingAICar*> cars;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float x = -120 + 60.0f * float(i);
        box(std::string("Ahead") + cases[i].tag, Vec3(x, 0.75f, -60), Vec3(1.8f, 1.5f, 4), 0, cases[i].tag);
        cars.push_back(spawnCar(5, Vec3(x, 0.6f, -100), 0, straightRoute(x)));
    }
    std::vector<bool> everSlowed(cars.size(), false);
    for (int f = 0; f < 60 * 12; ++f) {
        frames(1);
        for (size_t i = 0; i < cars.size(); ++i) everSlowed[i] = everSlowed[i] || cars[i]->Isslowdown;
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        const AheadCase& c = cases[i];
        MovingAICar* car = cars[i];
        const float gap = -62.0f - front(*car).z;
        if (c.brakes) {
            EXPECT_TRUE(car->Isslowdown) << c.tag;
            EXPECT_TRUE(brakeLightsOn(*car)) << c.tag;
            EXPECT_LT(speed(*car), 0.5f) << c.tag;
            EXPECT_GT(gap, 0.3f) << c.tag << ": stopped short of it";
            EXPECT_LT(gap, 5.0f) << c.tag;
            EXPECT_FALSE(car->IsRedSignal) << c.tag << ": braking is not waiting at a signal";
        } else {
            EXPECT_FALSE(everSlowed[i]) << c.tag;
            EXPECT_LT(gap, 0.5f) << c.tag << ": drove up to it";
        }
    }
}

TEST_F(TrafficScene, WaitsFrozenAtARedSignalFacingItAndGoesWhenItOpens) {
    GameObject* red = box("StopVolume", Vec3(0, 1.5f, -60), Vec3(3.3f, 3, 1.5f), 180, "Redsignal", true);
    MovingAICar* car = spawnCar(6, Vec3(0, 0.6f, -100), 0, straightRoute());
    seconds(10);
    EXPECT_TRUE(car->IsRedSignal);
    EXPECT_TRUE(body(*car).kinematic()) << "held in place";
    EXPECT_TRUE(brakeLightsOn(*car));
    const float gap = -60.75f - front(*car).z;
    EXPECT_GT(gap, 0) << "before the volume";
    EXPECT_LT(gap, 7) << "close to it, as the dipped ray sees it";
    const Vec3 held = car->transform().position();
    seconds(3);
    EXPECT_LT(glm::length(car->transform().position() - held), 0.01f);

    red->GetComponent<BoxCollider>()->setEnabled(false);  // what a green handler does
    seconds(5);
    EXPECT_FALSE(car->IsRedSignal);
    EXPECT_FALSE(body(*car).kinematic());
    EXPECT_FALSE(brakeLightsOn(*car));
    EXPECT_GT(car->transform().position().z, -55) << "through the open volume";

    // A green-tagged signal releases a held car too.
    red->GetComponent<BoxCollider>()->setEnabled(true);
    red->transform().setPosition(front(*car) + Vec3(0, 0, 4));
    frames(2);
    ASSERT_TRUE(car->IsRedSignal);
    red->setTag("Greensignal");
    frames(2);
    EXPECT_FALSE(car->IsRedSignal);
}

TEST(TrafficFacing, ASignalFacesACarWhenTheirHeadingsDifferBy170DegreesOrMore) {
    const struct { float car, signal; bool faces; } cases[] = {
        {0, 180, true}, {0, 170, true}, {0, 169, false}, {90, 270, true}, {270, 90, true},
        {350, 170, true}, {10, 185, true}, {355, 175, true}, {0, 0, false}, {90, 0, false},
        // Headings are compared the short way round: 5 and 355 point the same way.
        {5, 355, false}, {355, 5, false}, {5, 185, true},
    };
    for (auto& c : cases)
        EXPECT_EQ(game::MovingAICar::facesCar(c.car, c.signal), c.faces) << c.car << " vs " << c.signal;
}

TEST_F(TrafficScene, ASignalTurnedAwayOrSeenFromBehindHoldsNoCar) {
    // Same direction as the car (seen from behind) and side-on.
    box("Behind", Vec3(0, 1.5f, -70), Vec3(3.3f, 3, 1.5f), 0, "Redsignal", true);
    box("SideOn", Vec3(20, 1.5f, -70), Vec3(3.3f, 3, 1.5f), 90, "Redsignal", true);
    MovingAICar* a = spawnCar(7, Vec3(0, 0.6f, -100), 0, straightRoute(0));
    MovingAICar* b = spawnCar(8, Vec3(20, 0.6f, -100), 0, straightRoute(20));
    bool held = false;
    for (int f = 0; f < 60 * 8; ++f) {
        frames(1);
        held = held || a->IsRedSignal || b->IsRedSignal;
    }
    EXPECT_FALSE(held);
    EXPECT_GT(a->transform().position().z, -65);
    EXPECT_GT(b->transform().position().z, -65);
}

TEST_F(TrafficScene, QueuesBehindACarHeldAtRedWithinFortyUnitsAndMovesOffWithIt) {
    const struct { float gap; bool queues; } cases[] = {{35, true}, {45, false}};
    float x = -60;
    for (auto& c : cases) {
        GameObject* red = box("Red", Vec3(x, 1.5f, 20), Vec3(3.3f, 3, 1.5f), 180, "Redsignal", true);
        MovingAICar* ahead = spawnCar(9, Vec3(x, 0.6f, 0), 0, straightRoute(x));
        levelRay(*ahead);
        // The car behind: its front `gap` metres from the held car's tail.
        const float aheadTail = -4.7f / 2 - 0.05f;
        const float frontOffset = 4.3f / 2 + 0.12f;
        MovingAICar* behind = spawnCar(3, Vec3(x, 0.6f, aheadTail - c.gap - frontOffset), 0, straightRoute(x));
        levelRay(*behind);
        seconds(2.2f);
        ASSERT_TRUE(ahead->IsRedSignal);
        EXPECT_EQ(behind->IsRedSignal, c.queues) << "gap " << c.gap;
        if (c.queues) {
            red->GetComponent<BoxCollider>()->setEnabled(false);
            frames(2);
            EXPECT_FALSE(ahead->IsRedSignal);
            EXPECT_FALSE(behind->IsRedSignal) << "released with the car ahead";
        }
        x += 30;
    }
}

// Counts how often the object it sits on is switched off and on again.
class SwitchCount : public Component {
    TRUCK_COMPONENT(SwitchCount)
public:
    int offs = 0, ons = 0;
    void OnEnable() override { ++ons; }
    void OnDisable() override { ++offs; }
};

TRUCK_REGISTER(SwitchCount) {}

// Three cars drive up to a red one after another. The first is held by the
// signal, the other two by the car ahead of them: the signal ray of a
// queued car sees the car ahead, not the signal, and the queue ray looking
// at that same car holds it again in the same frame. Held, each must stay
// frozen, lamps lit, frame after frame, and all three go on green.
TEST_F(TrafficScene, AQueueAtARedHoldsSteadilyFrameToFrameAndGoesOnGreen) {
    GameObject* red = box("Red", Vec3(0, 1.5f, -30), Vec3(3.3f, 3, 1.5f), 180, "Redsignal", true);
    std::vector<MovingAICar*> cars;
    std::vector<SwitchCount*> lamps;
    for (int i = 0; i < 3; ++i) {
        MovingAICar* car = spawnCar(3 + i, Vec3(0, 0.6f, -100 - 25.0f * float(i)), 0, straightRoute());
        cars.push_back(car);
        lamps.push_back(car->Brakelights[0]->AddComponent<SwitchCount>());
    }
    // Until all three stand held (the last one 40 m behind the second at most).
    std::vector<int> heldFrom(cars.size(), -1);
    int f = 0;
    for (; f < 60 * 20; ++f) {
        frames(1);
        for (size_t i = 0; i < cars.size(); ++i)
            if (heldFrom[i] < 0 && cars[i]->IsRedSignal) heldFrom[i] = f;
        if (std::find(heldFrom.begin(), heldFrom.end(), -1) == heldFrom.end()) break;
    }
    for (size_t i = 0; i < cars.size(); ++i) ASSERT_GE(heldFrom[i], 0) << "car " << i << " was never held";
    EXPECT_GT(front(*cars[0]).z, -40) << "the first drove up to the signal";
    for (size_t i = 1; i < cars.size(); ++i)
        EXPECT_GT(front(*cars[i]).z, cars[i - 1]->transform().position().z - 15) << "car " << i << " closed up";

    std::vector<int> offs, ons;
    std::vector<Vec3> where;
    for (size_t i = 0; i < cars.size(); ++i) {
        offs.push_back(lamps[i]->offs);
        ons.push_back(lamps[i]->ons);
        where.push_back(cars[i]->transform().position());
    }
    for (int g = 0; g < 90; ++g) {
        frames(1);
        for (size_t i = 0; i < cars.size(); ++i) {
            ASSERT_TRUE(cars[i]->IsRedSignal) << "car " << i << " let go at frame " << g;
            ASSERT_TRUE(body(*cars[i]).kinematic()) << "car " << i << " at frame " << g;
        }
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(lamps[i]->offs, offs[i]) << "car " << i << ": its brake lamps went dark while it was held";
        EXPECT_EQ(lamps[i]->ons, ons[i]) << "car " << i;
        EXPECT_TRUE(brakeLightsOn(*cars[i])) << "car " << i;
        EXPECT_LT(glm::length(cars[i]->transform().position() - where[i]), 0.01f) << "car " << i << " stood still";
    }

    red->GetComponent<BoxCollider>()->setEnabled(false);  // green
    seconds(6);
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_FALSE(cars[i]->IsRedSignal) << "car " << i;
        EXPECT_FALSE(body(*cars[i]).kinematic()) << "car " << i;
        EXPECT_GT(speed(*cars[i]), 3) << "car " << i << " drives on";
        EXPECT_GT(cars[i]->transform().position().z, where[i].z + 10) << "car " << i;
    }
    EXPECT_GT(front(*cars[0]).z, -29) << "through the signal";
}

TEST_F(TrafficScene, NeverQueuesBehindTheTruck) {
    box("Truck", Vec3(0, 1.5f, -85), Vec3(2.5f, 3, 8), 0, "Player");
    MovingAICar* car = spawnCar(10, Vec3(0, 0.6f, -100), 0, straightRoute());
    levelRay(*car);
    seconds(6);
    EXPECT_TRUE(car->Isslowdown);
    EXPECT_FALSE(car->IsRedSignal);
    EXPECT_FALSE(body(*car).kinematic());
}

TEST_F(TrafficScene, StandsWhileItsGroundRayFindsNoDrivableSurface) {
    GameObject* ground = engine.findByName("Ground");
    ground->setLayer(kIgnoreRaycastLayer);  // the wheels stand on it, the rays do not see it
    MovingAICar* car = spawnCar(1, Vec3(0, 0.6f, -100), 0, straightRoute());
    seconds(5);
    EXPECT_FALSE(car->Ismoving);
    EXPECT_LT(speed(*car), 0.3f);
    ground->setLayer(MovingAICar::kDrivableLayer);
    seconds(3);
    EXPECT_TRUE(car->Ismoving);
    EXPECT_GT(speed(*car), 3);
}

TEST_F(TrafficScene, TimeScaleBelowOneStopsDrivingButTheLooksAheadGoOn) {
    MovingAICar* car = spawnCar(2, Vec3(0, 0.6f, -100), 0, straightRoute());
    seconds(4);
    Time::setTimeScale(0.5f);
    const float steer = car->FrontLeftWheel->steerAngle();
    const float torque = car->FrontLeftWheel->motorTorque();
    body(*car).setDrag(0);
    seconds(1);
    EXPECT_FLOAT_EQ(car->FrontLeftWheel->steerAngle(), steer);
    EXPECT_FLOAT_EQ(body(*car).drag, 0) << "no driving step sets the drag";
    EXPECT_FLOAT_EQ(car->FrontLeftWheel->motorTorque(), torque);
    box("Red", front(*car) + Vec3(0, 0.3f, 3), Vec3(3.3f, 3, 1.5f), 180, "Redsignal", true);
    seconds(0.5f);
    EXPECT_TRUE(car->IsRedSignal) << "the signal look still runs";
    Time::setTimeScale(1);
}

TEST_F(TrafficScene, AnObstacleSwitchesTheWheelsOffUntilTheSpaceKey) {
    box("Rock", Vec3(0, 1, -70), Vec3(4, 2, 2), 0, "Obstacle");
    MovingAICar* car = spawnCar(3, Vec3(0, 0.6f, -100), 0, straightRoute());
    seconds(8);
    EXPECT_FALSE(car->FrontLeftWheel->enabled());
    EXPECT_FLOAT_EQ(car->FrontLeftWheel->radius, 0);
    EXPECT_FLOAT_EQ(car->RearLeftWheel->radius, 0) << "a switched-off rear wheel has no radius either";
    seconds(4);
    EXPECT_FALSE(car->RearRightWheel->enabled());
    EXPECT_LT(speed(*car), 0.5f);

    // Only the Space key switches them on again (every car's at once).
    InputState& input = Input::state();
    input.pressKey("space");
    frames(1);
    input.releaseKey("space");
    input.beginFrame();
    EXPECT_TRUE(car->FrontLeftWheel->enabled());
    EXPECT_FLOAT_EQ(car->FrontLeftWheel->radius, car->initialradiusvalue);
    EXPECT_FLOAT_EQ(car->RearLeftWheel->radius, car->initialradiusvalue - 0.15f);
    input.reset();
}

TEST_F(TrafficScene, StartUpSetsSoundsBodyAndPaint) {
    MovingAICar* police = spawnCar(11, Vec3(0, 0.6f, 0), 0, straightRoute());
    frames(2);
    AudioSource& engineSound = *police->Thisaudio;
    EXPECT_TRUE(engineSound.isPlaying());
    EXPECT_TRUE(engineSound.loop);
    EXPECT_FLOAT_EQ(engineSound.volume, 0.75f);
    EXPECT_FLOAT_EQ(engineSound.dopplerLevel, 0);
    EXPECT_FLOAT_EQ(engineSound.minDistance, 20);
    EXPECT_FLOAT_EQ(engineSound.maxDistance, 25);
    EXPECT_EQ(engineSound.clip, police->Vehiclesound);
    AudioSource& siren = *police->Siresound;
    EXPECT_TRUE(siren.isPlaying());
    EXPECT_FLOAT_EQ(siren.volume, 0.15f);
    EXPECT_FLOAT_EQ(siren.minDistance, 15);
    EXPECT_FLOAT_EQ(siren.maxDistance, 20);
    EXPECT_FLOAT_EQ(body(*police).centerOfMass.y, police->vehicleCenterOfMass);
    EXPECT_EQ(body(*police).interpolation, Rigidbody::Interpolation::Interpolate);
    EXPECT_FALSE(police->Brakelights[0]->activeSelf());
    police->Muteallsounds();
    EXPECT_TRUE(engineSound.isPaused());
    EXPECT_TRUE(siren.isPaused());

    // Cars without a siren source play only their engine; paints vary car to car.
    std::set<const void*> paints;
    for (int i = 0; i < 12; ++i) {
        MovingAICar* car = spawnCar(1, Vec3(-150 + 10.0f * i, 0.6f, 100), 0, nullptr);
        frames(1);
        EXPECT_FALSE(car->Siresound.get());
        auto* renderer = car->CarBody->GetComponent<MeshRenderer>();
        const void* tex = renderer->sharedMaterial->mainTexture.get();
        bool known = false;
        for (auto& m : car->CarBodyMaterial) known = known || m->mainTexture.get() == tex;
        EXPECT_TRUE(known) << "the body wears one of its paints";
        paints.insert(tex);
    }
    EXPECT_GT(paints.size(), 1u);
}

TEST_F(TrafficScene, WithoutARouteTheCarSaysSoOnceAndStands) {
    LogCapture log;
    MovingAICar* car = spawnCar(4, Vec3(0, 0.6f, -100), 0, nullptr);
    seconds(5);
    EXPECT_TRUE(car->Started);
    EXPECT_LT(speed(*car), 0.5f);
    EXPECT_EQ(log.count("has no waypoint container"), 1);
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(TrafficScene, ResetPutsTheCarBackWithItsWheelsOff) {
    MovingAICar* car = spawnCar(5, Vec3(0, 0.6f, -100), 0, straightRoute());
    seconds(6);
    ASSERT_GT(glm::length(car->transform().localPosition() - car->Initialpos), 5);
    car->Resetcar();
    seconds(0.2f);
    Rigidbody* rb = car->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(car->Myrigidbody.get(), rb);
    EXPECT_LT(glm::length(car->transform().localPosition() - car->Initialpos), 0.3f);
    EXPECT_FLOAT_EQ(rb->mass, car->Initialmass);
    EXPECT_FLOAT_EQ(car->Speedofvehicle, 30);
    EXPECT_FALSE(car->FrontLeftWheel->enabled());
    seconds(2);
    EXPECT_LT(speed(*car), 0.5f) << "it stays where it was put";
}

TEST(TrafficCarData, ACarWithoutWheelsRaysOrBrakeLampsIsALoadFault) {
    Engine engine;
    LoadedTrees t = SceneLoader::loadText(
        R"({"objects": [{"name": "Car", "components": [{"type": "Rigidbody"}, {"type": "MovingAICar",
            "Raycastobj": ".", "Brakelights": ["."]}]}]})",
        "car.json");
    ASSERT_FALSE(t.ok());
    std::string all;
    for (auto& e : t.errors) all += e + "\n";
    for (const char* field : {"MovingAICar.FrontLeftWheel", "MovingAICar.RearRightWheel", "MovingAICar.RaycastobjLeft",
                              "MovingAICar.RaycastobjRight", "MovingAICar.Brakelights"})
        EXPECT_NE(all.find(field), std::string::npos) << field << " in\n" << all;
    EXPECT_EQ(all.find("MovingAICar.Raycastobj:"), std::string::npos) << all;
}

}  // namespace traffic_test

namespace traffic_test {

// A route up +z that ends in a turning circle (radius 12 m, round to the
// left, back down the other lane), as at the ends of a level's crossing
// roads; the player's rig stands where the test puts it.
struct TurningRound : TrafficScene {
    GameObject* rig = nullptr;

    void SetUp() override {
        TrafficScene::SetUp();
        rig = engine.createObject("PlayerRig");
        rig->AddComponent<Rigidbody>()->setKinematic(true);
        VehicleController::setActivePlayerVehicle(rig->AddComponent<VehicleController>());
    }
    void TearDown() override { VehicleController::setActivePlayerVehicle(nullptr); }

    GameObject* turningRoute() {
        std::vector<Vec3> pts;
        for (float z = -80; z <= 30; z += 20) pts.push_back(Vec3(0, 0, z));
        const Vec3 centre(-4, 0, 50);
        for (int deg = -40; deg <= 220; deg += 20) {
            const float a = glm::radians(float(deg));
            pts.push_back(centre + Vec3(std::cos(a) * 12, 0, std::sin(a) * 12));
        }
        for (float z = 30; z >= -80; z -= 20) pts.push_back(Vec3(-8, 0, z));
        return route("TurnRoute", pts);
    }
};

// A car turning round at a route's end sweeps across the other lane: it
// waits before the turn while the player's rig is in the circle or coming
// through it, and goes on once the rig is clear. A rig behind the car in
// its own lane is not waited for (it would wait behind the car in turn).
TEST_F(TurningRound, TheCarGivesWayToThePlayersRigBeforeTurningRound) {
    struct Case {
        const char* what;
        Vec3 rigAt;
        bool waits;
    } cases[] = {
        {"the rig standing in the circle", Vec3(-4, 1, 50), true},
        {"the rig behind the car in its lane", Vec3(0, 1, -60), false},
        {"the rig far off the road", Vec3(150, 1, -150), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig->transform().setPosition(c.rigAt);
        MovingAICar* car = spawnCar(5, Vec3(0, 0.6f, -90), 0, turningRoute());
        ASSERT_NE(car, nullptr);
        bool turned = false;
        for (int f = 0; f < 60 * 20 && !turned; ++f) {
            frames(1);
            turned = car->transform().position().x < -2 && car->transform().position().z > 40;
        }
        if (c.waits) {
            EXPECT_FALSE(turned) << "swept into the circle with the rig in it";
            EXPECT_TRUE(car->givingWay);
            EXPECT_TRUE(body(*car).kinematic()) << "held before the turn";
            EXPECT_LT(car->transform().position().z, 40.0f);
            // The rig drives on out of the way: the car turns round.
            rig->transform().setPosition(Vec3(150, 1, -150));
            for (int f = 0; f < 60 * 20 && !turned; ++f) {
                frames(1);
                turned = car->transform().position().x < -2 && car->transform().position().z > 40;
            }
            EXPECT_FALSE(car->givingWay);
        }
        EXPECT_TRUE(turned) << "the car went round the circle";
        engine.Destroy(car->gameObject().root());
        frames(1);
    }
}

}  // namespace traffic_test
