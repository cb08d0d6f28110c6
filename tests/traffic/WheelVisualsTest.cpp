// A traffic car's wheel models roll with its speed and the front ones
// steer with it (WheelVisuals).
#include <cmath>

#include "TrafficScene.h"
#include "platform/physics/WheelCollider.h"

namespace traffic_test {
namespace {

struct WheelAngles {
    float yaw;   // degrees about the car's up axis
    float spin;  // radians about the axle
};

// The model's turn relative to its car, split into steering then rolling.
WheelAngles anglesOf(const GameObject& model, const GameObject& car) {
    const Quat rel = glm::inverse(car.transform().rotation()) * model.transform().rotation();
    const Vec3 axle = rel * Vec3(1, 0, 0);
    const float yaw = std::atan2(-axle.z, axle.x);
    const Quat rolled = glm::inverse(glm::angleAxis(yaw, Vec3(0, 1, 0))) * rel;
    const Vec3 f = rolled * Vec3(0, 0, 1);
    return {glm::degrees(yaw), std::atan2(-f.y, f.z)};
}

float wrapped(float a) { return std::remainder(a, glm::two_pi<float>()); }

}  // namespace

TEST_F(TrafficScene, WheelModelsRollWithTheCarsSpeedAndTheFrontOnesSteer) {
    // A straight run, then a bend to the right.
    GameObject* r = route("Bend", {Vec3(0, 0, -80), Vec3(0, 0, -40), Vec3(0, 0, 0), Vec3(20, 0, 30), Vec3(60, 0, 45),
                                   Vec3(120, 0, 50)});
    MovingAICar* car = spawnCar(1, Vec3(0, 0.6f, -100), 0, r);
    ASSERT_TRUE(car);
    GameObject& body = car->gameObject();
    GameObject* front = car->FrontwheelL.get();
    GameObject* rear = car->RearwheelR.get();
    WheelCollider* frontWheel = car->FrontLeftWheel.get();
    ASSERT_TRUE(front && rear && frontWheel);
    seconds(6);
    ASSERT_TRUE(car->Started);

    // Rolling: the angle turned over a second matches the distance driven
    // over the wheel's radius.
    float turned = 0;
    float last = anglesOf(*front, body).spin;
    const Vec3 from = body.transform().position();
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float now = anglesOf(*front, body).spin;
        turned += wrapped(now - last);
        last = now;
    }
    const float driven = glm::length(body.transform().position() - from);
    ASSERT_GT(driven, 3.0f) << "the car drives";
    EXPECT_NEAR(std::fabs(turned), driven / frontWheel->radius, 0.25f * driven / frontWheel->radius);

    // Steering: through the bend the front model's yaw is the collider's
    // steer angle, and the rear one stays straight.
    float mostSteer = 0;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        const float steer = frontWheel->steerAngle();
        EXPECT_NEAR(anglesOf(*front, body).yaw, steer, 1.0f) << "frame " << i;
        EXPECT_NEAR(anglesOf(*rear, body).yaw, 0.0f, 0.5f) << "frame " << i;
        mostSteer = std::max(mostSteer, std::fabs(steer));
        if (HasFailure()) break;
    }
    EXPECT_GT(mostSteer, 5.0f) << "the bend made the car steer";
}

}  // namespace traffic_test
