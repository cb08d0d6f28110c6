// A rig gone over on its side is set back on its wheels on the road after a
// short wait, trailer straight behind; one standing upright, wherever it is,
// is left alone.
#include <gtest/gtest.h>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/RoadPath.h"
#include "platform/vehicle/RouteFollower.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/RigRecovery.h"
#include "progress/GameEnums.h"
#include "truck/TrailerTrigger.h"

using namespace platform;
using namespace game;

// Measures the lean of a rig and then puts a hitched one through the real play scene: upright in a
// field, where it must stay, and on its side, where it must be set back on the road. The first
// test pins down the angle that the second one relies on for its checks. Turning about the
// vertical adds nothing, so (25, 90, 0) leans 25 degrees, while (180, 0, 0) is upside down at 180.
// The second test's stages build on each other, as the trailer hitched at the start must still be
// attached at the end.
TEST(RigRecovery, TiltIsTheUpAxisLeanFromTheVertical) {
    Engine engine;
    GameObject& g = *engine.createObject("Probe");
    const std::pair<Vec3, float> cases[] = {
        {{0, 0, 0}, 0}, {{0, 137, 0}, 0}, {{0, 0, 30}, 30}, {{25, 90, 0}, 25}, {{0, 0, 90}, 90}, {{180, 0, 0}, 180}};
    for (auto [euler, degrees] : cases) {
        g.transform().setRotation(eulerDegrees(euler));
        EXPECT_NEAR(RigRecovery::tilt(g.transform()), degrees, 0.05f) << euler.x << " " << euler.y << " " << euler.z;
    }
}

namespace {

// A plain struct, not a gtest fixture. A constructor cannot use ASSERT, so the load's result is
// kept in loaded, and the test must check it before calling truck() or road(), which follow
// pointers set up by the scene.
struct PlayScene {
    Engine engine;
    PlayScene() {
        LevelSelection::levelToLoad = 1;
        GameEnums::currentVehicleNum = 0;
        GameEnums::setHelp(1);
        loaded = SceneManager::system().loadFileAsScene(dataPath("scenes/1_PlayArea.json"), "1_PlayArea");
        frames(6);
    }
    void frames(int n) { for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f); }
    GameObject& truck() { return *GameManager::instance->myTruck; }
    DriveLine road() { return LevelManager::instance->gameObject().GetComponentInChildren<RoadPath>()->groundLine(); }
    bool loaded = false;
};

}  // namespace

TEST(RigRecovery, ARigOnItsSideIsPutBackOnTheRoadWithItsTrailerBehindAnUprightOneIsLeftAlone) {
    PlayScene play;
    ASSERT_TRUE(play.loaded);
    GameObject* coupling = play.engine.findByPath("/Levels/Level1/TrailerCouplingVolume");
    GameObject* hint = play.engine.findByPath("/Canvas/HUD/RolledOverHint");
    ASSERT_TRUE(coupling && hint);
    // Taking the position and rotation of the coupling volume lets the game hitch the trailer by
    // itself within the 150 frames (2.5 s).
    play.truck().transform().setPosition(coupling->transform().position());
    play.truck().transform().setRotation(coupling->transform().rotation());
    play.frames(150);
    TrailerTrigger* trigger = TrailerTrigger::_instance.get();
    ASSERT_TRUE(trigger && trigger->trailerAttached) << "hitched on the bay";
    GameObject& trailer = *trigger->truckTrailer;
    // A laden semi-trailer stands nose-down a little on its coupling.
    const float trailerStands = RigRecovery::tilt(trailer.transform());

    // Upright in the field beside the road: it stays where the player left it.
    const DriveLine road = play.road();
    const Vec3 start = play.truck().transform().position();
    const Vec3 field = start + Vec3(-30, 0.3f, 10);
    play.truck().transform().setPosition(field);
    // 5 s is longer than the 3.5 s in which the rolled rig below is recovered, so a recovery that
    // wrongly took in upright rigs would show here.
    play.frames(5 * 60);
    // flat() leaves out the height, so settling onto the ground does not count as being moved.
    EXPECT_LT(glm::distance(flat(play.truck().transform().position()), flat(field)), 1.0f) << "an upright rig is not moved";
    EXPECT_FALSE(hint->activeSelf());

    // On its side there.
    play.truck().transform().setPosition(start + Vec3(-30, 1.5f, 10));
    // A roll of 90 degrees with a heading of 70, so the recovery has to correct both the lean and
    // the direction.
    play.truck().transform().setRotation(eulerDegrees(0, 70, 90));
    // One second in, the rig must still be lying there with the hint up; 150 frames later, 3.5 s
    // in all, the hint must be gone.
    play.frames(60);
    EXPECT_GT(RigRecovery::tilt(play.truck().transform()), 60.0f) << "it lies on its side";
    EXPECT_TRUE(hint->activeSelf()) << "the player is told what happens";
    play.frames(150);
    EXPECT_FALSE(hint->activeSelf());
    play.frames(240);  // the rig settles on its springs, the cargo on its deck

    const Transform& t = play.truck().transform();
    EXPECT_LT(RigRecovery::tilt(t), 8.0f) << "on its wheels";
    EXPECT_LT(RigRecovery::tilt(trailer.transform()), trailerStands + 3.0f) << "and the trailer on its, hitched at " << trailerStands;
    // Projects onto the nearest point of the road: distance is how far off the line the truck
    // stands, and s is the place along it where the road's direction is read.
    const DriveLine::Projection on = road.project(flat(t.position()));
    EXPECT_LT(on.distance, 3.0f) << "in a lane of the road";
    // A dot product of 0.97 allows about 14 degrees between the truck's heading and the road.
    EXPECT_GT(glm::dot(flat(t.forward()), road.direction(on.s)), 0.97f) << "facing the way the road runs";
    EXPECT_TRUE(trigger->trailerAttached);
    // In the truck's own axes negative z is behind and x is sideways, so the check holds whichever
    // way the road runs.
    const Vec3 behind = t.InverseTransformPoint(trailer.transform().position());
    EXPECT_LT(behind.z, -2.0f) << "the trailer behind the truck";
    EXPECT_LT(std::abs(behind.x), 0.5f) << "and straight";
    EXPECT_LT(glm::length(play.truck().GetComponent<Rigidbody>()->velocity()), 1.0f) << "at rest";
}
