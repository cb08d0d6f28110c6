// MeshRenderer: scene data, the enabled flag, poses and shared or own materials.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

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
    // Fields may be written directly before the first frame, because the renderer has yet to be
    // copied into the render world.
    r->mesh.kind = MeshSpec::Kind::Box;
    r->sharedMaterial = std::make_shared<Material>(Color::red());
    frame();
    const RenderItem* item = render().world().item(r->renderId());
    ASSERT_NE(item, nullptr);
    // The fourth column of a glm matrix is its translation, here the world position of the object.
    EXPECT_EQ(Vec3(item->model[3]), Vec3(0, 1, 0));
    EXPECT_EQ(item->material, r->sharedMaterial);

    // Moving a parent moves the drawn mesh.
    truck->transform().setPosition({10, 0, 5});
    frame();
    // The truck's (10, 0, 5) plus the body's local (0, 1, 0).
    EXPECT_EQ(Vec3(render().world().item(r->renderId())->model[3]), Vec3(10, 1, 5));

    // Disabling hides it; enabling shows it again; so does the object's active flag.
    struct Step {
        const char* what;
        bool enabled, active;
        size_t items;
    } steps[] = {{"disabled", false, true, 0}, {"enabled", true, true, 1}, {"object inactive", true, false, 0},
                 {"object active", true, true, 1}};
    // Each step sets both flags, so none depends on what the one before left behind. The item is
    // there only while both are true.
    for (const Step& s : steps) {
        r->setEnabled(s.enabled);
        body->SetActive(s.active);
        frame();
        EXPECT_EQ(render().world().itemCount(), s.items) << s.what;
    }
    // Destroying the parent takes the body with it, so both the drawn item and the renderer's
    // registration must go.
    engine->Destroy(truck);
    frame();
    EXPECT_EQ(render().world().itemCount(), 0u);
    EXPECT_EQ(render().rendererCount(), 0u);
}

// Renderers are copied into the render world only when they changed: a
// level's thousands of still ones cost nothing per frame, and whatever code
// changes still reaches the drawing at the next frame.
TEST_F(MeshRendererTest, OnlyChangedRenderersAreCopiedAndEveryChangeArrives) {
    for (int i = 0; i < 50; ++i) {
        auto* still = engine->createObject("Tree" + std::to_string(i))->AddComponent<MeshRenderer>();
        still->mesh.kind = MeshSpec::Kind::Box;
    }
    GameObject* truck = engine->createObject("Truck");
    GameObject* cab = engine->createObject("Cab", truck);
    cab->transform().setLocalPosition({0, 2, 0});
    auto* body = truck->AddComponent<MeshRenderer>();
    auto* glass = cab->AddComponent<MeshRenderer>();
    body->mesh.kind = glass->mesh.kind = MeshSpec::Kind::Box;
    frame();
    // The 50 trees plus the truck and its cab.
    EXPECT_EQ(render().world().itemCount(), 52u);
    EXPECT_EQ(render().pendingRenderers(), 0u) << "nothing waits when nothing changed";

    // Looks the item up anew on each use, so no pointer is kept from one frame to the next.
    auto item = [&](MeshRenderer* r) { return render().world().item(r->renderId()); };
    auto paint = std::make_shared<Material>(Color::red());
    // Each step is a change, the number of renderers it should queue, and a check to run after the
    // next frame. They run in order on the same objects: the material copied in the fourth step,
    // for one, was set in the third.
    struct Step {
        const char* what;
        std::function<void()> change;
        size_t waiting;  // renderers queued by the change
        std::function<bool()> arrived;
    } steps[] = {
        {"the truck moved by code: its renderer and the cab's below it",
         [&] { truck->transform().setPosition({10, 0, 5}); }, 2,
         [&] { return Vec3(item(glass)->model[3]) == Vec3(10, 2, 5) && Vec3(item(body)->model[3]) == Vec3(10, 0, 5); }},
        {"a new layer", [&] { cab->setLayer(7); }, 1, [&] { return item(glass)->layer == 7u; }},
        {"a new material", [&] { glass->setMaterial(paint); }, 1, [&] { return item(glass)->material == paint; }},
        {"its own copy of the material", [&] { (void)glass->material(); }, 1,
         [&] { return item(glass)->material == glass->sharedMaterial && item(glass)->material != paint; }},
        {"a field written directly, then announced",
         [&] {
             glass->castShadows = false;
             // Writing a plain field tells nobody. This call puts the renderer in the queue;
             // without it the new value would not be copied.
             glass->fieldsChanged();
         },
         1, [&] { return !item(glass)->castShadows; }},
        {"another shape",
         [&] {
             MeshSpec sphere;
             sphere.kind = MeshSpec::Kind::Sphere;
             glass->setMeshSpec(sphere);
         },
         1, [&] { return glass->meshPtr() && item(glass)->mesh == glass->meshPtr() && item(body)->mesh != glass->meshPtr(); }},
    };
    for (const Step& s : steps) {
        s.change();
        // Must be read before the frame, which empties the queue. The previous step ended with an
        // empty queue too, so the count belongs to this change alone. Too low a number means a
        // lost change, too high a one means still renderers are copied for nothing.
        EXPECT_EQ(render().pendingRenderers(), s.waiting) << s.what;
        frame();
        EXPECT_TRUE(s.arrived()) << s.what;
        EXPECT_EQ(render().pendingRenderers(), 0u) << s.what;
    }

    // Destroyed while waiting (outside a frame: at once): gone from the list and from the world.
    truck->transform().setPosition({0, 0, 0});
    // The move has just queued the truck's and the cab's renderers. Destroying them must take both
    // out of the queue, or the next frame would copy from objects that no longer exist. The 50
    // trees remain.
    engine->Destroy(truck);
    EXPECT_EQ(render().pendingRenderers(), 0u);
    frame();
    EXPECT_EQ(render().world().itemCount(), 50u);
    EXPECT_EQ(render().pendingRenderers(), 0u);
}

