// Camera, Light and RenderSettings components as the game uses them.
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace platform::test {
namespace {

using CameraComponent = EngineWithData;
using LightComponent = EngineWithData;
using RenderSettingsComponent = EngineWithData;

TEST_F(CameraComponent, ConvertsWorldPointsWithItsPoseViewportAndTarget) {
    // The camera has no target texture yet, so its aspect and pixel sizes come from this screen
    // size until targetTexture is set below.
    render().setScreenSize(1600, 900);
    GameObject* rig = engine->createObject("MapCamera");
    rig->transform().setPosition({100, 50, 100});
    rig->transform().setEulerAngles({90, 0, 0});  // looking straight down
    auto* cam = rig->AddComponent<Camera>();
    cam->fieldOfView = 90;
    // Below the camera is the middle of the view; +z (north) is up the view, +x to the right.
    EXPECT_NEAR(cam->WorldToViewportPoint({100, 0, 100}).x, 0.5f, 1e-5f);
    // The z of a viewport point is the distance in metres along the view direction, not a 0 to 1
    // depth: from y = 50 down to y = 0 is 50.
    EXPECT_NEAR(cam->WorldToViewportPoint({100, 0, 100}).z, 50, 1e-4f);
    EXPECT_GT(cam->WorldToViewportPoint({100, 0, 110}).y, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint({110, 0, 100}).x, 0.5f);
    // Square target: 50 m down with a 90 degree view spans +-50 m.
    cam->targetTexture = std::make_shared<RenderTexture>(256, 256);
    EXPECT_NEAR(cam->WorldToViewportPoint({150, 0, 100}).x, 1.0f, 1e-4f);
    // With a target set, screen points count in the texture's pixels, not the window's. The point
    // is 25 m right of centre where the half-width is 50 m, so it lies at 0.5 + 0.25 = 0.75 of the
    // view, and 0.75 * 256 = 192.
    EXPECT_NEAR(cam->WorldToScreenPoint({125, 0, 100}).x, 192, 1e-2f);
    // On the screen, a viewport in the top-right quarter.
    cam->targetTexture = nullptr;
    cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    // The rect is a fraction of the screen, measured from the lower left: 0.5 * 1600 = 800 and 0.5
    // * 900 = 450, for the offset and the size alike.
    EXPECT_EQ(cam->pixelRect(), (Rect{800, 450, 800, 450}));
    // Screen points include the viewport's offset: the middle of the view is 800 + 0.5 * 800 =
    // 1200.
    EXPECT_NEAR(cam->WorldToScreenPoint({100, 0, 100}).x, 1200, 1e-2f);
}

TEST_F(CameraComponent, EnabledCamerasDrawByDepthAndMainIsTheTaggedOne) {
    auto make = [&](const char* name, float depth, const char* tag) {
        GameObject* g = engine->createObject(name);
        g->setTag(tag);
        auto* c = g->AddComponent<Camera>();
        c->depth = depth;
        return c;
    };
    // The cameras are made with depths 2, 0, 3, so an order that merely followed creation would
    // fail the checks below.
    Camera* mirrorL = make("MirrorL", 2, "Untagged");
    Camera* player = make("Player", 0, "MainCamera");
    Camera* mirrorR = make("MirrorR", 3, "Untagged");
    EXPECT_EQ(Camera::main(), player);
    // Depth is a plain field written after AddComponent, so a frame is run to bring it into the
    // render world before the draw order is read.
    frame();
    auto order = render().world().camerasInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    // With three entries, 0 first and 3 last leave only MirrorL's 2 for the middle, so these two
    // checks settle the whole order.
    EXPECT_EQ(order[0]->depth, 0);
    EXPECT_EQ(order[2]->depth, 3);
    // The mirror button turns both mirror cameras off, then on again.
    for (bool on : {false, true}) {
        mirrorL->setEnabled(on);
        mirrorR->setEnabled(on);
        frame();
        EXPECT_EQ(render().world().camerasInDrawOrder().size(), on ? 3u : 1u);
        // The frame's own statistics must agree with the world's list: the player's camera alone
        // gives 1, and both mirrors make it 3.
        EXPECT_EQ(render().renderer().lastFrame().cameras, on ? 3 : 1);
    }
    // No frame runs between this and the next check: main() stops answering with a disabled camera
    // at once. It then returns null, even though untagged cameras are still enabled, so callers
    // must be ready for that.
    player->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraComponent, CameraTargetAndImageTextureNameTheSamePicture) {
    // The target is given as name@WIDTHxHEIGHT, and the size asked for there is the size the
    // texture must have.
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "MapCamera", "components": [{"type": "Camera", "targetTexture": "minimap@128x96", "depth": -1}]}
    ]})"));
    auto* cam = engine->findByPath("/MapCamera")->GetComponent<Camera>();
    ASSERT_TRUE(cam->targetTexture);
    EXPECT_EQ(cam->targetTexture->width(), 128);
    EXPECT_EQ(cam->targetTexture->height(), 96);
    std::string error;
    // This asks for the picture by path, with the rendertexture: prefix in front of the same name
    // and size that the camera used. The loader hands back an untyped pointer, which is why the
    // result is cast to Texture before it is compared.
    auto p = Resources::asset("texture", "rendertexture:minimap@128x96",
                              [](const std::string& path, std::string& e) -> std::shared_ptr<void> {
                                  return AssetTraits<Texture>::load(path, e);
                              },
                              error);
    ASSERT_TRUE(p) << error;
    // Comparing pointers shows that both names lead to one shared texture. Two separate textures
    // of equal size would fail here, and an image would then never show what the camera draws.
    EXPECT_EQ(std::static_pointer_cast<Texture>(p), cam->targetTexture->colorTexture());
}

