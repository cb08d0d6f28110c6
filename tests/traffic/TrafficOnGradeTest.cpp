// Traffic cars drive on the ground's real heights: up a 6 % grade (a road
// climbing a hill, as level 1's does) a car keeps its wheels on the road and
// its height follows the road's profile, instead of running on at the height
// it started or sinking into the slope.
#include <cmath>

#include "traffic/TrafficScene.h"

using namespace traffic_test;

TEST_F(TrafficScene, ACarClimbingAGradeFollowsTheRoadsHeight) {
    const float grade = 0.06f;
    // A ramp from z = 0 up along +z, its surface through the flat ground's edge.
    const Quat tilt = glm::angleAxis(-std::atan(grade), Vec3(1, 0, 0));
    GameObject* ramp = engine.createObject("Ramp");
    ramp->setLayer(MovingAICar::kDrivableLayer);
    ramp->transform().setPositionAndRotation(tilt * Vec3(0, -1, 110), tilt);
    ramp->AddComponent<BoxCollider>()->size = Vec3(400, 2, 220);
    auto roadHeight = [&](float z) { return z > 0 ? grade * z : 0.0f; };

    std::vector<Vec3> points;
    for (float z = -80; z <= 190; z += 20) points.push_back(Vec3(0, roadHeight(z), z));
    MovingAICar* car = spawnCar(1, Vec3(0, 0.3f, -100), 0, route("Climb", points));
    ASSERT_NE(car, nullptr);
    const Transform& t = car->transform();
    float worst = 0, highest = 0;
    for (int i = 0; i < 60 * 25 && t.position().z < 150; ++i) {
        frames(1);
        if (t.position().z > 10) worst = std::max(worst, std::abs(t.position().y - roadHeight(t.position().z)));
        highest = std::max(highest, t.position().y);
    }
    ASSERT_GT(t.position().z, 60.0f) << "the car drove up the grade";
    EXPECT_GT(highest, 3.5f) << "it climbed with the road (6 m up at 100 m)";
    EXPECT_LT(worst, 0.6f) << "its height stayed on the road's profile";
}
