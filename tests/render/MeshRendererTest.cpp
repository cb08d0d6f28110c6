// MeshRenderer: scene data, the enabled flag, poses and shared or own materials.
#include <gtest/gtest.h>

#include "ComponentTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"

namespace platform::test {
namespace {

using MeshRendererTest = EngineWithData;

TEST_F(MeshRendererTest, FollowsItsObjectAndItsEnabledFlag) {
    GameObject* truck = engine->createObject("Truck");
    GameObject* body = engine->createObject("Body", truck);
    body->transform().setLocalPosition({0, 1, 0});
    auto* r = body->AddComponent<MeshRenderer>();
    r->mesh.kind = MeshSpec::Kind::Box;
    r->sharedMaterial = std::make_shared<Material>(Color::red());
    frame();
    const RenderItem* item = render().world().item(r->renderId());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Vec3(item->model[3]), Vec3(0, 1, 0));
    EXPECT_EQ(item->material, r->sharedMaterial);

    // Moving a parent moves the drawn mesh.
    truck->transform().setPosition({10, 0, 5});
    frame();
    EXPECT_EQ(Vec3(render().world().item(r->renderId())->model[3]), Vec3(10, 1, 5));

    // Disabling hides it; enabling shows it again; so does the object's active flag.
    struct Step {
        const char* what;
        bool enabled, active;
        size_t items;
    } steps[] = {{"disabled", false, true, 0}, {"enabled", true, true, 1}, {"object inactive", true, false, 0},
                 {"object active", true, true, 1}};
    for (const Step& s : steps) {
        r->setEnabled(s.enabled);
        body->SetActive(s.active);
        frame();
        EXPECT_EQ(render().world().itemCount(), s.items) << s.what;
    }
    engine->Destroy(truck);
    frame();
    EXPECT_EQ(render().world().itemCount(), 0u);
    EXPECT_EQ(render().rendererCount(), 0u);
}

TEST_F(MeshRendererTest, OwnMaterialIsACopyAndSharedOnesChangeTogether) {
    auto paint = std::make_shared<Material>(Color::white());
    paint->path = "materials/car.json";
    auto* a = engine->createObject("CarA")->AddComponent<MeshRenderer>();
    auto* b = engine->createObject("CarB")->AddComponent<MeshRenderer>();
    a->setMaterial(paint);
    b->setMaterial(paint);

    // A traffic car repaints its own body only.
    auto blue = Texture::solid(0, 0, 255);
    a->material()->mainTexture = blue;
    EXPECT_NE(a->sharedMaterial, paint);
    EXPECT_EQ(a->sharedMaterial->path, "materials/car.json (Instance)");
    EXPECT_EQ(paint->mainTexture, nullptr);
    EXPECT_EQ(a->material(), a->material()) << "one copy, made once";

    // Rain greys the shared trees' material: every user sees it.
    paint->color = {0.5f, 0.5f, 0.5f, 1};
    frame();
    EXPECT_EQ(render().world().item(b->renderId())->material->color, paint->color);
    EXPECT_EQ(render().world().item(a->renderId())->material->mainTexture, blue);
}

TEST_F(MeshRendererTest, SceneDataNamesMeshesAndMaterialsAndSharesPrimitives) {
    writeFile("materials/red.json", R"({"color": [1, 0, 0], "texture": "generated:checker"})");
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "Cam", "components": [{"type": "Camera"}]},
        {"name": "A", "position": [-2, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "box", "material": "materials/red.json"}]},
        {"name": "B", "position": [2, 0, 10], "components": [{"type": "MeshRenderer", "mesh": {"primitive": "box", "size": [1, 1, 1]}, "material": "materials/red.json"}]},
        {"name": "Road", "components": [{"type": "MeshRenderer", "mesh": {"road": {"points": [[0, 0, 0], [0, 0, 40]], "width": 7}}}]}
    ]})"));
    auto* a = engine->findByPath("/A")->GetComponent<MeshRenderer>();
    auto* b = engine->findByPath("/B")->GetComponent<MeshRenderer>();
    auto* road = engine->findByPath("/Road")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a->meshPtr());
    EXPECT_EQ(a->meshPtr(), b->meshPtr()) << "one shared box mesh";
    EXPECT_EQ(a->sharedMaterial, b->sharedMaterial) << "one material asset";
    EXPECT_EQ(a->sharedMaterial->color, Color::red());
    ASSERT_TRUE(road->meshPtr());
    EXPECT_NEAR(road->meshPtr()->bounds().max.x - road->meshPtr()->bounds().min.x, 7, 1e-4f);

    // The two boxes draw as one instanced call.
    render().renderer().setBackend(std::make_unique<NullRenderBackend>(true));
    frame();
    EXPECT_EQ(render().renderer().lastFrame().instances, 2u) << "the road has no material and is not drawn";
    EXPECT_EQ(render().renderer().lastFrame().drawCalls, 1u);
}

TEST_F(MeshRendererTest, BadMeshesAndMaterialsAreReportedByTheLoader) {
    struct Case {
        const char* component;
        const char* error;
    } cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "teapot"})", "MeshRenderer.mesh: unknown mesh \"teapot\""},
        {R"({"type": "MeshRenderer", "mesh": {"primitive": "box", "size": [1, 2]}})", "MeshRenderer.mesh"},
        {R"({"type": "MeshRenderer", "mesh": {"road": {"points": [[0, 0, 0]]}}})", "at least two distinct points"},
        {R"({"type": "MeshRenderer", "mesh": {"road": {"width": 3}}})", "road: needs \"points\""},
        {R"({"type": "MeshRenderer", "material": "materials/missing.json"})", "cannot read material file"},
        {R"({"type": "Camera", "targetTexture": "minimap@0x10"})", "expected NAME@WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(loadScene(std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}"))
            << c.component;
        EXPECT_TRUE(log.contains(c.error)) << c.component << " should say: " << c.error;
    }
}

}  // namespace
}  // namespace platform::test
