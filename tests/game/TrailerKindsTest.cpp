// Every trailer kind couples as the flatbed does: in the real play scene,
// the level's own trailer (flatbed with crates, box van or tanker, as its
// description names it) snaps under the truck at the contact, comes alive
// one second later (jointed to the truck, controller, wheels and lights
// on, physics released, its cargo released) and follows the truck, its
// wheel models rolling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/TrailerController.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"
#include "play/GameManager.h"
#include "play/MiniMapController.h"
#include "play/PlayerManager.h"
#include "progress/GameEnums.h"
#include "truck/TrailerTrigger.h"

using namespace platform;
using namespace game;

namespace {

struct Case {
    int level;
    const char* kind;
};

// What the trailer's body shows: a tank, a box, or an open deck.
std::string kindOf(const GameObject& trailer) {
    if (trailer.findChild("Body/Tank")) return "tanker";
    if (trailer.findChild("Body/Box")) return "box";
    if (trailer.findChild("Body/Deck") && trailer.findChild("Cargo")) return "flatbed";
    return "unknown";
}

class TrailerKinds : public ::testing::TestWithParam<Case> {
protected:
    Engine engine;
    LogCapture log;
    void TearDown() override {
        VehicleHooks::get().clear();
        MiniMapController::mapObjects->clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
};

TEST_P(TrailerKinds, CouplesLikeEveryOtherKind) {
    const Case c = GetParam();
    VehicleHooks::get().clear();
    MiniMapController::mapObjects->clear();
    LevelSelection::levelToLoad = c.level;
    GameEnums::currentVehicleNum = 0;
    GameEnums::setHelp(1);
    ASSERT_TRUE(SceneManager::system().loadFileAsScene(dataPath("scenes/1_PlayArea.json"), "1_PlayArea"));
    frames(90);  // past the uncoupling at one second

    const std::string root = "/Levels/Level" + std::to_string(c.level);
    GameObject* trailer = engine.findByPath(root + "/Trailer");
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(kindOf(*trailer), c.kind);
    GameObject& truck = *GameManager::instance->myTruck;
    TrailerTrigger& coupling = *truck.GetComponent<TrailerTrigger>();
    EXPECT_EQ(coupling.truckTrailer.get(), trailer);
    Rigidbody& body = *trailer->GetComponent<Rigidbody>();
    EXPECT_TRUE(body.kinematic());
    EXPECT_FALSE(trailer->findChild("Wheels")->activeSelf()) << "uncoupled: wheels hidden";
    EXPECT_FALSE(coupling.trailerAttached);

    coupling.OnTriggerEnter(*engine.findByPath(root + "/TrailerCouplingVolume")->GetComponent<Collider>());
    EXPECT_EQ(trailer->parent(), &truck) << "snapped under the truck at the contact";
    EXPECT_EQ(trailer->transform().localPosition(), PlayerManager::_instance->trailerAttachPosition);
    frames(54);  // 0.9 s: still riding rigidly
    EXPECT_FALSE(coupling.trailerAttached);
    EXPECT_TRUE(body.kinematic());
    frames(7);  // 1.0 s: alive
    EXPECT_TRUE(coupling.trailerAttached);
    EXPECT_FALSE(body.kinematic());
    EXPECT_EQ(trailer->GetComponent<ConfigurableJoint>()->connectedBody, truck.GetComponent<Rigidbody>());
    EXPECT_TRUE(trailer->GetComponent<TrailerController>()->enabled());
    EXPECT_TRUE(trailer->findChild("Wheels")->activeInHierarchy());
    EXPECT_TRUE(trailer->findChild("Wheels")->child(0)->GetComponent<WheelCollider>()->enabled());
    EXPECT_TRUE(trailer->findChild("Wheels")->child(1)->GetComponent<WheelCollider>()->enabled());
    EXPECT_TRUE(trailer->findChild("Lights")->activeInHierarchy());
    for (const auto& piece : coupling.goodsToTransport) EXPECT_FALSE(piece->GetComponent<Rigidbody>()->kinematic());
    const GameObject* cargo = trailer->findChild("Cargo");
    EXPECT_EQ(coupling.goodsToTransport.size(), cargo ? cargo->childCount() : 0u) << "every loose piece, and only those";

    // Pulled along: after a few seconds under throttle the trailer is still at the hitch.
    VehicleController& vc = *truck.GetComponent<VehicleController>();
    vc.StartEngine();
    frames(80);
    vc.gasInput = 1;
    frames(240);
    // Its wheel models roll: over a second each turns about its axle by the
    // distance the trailer went over the wheel's radius.
    GameObject* wheelModel = trailer->findChild("Body/WheelAL");
    ASSERT_NE(wheelModel, nullptr);
    const float radius = trailer->findChild("Wheels")->child(0)->GetComponent<WheelCollider>()->radius;
    auto spin = [&] {
        const Quat rel = glm::inverse(trailer->transform().rotation()) * wheelModel->transform().rotation();
        const Vec3 f = rel * Vec3(0, 0, 1);
        return std::atan2(-f.y, f.z);
    };
    float turned = 0, last = spin();
    const Vec3 from = trailer->transform().position();
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float now = spin();
        turned += std::remainder(now - last, glm::two_pi<float>());
        last = now;
    }
    const float went = glm::length(trailer->transform().position() - from);
    ASSERT_GT(went, 1.0f);
    EXPECT_NEAR(std::fabs(turned), went / radius, 0.2f * went / radius) << "wheel models roll with the trailer";
    EXPECT_GT(vc.speed, 5.0f) << "the truck pulls it away";
    const Vec3 hitch = truck.transform().TransformPoint(PlayerManager::_instance->trailerAttachPosition);
    EXPECT_LT(glm::distance(trailer->transform().position(), hitch), 1.0f);
    EXPECT_GT(trailer->transform().up().y, 0.95f) << "upright";
    EXPECT_EQ(log.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(LevelsOneToFive, TrailerKinds,
                         ::testing::Values(Case{1, "flatbed"}, Case{2, "box"}, Case{3, "tanker"}, Case{4, "flatbed"},
                                           Case{5, "box"}),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return "Level" + std::to_string(p.param.level) + "_" + p.param.kind;
                         });

}  // namespace