// A headless game run copies renderers only when the render world is read:
// frames cost nothing for them, and whoever reads finds each in place.
TEST_F(MeshRendererTest, DeferredSyncWaitsForAReaderWhoThenSeesEverythingInPlace) {
    render().setDeferredSync(true);
    GameObject* car = engine->createObject("Car");
    GameObject* lamp = engine->createObject("Lamp", car);
    lamp->transform().setLocalPosition({0, 1, 2});
    auto* body = car->AddComponent<MeshRenderer>();
    auto* light = lamp->AddComponent<MeshRenderer>();
    body->mesh.kind = light->mesh.kind = MeshSpec::Kind::Box;
    for (int i = 1; i <= 3; ++i) {
        car->transform().setPosition({float(i), 0, 0});
        frame();
        // Two and not six after three moves: a renderer that already waits is not queued again.
        // Asking for this count is not a read of the world, so it does not set off the copying.
        EXPECT_EQ(render().pendingRenderers(), 2u) << "frame " << i << ": nothing copied while nobody reads";
    }
    // Switched off and on again with a frame between and no reader. The lamp must end up with
    // exactly one item, neither lost nor doubled, which the item count of 2 below confirms.
    lamp->SetActive(false);
    frame();
    lamp->SetActive(true);
    car->transform().setPosition({7, 0, 5});
    frame();
    // This call is the read that brings everything up to date, so it has to come before the count
    // of waiting renderers is expected to be 0.
    RenderWorld& world = render().world();
    EXPECT_EQ(render().pendingRenderers(), 0u);
    ASSERT_NE(world.item(body->renderId()), nullptr);
    ASSERT_NE(world.item(light->renderId()), nullptr);
    EXPECT_EQ(Vec3(world.item(body->renderId())->model[3]), Vec3(7, 0, 5));
    // The car's (7, 0, 5) plus the lamp's local (0, 1, 2). The earlier positions at x = 1, 2 and 3
    // were never copied.
    EXPECT_EQ(Vec3(world.item(light->renderId())->model[3]), Vec3(7, 1, 7));
    EXPECT_EQ(world.itemCount(), 2u);

    render().setDeferredSync(false);
    car->transform().setPosition({0, 0, 0});
    frame();
    // Checked without touching the world first, so it is the frame itself that did the copying.
    EXPECT_EQ(render().pendingRenderers(), 0u) << "back to copying every frame";
}

