// Small roadside props give way: a truck that runs into a sign post or a
// lamp post knocks it over and drives on, where a solid post would stop it
// dead. (The truck's own collision rule still decides whether the knock
// costs damage; that is the damage tests' business.) Left alone they stand
// on their feet, and buildings are solid in every part.
#include <algorithm>
#include <map>
#include <string>

#include "platform/physics/Physics.h"
#include "vehicle/TruckScene.h"

using namespace vehicle_test;

namespace {
// The test track with its ground on the drivable layer, as every level's
// ground is: a knocked prop lies on that layer and passes through the
// default one (the trucks' wheels, buildings).
struct PropScene : TruckScene {
    void SetUp() override {
        TruckScene::SetUp();
        engine.findByName("Ground")->setLayer(15);
    }
};
}  // namespace

TEST_F(PropScene, SignAndLampPostsAreKnockedOverAndTheTruckDrivesOn) {
    struct Case {
        const char* prefab;
    } cases[] = {{"Prefabs/scenery/SignSpeed60"}, {"Prefabs/scenery/LampPost"}};
    float lane = -40;
    for (const Case& c : cases) {
        // A truck of its own in a lane of its own, and the post on its path 90 m ahead.
        lane += 40;
        spawnTruck(Vec3(lane, 0.4f, -2800));
        startEngine();
        const float postZ = rb->transform().position().z + 90.0f;
        GameObject* post = spawn(c.prefab, Vec3(lane + 0.4f, 0, postZ));
        ASSERT_NE(post, nullptr) << c.prefab;
        seconds(1);
        EXPECT_GT(post->transform().up().y, 0.99f) << c.prefab << " stands by itself";
        float before = 0;
        vc->gasInput = 1;
        while (rb->transform().position().z < postZ - 12 && before < 1200) {
            frames(1);
            before += 1;
        }
        const float speedBefore = kmh();
        ASSERT_GT(speedBefore, 25.0f) << c.prefab << ": the truck reaches the post at speed";
        seconds(2.5f);
        EXPECT_GT(rb->transform().position().z, postZ + 10) << c.prefab << ": the truck went past the post";
        EXPECT_GT(kmh(), speedBefore * 0.8f) << c.prefab << ": the post did not stop the truck";
        EXPECT_LT(post->transform().up().y, 0.7f) << c.prefab << " is knocked over";
        vc->gasInput = 0;
    }
}

// A prop made of a foot and a pole (two box colliders on one light body)
// stands on its foot, left alone: it neither sinks to its pole's lower end
// nor topples, on level ground and across a 6 % grade (the steepest verge a
// level has). Ten seconds is long enough for a sign balanced on its thin
// pole to fall over.
TEST_F(PropScene, PropsOnAFootAndAPoleStandStillOnTheirFoot) {
    const char* props[] = {"Prefabs/scenery/SignTrailer", "Prefabs/scenery/SignSpeed60", "Prefabs/scenery/SignFuel",
                           "Prefabs/scenery/SignJunction", "Prefabs/scenery/SignPoliceCheck",
                           "Prefabs/scenery/SignStop", "Prefabs/scenery/LampPost"};
    // The slope: a slab tilted about x by atan(0.06), its top through (0, 0, 500).
    const float grade = std::atan(0.06f);
    const Quat tilt = glm::angleAxis(-grade, Vec3(1, 0, 0));
    GameObject* slope = engine.createObject("Slope");
    slope->transform().setPositionAndRotation(Vec3(0, 0, 500) + tilt * Vec3(0, -1, 0), tilt);
    slope->AddComponent<BoxCollider>()->size = Vec3(200, 2, 200);
    struct Placed {
        const char* prefab;
        GameObject* object;
        Vec3 at;
        float surfaceUp;  // the ground's normal's y
    };
    std::vector<Placed> placed;
    for (int onSlope = 0; onSlope < 2; ++onSlope) {
        float x = -60;
        for (const char* p : props) {
            x += 8;
            // On the slope the foot sits on the surface, the prop upright (as the levels place them).
            const Vec3 at = onSlope ? Vec3(x, 0.06f * 20.0f + 0.05f, 520) : Vec3(x, 0, 0);
            GameObject* g = spawn(p, at);
            ASSERT_NE(g, nullptr) << p;
            placed.push_back({p, g, at, onSlope ? std::cos(grade) : 1.0f});
        }
    }
    seconds(10);
    for (const Placed& p : placed) {
        const Transform& t = p.object->transform();
        const char* where = p.surfaceUp < 1 ? " on the slope" : " on level ground";
        EXPECT_LT(glm::length(t.position() - p.at), p.surfaceUp < 1 ? 0.08f : 0.01f)
            << p.prefab << where << " rests where it was put, on its foot";
        EXPECT_GT(t.up().y, p.surfaceUp - 0.001f) << p.prefab << where << " stays upright";
        EXPECT_TRUE(p.object->activeSelf()) << p.prefab << where << " is left where it stands";
    }
}

