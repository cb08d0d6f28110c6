// Level 1's own traffic data: its spawners fill both roads of the crossing,
// and every car sets off along its lane, towards a waypoint ahead of it.
#include "TrafficScene.h"

#include "platform/core/Log.h"
#include "traffic/CreateAIplayers.h"

namespace traffic_test {

TEST_F(TrafficScene, Level1FillsBothRoadsAndEveryCarSetsOffAlongItsLane) {
    LogCapture log;
    GameObject* level = Resources::prefab("Prefabs/Level1");
    ASSERT_NE(level, nullptr);
    GameObject* live = engine.Instantiate(*level);
    seconds(4.5f);
    EXPECT_EQ(log.errorCount(), 0);
    const struct { const char* spawner; size_t cars; } roads[] = {{"Traffic/NorthSouthSpawner", 6},
                                                                   {"Traffic/EastWestSpawner", 5}};
    for (auto& road : roads) {
        auto* spawner = live->findChild(road.spawner)->GetComponent<game::CreateAIplayers>();
        ASSERT_EQ(spawner->Allmovingvehilces.size(), road.cars) << road.spawner;
        for (size_t i = 0; i < road.cars; ++i) {
            MovingAICar& car = *spawner->Allmovingvehilces[i];
            const Transform& marker = spawner->Allvehicles[i]->transform();
            const Vec3 pos = car.transform().position();
            const Vec3 heading = marker.forward();
            const Vec3 moved = pos - marker.position();
            EXPECT_GT(glm::dot(moved, heading), 5) << road.spawner << " car " << i << ": drove on along its lane";
            // Taking the part along the heading out of the movement leaves the drift off the lane.
            // With heading (0, 0, 1) and movement (0.3, 0, 8), the car went 8 along and drifted
            // 0.3.
            EXPECT_LT(glm::length(moved - heading * glm::dot(moved, heading)), 1.0f) << road.spawner << " car " << i;
            ASSERT_FALSE(car.waypoints.empty());
            const Vec3 target = car.waypoints[size_t(car.currentWaypoint)]->transform().position();
            // A positive dot product means the waypoint lies less than 90 degrees off the car's
            // nose.
            EXPECT_GT(glm::dot(target - pos, car.transform().forward()), 0) << road.spawner << " car " << i
                                                                            << ": its next waypoint is ahead";
        }
    }
}

}  // namespace traffic_test
