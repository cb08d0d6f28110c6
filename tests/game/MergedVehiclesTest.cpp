// The trucks (in play and on the menu pages) merge their fixed parts when drawn: the same
// picture from far fewer draw calls, and the parts that move still move
// (the wheel models roll with the truck as it drives off).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StaticMeshMerge.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"
#include "render/GlTestWindow.h"

namespace {

using namespace platform;
using platform::test::Rgb;

// Draws a vehicle prefab through the render system into a test window and checks that
// StaticMeshMerge lowers the draw calls while the image stays the same. SetUp builds an engine,
// attaches its RenderSystem to the window and lays out a ground and a sun. A test then
// instantiates a prefab, places a camera with lookAt() and steps frames. One test compares pixels
// and draw counts with the merge off and on; the other follows a tyre's drawn matrix while the
// truck drives.
class MergedVehicles : public platform::test::GlTestWindow, public ::testing::WithParamInterface<const char*> {
protected:
    std::unique_ptr<Engine> engine;
    RenderSystem* rs = nullptr;

    void SetUp() override {
        GlTestWindow::SetUp();
        renderer.reset();  // the render system below brings its own
        VehicleHooks::get().clear();
        PhysicsLayers::resetAll();
        engine = std::make_unique<Engine>();
        rs = &engine->system<RenderSystem>();
        std::string error;
        ASSERT_TRUE(rs->attachWindow(*window_, error)) << error;
        GameObject* ground = engine->createObject("Ground");
        ground->setLayer(15);
        // The box is 2 high and centred at y = -1, so its top is at y = 0. It gets no renderer, so
        // it adds neither draw calls nor covered pixels.
        ground->transform().setPosition(Vec3(0, -1, 0));
        ground->AddComponent<BoxCollider>()->size = Vec3(400, 2, 400);
        GameObject* sun = engine->createObject("Sun");
        sun->transform().setEulerAngles({50, -30, 0});
        sun->AddComponent<Light>()->lightType = Light::Type::Directional;
    }
    void TearDown() override {
        // rs points into the engine, so the window is detached before the engine goes. It is still
        // null if SetUp ended before the engine was made.
        if (rs) rs->detachWindow();
        engine.reset();
        VehicleHooks::get().clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
    }
    // A camera `back` metres behind and to the side of the vehicle, looking at it.
    void lookAt(const GameObject& v, float back) {
        GameObject* c = engine->createObject("Camera");
        auto* cam = c->AddComponent<Camera>();
        cam->clearFlags = Camera::ClearFlags::SolidColor;
        // compare() recognises the background by this pure blue, so the two must change together.
        cam->backgroundColor = {0, 0, 1, 1};
        const Vec3 target = v.transform().position() + Vec3(0, 1.2f, 0);
        // The offset is in world axes and taken once, so the camera does not follow. With back = 8
        // it is (4.8, 2.8, 6), about 8.2 m.
        const Vec3 eye = target + Vec3(0.6f * back, 0.35f * back, 0.75f * back);
        c->transform().setPosition(eye);
        c->transform().setRotation(glm::quatLookAtLH(glm::normalize(target - eye), Vec3(0, 1, 0)));
    }
    std::vector<uint8_t> picture() {
        frames(1);
        return window_->readPixels();
    }
};

// Pixels not the background, and pixels that differ between two pictures by more than `tol` in a channel.
std::pair<size_t, size_t> compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tol) {
    size_t covered = 0, differ = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        // Coverage is judged on the first picture alone; the margin of 8 absorbs small rounding.
        if (!(a[i] < 8 && a[i + 1] < 8 && a[i + 2] > 247)) ++covered;
        for (int k = 0; k < 3; ++k)
            if (std::abs(int(a[i + k]) - int(b[i + k])) > tol) {
                ++differ;
                break;
            }
    }
    return {covered, differ};
}