// A knocked-down post does not lie across the road for the rest of the
// level: once it has come to rest it stays in view a few seconds (the
// driver sees what he hit), then sinks into the ground, nothing meeting it
// any more, and is gone. The post beside it that nobody hit stays.
TEST_F(PropScene, AKnockedDownPostIsClearedFromTheRoadAFewSecondsAfterItFell) {
    struct Case {
        const char* prefab;
    } cases[] = {{"Prefabs/scenery/SignSpeed60"}, {"Prefabs/scenery/LampPost"}};
    float lane = -40;
    for (const Case& c : cases) {
        lane += 40;
        spawnTruck(Vec3(lane, 0.4f, -2800));
        startEngine();
        const float postZ = rb->transform().position().z + 90.0f;
        GameObject* post = spawn(c.prefab, Vec3(lane + 0.4f, 0, postZ));
        GameObject* untouched = spawn(c.prefab, Vec3(lane + 8, 0, postZ));
        ASSERT_NE(post, nullptr) << c.prefab;
        ASSERT_NE(untouched, nullptr) << c.prefab;
        // At a town's crawl, so the post drops beside the truck rather than flying off.
        for (int f = 0; f < 2400 && post->transform().up().y >= 0.7f; ++f) {
            vc->gasInput = std::clamp((20 - kmh()) * 0.2f, 0.0f, 1.0f);
            frames(1);
        }
        vc->gasInput = 0;
        vc->brakeInput = 1;
        ASSERT_LT(post->transform().up().y, 0.7f) << c.prefab << " was knocked over";
        // Lying on the road, in view, for a while.
        seconds(2);
        EXPECT_TRUE(post->activeSelf()) << c.prefab << " lies there a while after the knock";
        // Then cleared away within the few seconds after it came to rest.
        float waited = 2;
        while (post->activeSelf() && waited < 15) {
            seconds(0.5f);
            waited += 0.5f;
        }
        EXPECT_FALSE(post->activeSelf()) << c.prefab << " is gone " << waited << " s after the knock";
        EXPECT_GE(waited, 4.0f) << c.prefab << ": not at once";
        EXPECT_TRUE(untouched->activeSelf()) << c.prefab << " beside it, not hit, stays";
        EXPECT_GT(untouched->transform().up().y, 0.99f) << c.prefab << " beside it stands";
        vc->brakeInput = 0;
    }
}

