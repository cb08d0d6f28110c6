// The chase camera keeps the truck in view under and beside solid things:
// it comes in front of still scenery between the truck and its spot, looks
// past bodies, trigger volumes and thin posts, and eases back out.
#include "TruckScene.h"

#include <functional>

#include "platform/physics/Physics.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleCameraConfig.h"

using namespace vehicle_test;

namespace {

// Fixture with the chase camera at a fixed distance and height, so the pose it should take with
// nothing in the way can be worked out by hand. Cases place colliders relative to the truck with
// box() and behind(), run frames, then compare the camera with freeSpot() or with its own clear
// distance. The heading and focus are taken once in SetUp, so the truck must stay where it
// spawned.
struct ChaseCamera : TruckScene {
    GameObject* rig = nullptr;
    VehicleCamera* cam = nullptr;
    Vec3 fwd{0.0f}, focus{0.0f};
    std::vector<GameObject*> stage;  // what a case put up

    void SetUp() override {
        TruckScene::SetUp();
        spawnTruck();
        auto* cfg = truck->GetComponent<VehicleCameraConfig>();
        ASSERT_NE(cfg, nullptr);
        cfg->automatic = false;
        // freeSpot() repeats this 12 and the 6 below as plain numbers; change them together.
        cfg->distance = 12;
        cfg->height = 6;
        rig = engine.createObject("VehicleCamera");
        engine.createObject("Camera", rig);
        cam = rig->AddComponent<VehicleCamera>();
        fwd = truck->transform().forward();
        // Flattened and brought back to length one, so that distances in behind() are level metres
        // even if the truck stands on a slight pitch.
        fwd.y = 0;
        fwd = glm::normalize(fwd);
        focus = truck->transform().position() + Vec3(0, 1.5f, 0);
    }
    // A still box (no body) in the world.
    GameObject* box(const char* name, Vec3 at, Vec3 size, int layer = 0) {
        GameObject* g = engine.createObject(name);
        g->setLayer(layer);
        g->transform().setPosition(at);
        g->AddComponent<BoxCollider>()->size = size;
        // Kept so that a case can be taken down again without knowing what it built.
        stage.push_back(g);
        return g;
    }
    Vec3 behind(float metres, float up) const { return truck->transform().position() - fwd * metres + Vec3(0, up, 0); }
    Vec3 cameraAt() const { return rig->transform().position(); }
    // Where the camera stands with nothing in the way (yaw about the truck).
    Vec3 freeSpot(float yawDegrees = 0) const {
        // With the truck facing +z, a yaw of 90 turns the direction to +x, so the camera's spot is
        // 12 m away on the -x side.
        Vec3 f = glm::angleAxis(glm::radians(yawDegrees), kUp) * fwd;
        return focus - f * 12.0f + Vec3(0, 6, 0);
    }
};

// Is the straight line from the camera to a point on the truck clear of still scenery?
bool seesTruck(const Vec3& camera, const Vec3& target, uint32_t mask) {
    // Judges the nearest hit alone: no hit, or a hit on something with a rigidbody, counts as a
    // clear view. Triggers are ignored, matching what the camera is expected to look past.
    RaycastHit hit;
    Vec3 d = target - camera;
    float len = glm::length(d);
    return !Physics::Raycast(camera, d / len, hit, len, mask, TriggerHits::Ignore) || hit.rigidbody != nullptr;
}

}  // namespace