TEST_P(MergedVehicles, DrawTheSamePictureFromFarFewerDrawCalls) {
    GameObject* t = Resources::prefab(std::string("Prefabs/") + GetParam());
    ASSERT_NE(t, nullptr);
    GameObject* v = engine->Instantiate(*t, Vec3(0, 0.6f, 0), Quat(1, 0, 0, 0));
    auto* merge = v->GetComponentInChildren<StaticMeshMerge>();
    ASSERT_NE(merge, nullptr) << "the prefab does not merge its parts";
    // Off before the first frame, so the baseline is drawn from the separate parts.
    merge->setEnabled(false);
    lookAt(*v, 8.0f);
    frames(90);  // settled on its wheels
    const Vec3 at = v->transform().position();
    const std::vector<uint8_t> before = picture();
    // Read before the next frame is drawn, so the count belongs to the picture just taken.
    const size_t drawsBefore = rs->renderer().lastFrame().drawCalls;

    merge->setEnabled(true);
    const std::vector<uint8_t> after = picture();
    const size_t drawsAfter = rs->renderer().lastFrame().drawCalls;
    // picture() also steps the simulation, so a vehicle still settling would shift pixels the
    // merge did not touch.
    ASSERT_LT(glm::distance(v->transform().position(), at), 0.002f) << "the vehicle moved between the pictures";

    EXPECT_GT(merge->result().renderersMerged, 50u);
    EXPECT_LT(drawsAfter * 2, drawsBefore) << drawsBefore << " draw calls before, " << drawsAfter << " after";
    const auto [covered, differ] = compare(before, after, 24);
    // Four bytes make a pixel: 400,000 bytes are 100,000 pixels, of which more than 20,000 must be
    // vehicle. With 20,000 covered, the next check wants fewer than 204 to differ.
    EXPECT_GT(covered, before.size() / 4 / 5) << "the vehicle fills too little of the picture to compare";
    EXPECT_LT(differ, covered / 100 + 4) << differ << " of " << covered << " vehicle pixels changed";
}

INSTANTIATE_TEST_SUITE_P(Fleet, MergedVehicles, ::testing::Values("Truck0", "Truck5", "menus/Truck3Model"));

// Draws of a renderer that the render world holds, as the world matrix it is drawn at.
Mat4 drawnAt(RenderSystem& rs, const MeshRenderer& r) {
    // A renderer the world does not hold yields the zero matrix, which the test below rules out
    // before measuring.
    const RenderItem* it = rs.world().item(r.renderId());
    return it ? it->model : Mat4(0);
}

// Not parameterised, though the fixture is, so GetParam() must not be called here.
TEST_F(MergedVehicles, WheelModelsStaySeparateAndRollAsTheTruckDrivesOff) {
    GameObject* t = Resources::prefab("Prefabs/Truck1");
    ASSERT_NE(t, nullptr);
    GameObject* truck = engine->Instantiate(*t, Vec3(0, 0.6f, 0), Quat(1, 0, 0, 0));
    lookAt(*truck, 11);
    frames(30);
    ASSERT_GT(truck->GetComponent<StaticMeshMerge>()->result().renderersMerged, 50u);
    GameObject* wheel = truck->findChild("WheelModels/FL");
    ASSERT_NE(wheel, nullptr);
    std::vector<MeshRenderer*> tyre = wheel->GetComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(tyre.empty());
    for (MeshRenderer* r : tyre) EXPECT_TRUE(r->enabled()) << r->gameObject().path() << " was merged away";

    auto* vc = truck->GetComponent<VehicleController>();
    vc->StartEngine();
    // Gas comes only after the start delay and a 0.2 s margin: a delay of 1 s gives 72 frames.
    frames(int((vc->engineStartDelay + 0.2f) * 60));
    vc->gasInput = 1;
    frames(120);
    ASSERT_GT(vc->speed, 5.0f) << "the truck did not drive off";
    // Drawn where the wheel model is, frame after frame, while it rolls.
    const Mat4 truckFrame = truck->transform().worldToLocal();
    // Going into the truck's own frame cancels its travel and turning, so what is left is the
    // tyre's motion relative to the truck.
    const Mat4 first = truckFrame * drawnAt(*rs, *tyre.front());
    ASSERT_NE(first, Mat4(0)) << "the tyre is not in the render world";
    frames(10);
    const Mat4 later = truck->transform().worldToLocal() * drawnAt(*rs, *tyre.front());
    // Column 2 is the tyre's local z axis, which swings round as it rolls about its axle. The
    // clamp keeps rounding from pushing the dot product outside the range acos accepts. The limit
    // of 0.2 rad is about 11 degrees.
    const float turned = std::acos(std::clamp(glm::dot(glm::normalize(Vec3(first[2])), glm::normalize(Vec3(later[2]))), -1.0f, 1.0f));
    EXPECT_GT(turned, 0.2f) << "the drawn tyre did not roll";
    const Mat4 model = drawnAt(*rs, *tyre.front());
    const Mat4 want = tyre.front()->transform().localToWorld();
    // Column 3 holds the position, so this compares places only and ignores rotation.
    EXPECT_LT(glm::distance(Vec3(model[3]), Vec3(want[3])), 0.3f) << "the tyre is drawn away from its wheel";
}

}  // namespace
