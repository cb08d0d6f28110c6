// The HUD's "Blocked" line on a real fleet truck: on a flat box, the driver
// holds the accelerator (or S in reverse) and the truck stands still, held
// either by something solid in its way or by something that is not (its own
// brakes, a wall beside it, the rising ground of a bank). Only the first
// reads as blocked, and the line says which way to go.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"
#include "play/BlockedHint.h"

namespace {

using namespace platform;
using namespace game;

constexpr int kDrivable = 15;

struct Box {
    Vec3 centre, size;
    float pitchDeg = 0;  // a bank rising ahead
    int layer = 0;
};

struct Case {
    std::string what;
    std::vector<Box> boxes;  // besides the ground; the truck starts at the origin facing +z
    bool reverse;            // S held instead of W
    bool handbrake;          // held on the spring brake: a stall with nothing in the way
    bool blocked;
    float groundPitchDeg = 0;  // the whole ground tilted, uphill ahead
};

// Drivable ground rising at `deg` from `startZ` on: the top face of a
// tilted slab crosses the level ground there.
Box bankFrom(float startZ, float deg) {
    const float a = glm::radians(deg);
    return {Vec3(0, 3 * std::sin(a) - 0.5f * std::cos(a), startZ + 0.5f * std::sin(a) + 3 * std::cos(a)), Vec3(10, 1, 12), deg, kDrivable};
}

class BlockedHintOnATruck : public ::testing::TestWithParam<Case> {
protected:
    Engine engine;
    void SetUp() override {
        VehicleHooks::get().clear();
        PhysicsLayers::resetAll();
    }
    void TearDown() override { VehicleHooks::get().clear(); }
    GameObject* box(const Box& b) {
        GameObject* g = engine.createObject("Box");
        g->setLayer(b.layer);
        g->transform().setPosition(b.centre);
        g->transform().setRotation(eulerDegrees(-b.pitchDeg, 0, 0));
        g->AddComponent<BoxCollider>()->size = b.size;
        return g;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
};

TEST_P(BlockedHintOnATruck, ShowsOnlyWhenSomethingSolidHoldsTheRig) {
    const Case& c = GetParam();
    box({Vec3(0, -1, 0), Vec3(200, 2, 200), c.groundPitchDeg, kDrivable});
    for (const Box& b : c.boxes) box(b);
    if (c.what.find("bank") != std::string::npos) {
        frames(1);
        RaycastHit ground;
        ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 6.8f), Vec3(0, -1, 0), ground, 20));
        ASSERT_NEAR(ground.point.y, std::tan(glm::radians(35.0f)), 0.05f) << "the bank rises from 5.8 m ahead";
    }
    LogCapture log;
    GameObject* hint = engine.createObject("Hint");
    GameObject* label = engine.createObject("Text", hint);
    Text* text = label->AddComponent<Text>();
    hint->SetActive(false);
    auto* hud = engine.createObject("HintRig")->AddComponent<BlockedHint>();
    hud->hint = Handle<GameObject>(hint);

    GameObject* t = Resources::prefab("Prefabs/Truck1");
    ASSERT_NE(t, nullptr);
    GameObject* truck = engine.Instantiate(*t, Vec3(0, 0.4f, 0), Quat(1, 0, 0, 0));
    auto* vc = truck->GetComponent<VehicleController>();
    auto* rb = truck->GetComponent<Rigidbody>();
    ASSERT_TRUE(vc && rb);
    frames(30);
    vc->StartEngine();
    frames(int((vc->engineStartDelay + 0.2f) * 60));
    ASSERT_TRUE(vc->engineRunning);

    // Up to 12 s of the pedal held: long enough to roll into what is there
    // and stand against it for more than the hold time.
    bool shown = false;
    const float start = truck->transform().position().z;
    for (int i = 0; i < 12 * 60 && !shown; ++i) {
        vc->gasInput = c.reverse ? 0.0f : 1.0f;
        vc->brakeInput = c.reverse ? 1.0f : 0.0f;
        vc->handbrakeInput = c.handbrake ? 1.0f : 0.0f;
        frames(1);
        shown = hint->activeSelf();
    }
    const float moved = std::abs(truck->transform().position().z - start);
    EXPECT_EQ(shown, c.blocked) << c.what << " (moved " << moved << " m)";
    EXPECT_LT(moved, 12.0f) << c.what << ": the truck was held, not driving off";
    if (c.blocked) {
        EXPECT_EQ(text->text, c.reverse ? hud->behindText : hud->aheadText) << c.what;
        // The log names what holds it, the way a player's report needs.
        EXPECT_EQ(log.count(std::string("Blocked ") + (c.reverse ? "behind" : "ahead") + " by /Box"), 1) << c.what;
        // The driver backs away as told: the line goes.
        for (int i = 0; i < 4 * 60 && hint->activeSelf(); ++i) {
            vc->gasInput = c.reverse ? 1.0f : 0.0f;
            vc->brakeInput = c.reverse ? 0.0f : 1.0f;
            vc->handbrakeInput = 0;
            frames(1);
        }
        EXPECT_FALSE(hint->activeSelf()) << c.what << ": gone once the truck has moved away";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stands, BlockedHintOnATruck,
    ::testing::Values(
        Case{"a wall ahead, W held", {{Vec3(0, 1.5f, 9), Vec3(8, 3, 0.5f)}}, false, false, true},
        Case{"a post ahead of the cab's left corner, W held", {{Vec3(-1.0f, 1.5f, 9), Vec3(0.4f, 3, 0.4f)}}, false, false, true},
        Case{"a wall behind, S held in reverse", {{Vec3(0, 1.5f, -9), Vec3(8, 3, 0.5f)}}, true, false, true},
        Case{"nothing in the way, W held against the brakes", {}, false, true, false},
        Case{"a wall close beside the cab, W held against the brakes", {{Vec3(1.6f, 1.5f, 0), Vec3(0.5f, 3, 30)}}, false, true, false},
        Case{"stalled on an 8 degree grade, W held against the brakes", {}, false, true, false, 8.0f},
        Case{"a bank too steep to climb (35 degrees) 1 m past the bumper, W held", {bankFrom(5.8f, 35.0f)}, false, false, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