// A body drawn between its physics steps: for one frame its renderers and
// the camera that follows it are drawn moved by the same correction; the
// next frame they are back at their own poses, and a run that draws no
// pixels ignores the request.
TEST_F(MeshRendererTest, DrawMovedShiftsOneFrameOfTheSubtreeAndItsCamera) {
    // Claims to draw pixels but draws nothing. The test reads the poses out of the render world,
    // so only the answer of drawsPixels matters.
    struct PixelBackend : RenderBackend {
        const char* name() const override { return "pixels"; }
        bool drawsPixels() const override { return true; }
        void drawCamera(const RenderWorld&, const RenderCamera&, RenderQueue&, FrameStats&) override {}
        void drawOverlay(const Overlay&, FrameStats&) override {}
    };
    GameObject* truck = engine->createObject("Truck");
    GameObject* cab = engine->createObject("Cab", truck);
    cab->transform().setLocalPosition({0, 2, 0});
    auto* body = truck->AddComponent<MeshRenderer>();
    auto* glass = cab->AddComponent<MeshRenderer>();
    body->mesh.kind = glass->mesh.kind = MeshSpec::Kind::Box;
    GameObject* rig = engine->createObject("CameraRig");
    rig->transform().setPosition({0, 3, -10});
    auto* cam = rig->AddComponent<Camera>();
    // A quarter of a unit back along z. It is exact in binary, so the positions below can be
    // compared with plain equality.
    const Mat4 back = glm::translate(Mat4(1.0f), Vec3(0, 0, -0.25f));
    auto item = [&](MeshRenderer* r) { return Vec3(render().world().item(r->renderId())->model[3]); };
    auto lens = [&] { return render().world().camera(cam->renderId())->lens.position; };

    frame();
    // Asked for while the starting backend, which draws no pixels, is still in place.
    render().drawMoved(*truck, back);
    frame();
    EXPECT_EQ(item(body), Vec3(0, 0, 0)) << "a run that draws no pixels draws nothing moved";

    render().renderer().setBackend(std::make_unique<PixelBackend>());
    render().drawMoved(*truck, back);
    // The rig is not a child of the truck, so it needs its own request with the same correction.
    // Without it the truck would seem to jump against the camera.
    render().drawMoved(*rig, back);
    frame();
    EXPECT_EQ(item(body), Vec3(0, 0, -0.25f));
    // The cab was not named in a request; it is shifted as part of the truck's subtree and keeps
    // its height of 2.
    EXPECT_EQ(item(glass), Vec3(0, 2, -0.25f));
    EXPECT_EQ(lens(), Vec3(0, 3, -10.25f));
    // No new request before this frame, so nothing may be left of the shift: it changes what is
    // drawn, not the objects' transforms.
    frame();
    EXPECT_EQ(item(body), Vec3(0, 0, 0)) << "the next frame draws its own pose again";
    EXPECT_EQ(item(glass), Vec3(0, 2, 0));
    EXPECT_EQ(lens(), Vec3(0, 3, -10));
    render().renderer().setBackend(nullptr);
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
    // Asking for material() makes the copy and puts it in the renderer's sharedMaterial, so from
    // here on that field no longer holds paint. The texture goes into the copy, and CarB, still on
    // paint, does not get it.
    a->material()->mainTexture = blue;
    EXPECT_NE(a->sharedMaterial, paint);
    EXPECT_EQ(a->sharedMaterial->path, "materials/car.json (Instance)");
    EXPECT_EQ(paint->mainTexture, nullptr);
    // A second copy would cut off whoever still holds the first, and their later changes would not
    // be drawn.
    EXPECT_EQ(a->material(), a->material()) << "one copy, made once";

    // Rain greys the shared trees' material: every user sees it.
    paint->color = {0.5f, 0.5f, 0.5f, 1};
    frame();
    EXPECT_EQ(render().world().item(b->renderId())->material->color, paint->color);
    EXPECT_EQ(render().world().item(a->renderId())->material->mainTexture, blue);
}

TEST_F(MeshRendererTest, SceneDataNamesMeshesAndMaterialsAndSharesPrimitives) {
    writeFile("materials/red.json", R"({"color": [1, 0, 0], "texture": "generated:checker"})");
    // The two boxes are written differently on purpose: a bare name, and a primitive with a size
    // of 1 on each side. They must lead to the same mesh, so the short name stands for the unit
    // box.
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
    // Compares pointers, not contents. Sharing the mesh and the material is what allows the single
    // instanced draw checked at the end.
    EXPECT_EQ(a->meshPtr(), b->meshPtr()) << "one shared box mesh";
    EXPECT_EQ(a->sharedMaterial, b->sharedMaterial) << "one material asset";
    EXPECT_EQ(a->sharedMaterial->color, Color::red());
    ASSERT_TRUE(road->meshPtr());
    // The road runs along z, so its extent in x is its width.
    EXPECT_NEAR(road->meshPtr()->bounds().max.x - road->meshPtr()->bounds().min.x, 7, 1e-4f);

    // The two boxes draw as one instanced call.
    render().renderer().setBackend(std::make_unique<NullRenderBackend>(true));
    frame();
    EXPECT_EQ(render().renderer().lastFrame().instances, 2u) << "the road has no material and is not drawn";
    // Two instances in one call: the boxes differ only in their poses.
    EXPECT_EQ(render().renderer().lastFrame().drawCalls, 1u);
}

TEST_F(MeshRendererTest, BadMeshesAndMaterialsAreReportedByTheLoader) {
    // Each component is set into a scene with a single object. The fragments are as short as the
    // case allows; a box size with two parts, for example, need only be blamed on the mesh field.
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
        // Opened anew for each case and before the load, so it holds the messages of this load and
        // none from the case before.
        LogCapture log;
        // A bad component makes the whole load fail. The loader returns only false here, so the
        // reason has to be looked for in the log.
        EXPECT_FALSE(loadScene(std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}"))
            << c.component;
        EXPECT_TRUE(log.contains(c.error)) << c.component << " should say: " << c.error;
    }
}

}  // namespace
}  // namespace platform::test