TEST_F(ChaseCamera, ComesInFrontOfSceneryAndLooksPastTheRest) {
    // Every case runs on the same truck and camera: build, orbit, settle, check, then clear away.
    // What one case leaves standing would spoil the next.
    enum class Expect { Free, InFront };
    struct Case {
        const char* what;
        float yaw;  // orbit about the truck, degrees
        Expect expect;
        std::function<void()> build;  // what stands around the truck
    } cases[] = {
        {"nothing in the way: the normal chase pose", 0, Expect::Free, [] {}},
        {"a canopy roof over the truck", 0, Expect::InFront,
         [&] { box("Roof", behind(4, 5.6f), Vec3(14, 0.6f, 24)); }},
        {"a camera blocker standing for a drawn roof", 0, Expect::InFront,
         [&] { box("RoofBlocker", behind(4, 5.6f), Vec3(14, 0.6f, 24), kCameraBlockerLayer); }},
        {"a wall between the truck and the camera's spot", 0, Expect::InFront,
         [&] { box("Wall", behind(7, 5), Vec3(20, 10, 1)); }},
        {"a wall beside the truck, orbited round to it", 90, Expect::InFront,
         [&] {
             // The wall goes on the side the camera orbits to. For a truck facing +z its size
             // comes to 1 x 10 x 20, thin across the line of sight and long beside the truck; the
             // absolute value keeps the size positive for a truck facing the other way.
             Vec3 side = glm::angleAxis(glm::radians(90.0f), kUp) * fwd;
             box("SideWall", truck->transform().position() - side * 7.0f + Vec3(0, 5, 0), Vec3(1, 10, 1) + glm::abs(fwd) * 19.0f);
         }},
        {"a trigger volume across the line", 0, Expect::Free,
         [&] { box("Zone", behind(7, 5), Vec3(20, 10, 1))->GetComponent<BoxCollider>()->isTrigger = true; }},
        {"a body across the line (a box trailer, cargo, a car)", 0, Expect::Free,
         [&] {
             GameObject* body = box("BoxTrailer", behind(6, 3), Vec3(2.5f, 6, 10));
             // Kinematic, so it neither falls nor rolls out of the line while the camera settles.
             body->AddComponent<Rigidbody>()->isKinematic = true;
         }},
        {"a lamp post on the line", 0, Expect::Free, [&] { box("LampPost", behind(6, 4.5f), Vec3(0.2f, 9, 0.2f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.build();
        // Orbit adds to the current yaw, so the difference is passed to land on the case's angle.
        cam->Orbit(c.yaw - cam->orbitYaw(), 0);
        seconds(3);
        const Vec3 spot = freeSpot(c.yaw);
        if (c.expect == Expect::Free) {
            EXPECT_NEAR(glm::distance(cameraAt(), spot), 0, 0.05f) << "left at its normal pose";
            EXPECT_FLOAT_EQ(cam->clearDistance(), cam->wantedClearDistance());
        } else {
            EXPECT_LT(cam->clearDistance(), cam->wantedClearDistance() - 1.0f) << "came in";
            // The blocker layer has to be added to the mask: default rays miss it, and the blocker
            // roof would then count as a clear view even if it hid the truck.
            EXPECT_TRUE(seesTruck(cameraAt(), focus, kDefaultRaycastLayers | layerBit(kCameraBlockerLayer)))
                << "the truck is in view from " << cameraAt().x << " " << cameraAt().y << " " << cameraAt().z;
            EXPECT_GE(cameraAt().y, 0.49f) << "never below the ground";
        }
        // Clear the stage for the next case.
        for (GameObject* g : stage) engine.Destroy(g);
        // The pointers are dropped along with the boxes, or the next case would destroy them a
        // second time.
        stage.clear();
        cam->Orbit(-cam->orbitYaw(), 0);
        // Longer than the 3 s above because the way out is eased while the way in is immediate.
        seconds(8);
        // Fatal, since later cases would otherwise be measured from a wrong starting pose.
        ASSERT_NEAR(glm::distance(cameraAt(), freeSpot()), 0, 0.05f) << "back out once the stage is clear";
    }
}

TEST_F(ChaseCamera, InAtOnceOutGently) {
    seconds(1);
    GameObject* wall = box("Wall", behind(7, 5), Vec3(20, 10, 1));
    frames(1);
    // The wall is 1 m thick and centred 7 m back, so its near face is at 6.5 m. The dot product is
    // the distance ahead of that face: 6 m behind the truck gives +0.5, the free spot at 12 m
    // gives -5.5.
    EXPECT_GT(glm::dot(cameraAt() - behind(6.5f, 0), fwd), -0.05f) << "in front of the wall the very next frame";
    const float in = cam->clearDistance();
    engine.Destroy(wall);
    frames(6);  // a tenth of a second
    const float early = cam->clearDistance();
    EXPECT_GT(early, in) << "starts back out";
    // Less than half of the way back may be covered by now: from 6 towards 12, for example, it
    // must still be under 9.
    EXPECT_LT(early, in + 0.5f * (cam->wantedClearDistance() - in)) << "not a jump";
    float last = early;
    bool steady = true;
    for (int i = 0; i < 60 * 6; ++i) {
        frames(1);
        // The small slack absorbs rounding; a real step back in on any frame leaves steady false
        // for good.
        steady = steady && cam->clearDistance() >= last - 1e-4f;
        last = cam->clearDistance();
    }
    EXPECT_TRUE(steady) << "out without going back in";
    EXPECT_FLOAT_EQ(cam->clearDistance(), cam->wantedClearDistance()) << "settles at the normal pose";
}

TEST_F(ChaseCamera, CameraBlockersMeetNothingAndDefaultRaysMissThem) {
    // A slab on the blocker layer under a box and under the truck: both go through it.
    GameObject* slab = box("Slab", Vec3(0, 2.5f, -2760), Vec3(20, 1, 20), kCameraBlockerLayer);
    GameObject* crate = engine.createObject("Crate");
    crate->transform().setPosition(Vec3(0, 5, -2760));
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    // This one reaches from 0.1 below the truck's origin to 0.3 above it, where a solid slab would
    // push the truck up.
    box("TruckSlab", truck->transform().position() + Vec3(0, 0.1f, 0), Vec3(6, 0.4f, 12), kCameraBlockerLayer);
    const float truckY = truck->transform().position().y;
    seconds(2);
    EXPECT_LT(crate->transform().position().y, 1.0f) << "the crate fell through the slab";
    EXPECT_NEAR(truck->transform().position().y, truckY, 0.05f) << "the wheels do not stand on a blocker";
    RaycastHit hit;
    // Asking for the blocker layer alone finds the slab, which shows it really is in the physics
    // world and that the falls above were not through an absent collider.
    EXPECT_TRUE(Physics::Raycast(Vec3(0, 10, -2760), Vec3(0, -1, 0), hit, 20, layerBit(kCameraBlockerLayer)));
    EXPECT_EQ(hit.collider->gameObject().name(), slab->name());
    // The default ray must still hit something beneath, so the name check cannot pass merely
    // because the ray found nothing.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, -2760), Vec3(0, -1, 0), hit, 20));
    EXPECT_NE(hit.collider->gameObject().name(), "Slab") << "ordinary rays go through it";
}