TEST_F(LightComponent, DirectionalIsTheSunAndLampsFollowTheirObjects) {
    GameObject* sunObj = engine->createObject("Sun");
    sunObj->transform().setEulerAngles({50, 30, 0});
    auto* sun = sunObj->AddComponent<Light>();
    sun->lightType = Light::Type::Directional;
    sun->intensity = 1.2f;
    sun->shadows = false;
    GameObject* car = engine->createObject("Car");
    GameObject* lamp = engine->createObject("BrakeLight", car);
    // The offset is relative to the car, so the lamp has to be placed through its parent's
    // transform.
    lamp->transform().setLocalPosition({0.8f, 0.5f, -2});
    auto* brake = lamp->AddComponent<Light>();
    brake->lightType = Light::Type::Spot;
    brake->color = Color::red();
    frame();
    const RenderEnvironment& env = render().world().environment();
    EXPECT_TRUE(env.sun.enabled);
    // The sun's direction is the way its light travels, which is the forward axis of its object. A
    // distance near zero means that all three components agree.
    EXPECT_NEAR(glm::distance(env.sun.direction, sunObj->transform().forward()), 0, 1e-5f);
    EXPECT_EQ(env.sun.intensity, 1.2f);
    EXPECT_FALSE(env.sun.shadows);
    ASSERT_EQ(render().world().lightCount(), 1u) << "the sun has no lamp slot";

    // Only the parent moves. The car is not turned, so the lamp lands at z = 30 - 2 = 28 with x
    // and y unchanged.
    car->transform().setPosition({0, 0, 30});
    frame();
    // Without this flag the test would pass if the callback never ran, since the checks inside it
    // would be skipped.
    bool seen = false;
    render().world().forEachLight([&](const RenderLight& l) {
        seen = true;
        EXPECT_EQ(l.type, RenderLight::Type::Spot);
        EXPECT_NEAR(glm::distance(l.position, Vec3(0.8f, 0.5f, 28)), 0, 1e-5f);
        EXPECT_EQ(l.color, Color::red());
    });
    EXPECT_TRUE(seen);

    // The brake lights go off and on with the component; the sun goes with its light.
    brake->setEnabled(false);
    sun->setEnabled(false);
    frame();
    EXPECT_EQ(render().world().lightCount(), 0u);
    EXPECT_FALSE(render().world().environment().sun.enabled);
    brake->setEnabled(true);
    frame();
    EXPECT_EQ(render().world().lightCount(), 1u);
}

TEST_F(RenderSettingsComponent, SceneValuesThenRainThenTheNextScene) {
    // Both sky files are written before the scene is loaded, because the scene names one of them
    // by its path relative to the data folder.
    writeFile("materials/sky_day.json", R"({"shader": "skybox/gradient", "top": [0, 0.3, 0.9]})");
    writeFile("materials/sky_cloudy.json", R"({"shader": "skybox/gradient", "top": [0.5, 0.5, 0.5]})");
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "RenderSettings", "components": [{"type": "RenderSettings",
        "ambientLight": [0.4, 0.4, 0.45], "fog": true, "fogColor": "#B8C4CC", "fogStartDistance": 60,
        "fogEndDistance": 450, "skybox": "materials/sky_day.json"}]}]})", "Level"));
    // The scene gives three numbers for the colour, and the missing alpha becomes 1.
    EXPECT_EQ(RenderSettings::AmbientLight(), (Color{0.4f, 0.4f, 0.45f, 1}));
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::FogStartDistance(), 60);
    EXPECT_EQ(RenderSettings::FogEndDistance(), 450);
    ASSERT_TRUE(RenderSettings::Skybox());
    EXPECT_EQ(RenderSettings::Skybox()->path, "materials/sky_day.json");

    // Rain: exactly the colours given, at once, and the cloudy sky.
    const Color rainFog{0.41f, 0.43f, 0.47f, 1}, rainLight{0.3f, 0.3f, 0.35f, 1};
    std::string error;
    auto cloudy = AssetTraits<Material>::load("materials/sky_cloudy.json", error);
    ASSERT_TRUE(cloudy) << error;
    RenderSettings::SetSkybox(cloudy);
    RenderSettings::SetFogColor(rainFog);
    RenderSettings::SetAmbientLight(rainLight);
    // One frame carries the static settings into the environment that the renderer reads. Exact
    // equality after that single frame rules out any gradual blend towards the new colours.
    frame();
    EXPECT_EQ(render().world().environment().fogColor, rainFog);
    EXPECT_EQ(render().world().environment().ambient, rainLight);
    EXPECT_EQ(render().world().environment().skybox, cloudy);

    // A scene with no settings of its own starts clear of the rain.
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Menu"}]})", "Menu"));
    // The expected colour comes from a newly built RenderEnvironment instead of a written number,
    // so this check keeps holding if the default changes.
    EXPECT_EQ(RenderSettings::FogColor(), RenderEnvironment{}.fogColor);
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
}

}  // namespace
}  // namespace platform::test
