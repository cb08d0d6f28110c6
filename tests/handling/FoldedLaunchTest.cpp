// A newcomer folds the loaded rig (backing up at full lock, the easiest way
// to jackknife it) and then pulls out forwards, straight or at full lock out
// of the fold. Whatever the fold, up to the coupling's limit, the rig must
// get going at once and unfold: a folded rig that sits at "D1 1350 rpm" with
// W held reads as broken.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "handling/HandlingRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/vehicle/TrailerController.h"
#include "play/BlockedHint.h"

namespace {

using namespace platform;
using handling::Rig;

const TrailerController* trailerOf(Rig& rig) {
    for (TrailerController* t : rig.vc().gameObject().GetComponentsInChildren<TrailerController>()) {
        if (t->towingVehicle() == &rig.vc()) return t;
    }
    return nullptr;
}

struct Pull {
    float foldReached = 0;  // degrees, before the pull
    float kmhAfter2s = 0, kmhAfter5s = 0;
    float metres = 0;       // covered in the 5 s
    float foldAfter = 0;    // degrees at the end
};

// Backs up at full lock until the trailer stands `fold` degrees off the
// truck's line (or at the coupling's limit) and stops; returns the fold.
float foldByReversing(Rig& rig, float fold) {
    VehicleController& vc = rig.vc();
    const TrailerController* trailer = trailerOf(rig);
    if (!trailer) return 0;
    rig.startEngine();
    // Backing up with the wheels turned right folds the trailer's heading
    // the other way, to positive angles.
    float last = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        vc.gasInput = 0;
        vc.brakeInput = 1;
        vc.steerInput = 1;
        rig.step();
        const float a = trailer->articulation();
        if (a >= fold - 8) break;  // it folds about 8 degrees more while it stops
        if (i % 60 == 59) {
            // At the coupling's limit (once backing up: the clutch takes a
            // couple of seconds to bite).
            if (i > 4 * 60 && a - last < 0.2f) break;
            last = a;
        }
    }
    // Stopped at once with the other pedal (W brakes while backing up), as a
    // driver would, then left to stand.
    vc.brakeInput = 0;
    vc.steerInput = 0;
    for (int i = 0; i < 3 * 60 && vc.speed < -1; ++i) {
        vc.gasInput = 1;
        rig.step();
    }
    vc.gasInput = 0;
    for (int i = 0; i < 5 * 60 && (i < 30 || std::abs(vc.speed) > 0.2f); ++i) rig.step();
    return trailer->articulation();
}

// Folds the rig, then holds W with `steerOut`: 0 straight, 1 full lock out
// of the fold (towards the trailer's side: the truck swings round in front
// of it), -1 full lock further into it.
Pull foldThenPull(Rig& rig, float fold, float steerOut) {
    VehicleController& vc = rig.vc();
    const TrailerController* trailer = trailerOf(rig);
    Pull p;
    if (!trailer) return p;
    p.foldReached = foldByReversing(rig, fold);
    const Vec3 from = vc.transform().position();
    for (int i = 1; i <= 5 * 60; ++i) {
        vc.gasInput = 1;
        vc.steerInput = steerOut;  // the fold is to the right
        rig.step();
        if (i == 2 * 60) p.kmhAfter2s = vc.speed;
    }
    p.kmhAfter5s = vc.speed;
    p.metres = glm::length(vc.transform().position() - from);
    p.foldAfter = trailer->articulation();
    return p;
}

}  // namespace

TEST(FoldedLaunch, AFoldedLoadedRigPullsOutForwardsAtOnce) {
    struct Case {
        float fold;
        float steerOut;
        float grade;
    };
    const Case cases[] = {
        {30, 0, 0}, {45, 0, 0}, {60, 0, 0}, {90, 0, 0},  // 90: as far as the coupling lets it
        {45, 1, 0}, {90, 1, 0}, {90, -1, 0},
        {45, 0, 6},  // folded on a 6 % climb
    };
    for (const Case& c : cases) {
        Rig rig("Truck1", true, c.grade);
        ASSERT_TRUE(rig.ok());
        const Pull p = foldThenPull(rig, c.fold, c.steerOut);
        const std::string what = "fold " + std::to_string(int(c.fold)) + ", steer out " + std::to_string(int(c.steerOut)) +
                                 ", grade " + std::to_string(int(c.grade)) + " %: reached " +
                                 std::to_string(p.foldReached) + " deg, " + std::to_string(p.kmhAfter2s) + " km/h at 2 s, " +
                                 std::to_string(p.kmhAfter5s) + " km/h at 5 s, " + std::to_string(p.metres) +
                                 " m, fold after " + std::to_string(p.foldAfter);
        // The set-up: the rig really stood folded before the pull.
        ASSERT_GT(p.foldReached, std::min(c.fold, 72.0f) - 3) << what;
        ASSERT_LT(p.foldReached, c.fold + 8) << what;
        EXPECT_GT(p.kmhAfter2s, 2.0f) << what;
        EXPECT_GT(p.kmhAfter5s, 8.0f) << what;
        EXPECT_GT(p.metres, 8.0f) << what;
        // Straight or steering out, the trailer comes round behind the truck;
        // at full lock into the fold the rig circles with it folded.
        if (c.steerOut >= 0) EXPECT_LT(p.foldAfter, p.foldReached - 10) << what << ": the trailer comes round behind the truck";
        std::printf("%s\n", what.c_str());
    }
}

// The HUD's "Blocked" look on the folded rig: pulling away, the trailer's
// nose swings round towards the truck's line, so a post against that side
// of its front half holds the whole rig; one beside the rear half, which
// rolls on along its own line, is not in the way.
TEST(FoldedLaunch, APostAgainstTheSwingingNoseIsInTheWay) {
    struct Case {
        const char* what;
        bool post;
        float side;     // trailer's x: -1 left, 1 right
        float along;    // trailer's z, the nose at about +6.2
        bool inWay;
    };
    const Case cases[] = {
        {"nothing near", false, 0, 0, false},
        {"a post at the swinging side of the nose", true, -1, 4.5f, true},
        {"a post beside the rear half", true, -1, -3.0f, false},
    };
    for (const Case& c : cases) {
        Rig rig("Truck1", true);
        ASSERT_TRUE(rig.ok());
        const TrailerController* trailer = trailerOf(rig);
        ASSERT_NE(trailer, nullptr);
        ASSERT_GT(foldByReversing(rig, 45), 40.0f) << "backing up at full lock right folds the trailer to positive angles";
        if (c.post) {
            GameObject* post = Engine::get().createObject("Post");
            const Transform& t = trailer->transform();
            // The deck is 2.5 m wide: the post's near face 5 cm off its side.
            post->transform().setPosition(t.TransformPoint(Vec3(c.side * 1.45f, 1.5f, c.along)));
            post->transform().setRotation(t.rotation());
            post->AddComponent<BoxCollider>()->size = Vec3(0.3f, 3, 0.3f);
            rig.step();
        }
        EXPECT_EQ(game::BlockedHint::solidInWay(rig.vc(), 1), c.inWay) << c.what;
        EXPECT_FALSE(game::BlockedHint::solidInWay(rig.vc(), -1)) << c.what << ": nothing behind the trailer's tail";
    }
}