// Every collider of a building is solid: a ray from above meets the top of
// each part named below (where one part alone used to stand for them all).
TEST_F(TruckScene, EveryPartOfABuildingIsSolid) {
    struct Case {
        const char* prefab;
        const char* part;
        Vec3 above;  // the point above the part, in the prefab's frame
        float top;
    } cases[] = {
        {"Prefabs/scenery/PetrolStation", "shop", {22, 20, 24}, 4.4f},
        {"Prefabs/scenery/PetrolStation", "pump island", {0, 20, 12.5f}, 2.4f},
        {"Prefabs/scenery/PetrolStation", "canopy pillar", {-10.5f, 20, 12.5f}, 6.4f},
        {"Prefabs/scenery/Warehouse", "shed", {0, 20, 0}, 10.0f},
        {"Prefabs/scenery/Warehouse", "loading dock", {0, 20, -10.8f}, 1.2f},
        {"Prefabs/scenery/Hotel", "building", {0, 30, 31}, 15.4f},
        {"Prefabs/scenery/Hotel", "entrance post", {-3.7f, 30, 22.4f}, 3.2f},
        {"Prefabs/scenery/FinishGate", "left pillar", {-6.5f, 20, 0}, 8.4f},
        {"Prefabs/scenery/FinishGate", "right pillar", {6.5f, 20, 0}, 8.4f},
        {"Prefabs/scenery/PoliceCheckpoint", "booth", {0, 20, 5}, 2.8f},
        {"Prefabs/scenery/PoliceCheckpoint", "police car", {9, 20, 4.5f}, 1.6f},
    };
    std::map<std::string, Vec3> placed;
    float z = -2000;
    for (const Case& c : cases) {
        if (placed.count(c.prefab)) continue;
        placed[c.prefab] = Vec3(0, 0, z += 150);
        ASSERT_NE(spawn(c.prefab, placed[c.prefab]), nullptr) << c.prefab;
    }
    frames(2);
    for (const Case& c : cases) {
        RaycastHit hit;
        const Vec3 from = placed[c.prefab] + c.above;
        ASSERT_TRUE(Physics::Raycast(from, {0, -1, 0}, hit)) << c.prefab << " " << c.part;
        EXPECT_NEAR(hit.point.y, c.top, 0.02f) << c.prefab << ": the " << c.part << " is solid";
    }
}

// A rig hitting a light prop at town or country speed knocks it over but
// does not fling it across the field: the knock gives the prop at most a
// brisk push, so it drops within a few metres of the post's spot (a sign
// hit at 25 km/h used to land 41 m away, past the station's shop). Flung
// far, a prop is lost from the driver's view and can land on the road ahead.
TEST_F(PropScene, AKnockedPropLandsNearItsSpotWhateverTheSpeedOfTheHit) {
    struct Case {
        const char* prefab;
        float kmh;
    } cases[] = {{"Prefabs/scenery/SignFuel", 25}, {"Prefabs/scenery/SignFuel", 50},
                 {"Prefabs/scenery/LampPost", 25}, {"Prefabs/scenery/LampPost", 50},
                 {"Prefabs/scenery/SignSpeed60", 50}};
    float lane = -60;
    for (const Case& c : cases) {
        lane += 24;
        spawnTruck(Vec3(lane, 0.4f, -2800));
        startEngine();
        const float postZ = rb->transform().position().z + 160.0f;
        const Vec3 spot(lane + 0.4f, 0, postZ);
        GameObject* post = spawn(c.prefab, spot);
        ASSERT_NE(post, nullptr) << c.prefab;
        for (int f = 0; f < 3600 && rb->transform().position().z < postZ - 6; ++f) {
            vc->gasInput = std::clamp((c.kmh - kmh()) * 0.3f, 0.0f, 1.0f);
            frames(1);
        }
        ASSERT_NEAR(kmh(), c.kmh, 4.0f) << c.prefab << ": the truck meets the post at the speed tried";
        // Hold the speed through the hit, then let the truck roll on by.
        float farthest = 0;
        for (int f = 0; f < 6 * 60 && post->activeSelf(); ++f) {
            vc->gasInput = f < 180 ? std::clamp((c.kmh - kmh()) * 0.3f, 0.0f, 1.0f) : 0.0f;
            frames(1);
            const Vec3 at = post->transform().position();
            farthest = std::max(farthest, glm::length(Vec3(at.x - spot.x, 0, at.z - spot.z)));
        }
        vc->gasInput = 0;
        EXPECT_TRUE(post->activeSelf() || farthest < 40) << c.prefab << " at " << c.kmh << " km/h was thrown off";
        EXPECT_LT(post->transform().up().y, 0.7f) << c.prefab << " at " << c.kmh << " km/h is knocked over";
        EXPECT_LT(farthest, 15.0f) << c.prefab << " at " << c.kmh << " km/h landed " << farthest << " m from its spot";
        EXPECT_GT(rb->transform().position().z, postZ + 10) << c.prefab << ": the truck went past the post";
    }
}
