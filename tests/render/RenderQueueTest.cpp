// Culling and batching of what a camera draws.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Primitives.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/RenderQueue.h"

namespace platform {
namespace {

struct QueueFixture : ::testing::Test {
    RenderWorld world;
    RenderQueue queue;
    MeshPtr box = primitives::box(), ball = primitives::sphere();
    MaterialPtr red = std::make_shared<Material>(Color{1, 0, 0, 1}), blue = std::make_shared<Material>(Color{0, 0, 1, 1});

    RenderId add(MeshPtr mesh, MaterialPtr mat, Vec3 p) {
        RenderItem it;
        it.mesh = std::move(mesh);
        it.material = std::move(mat);
        it.model = glm::translate(Mat4(1), p);
        return world.addItem(it);
    }
    void build(uint32_t mask = ~0u) {
        CameraLens lens;
        queue.build(world, Frustum::fromMatrix(projectionMatrix(lens, 1) * viewMatrix(lens)), mask, lens.position);
    }
};

TEST_F(QueueFixture, GroupsInstancesByMaterialAndMesh) {
    // Interleaved submission still ends up as one batch per (material, mesh).
    for (int i = 0; i < 40; ++i) {
        add(i % 2 ? box : ball, i % 4 < 2 ? red : blue, {float(i % 5) - 2, 0, 10 + float(i)});
    }
    build();
    ASSERT_EQ(queue.opaque().size(), 4u);
    size_t total = 0;
    for (const DrawBatch& b : queue.opaque()) {
        EXPECT_EQ(b.instanceCount, 10u);
        EXPECT_EQ(b.firstInstance, total);  // batches cover the instance list in order
        total += b.instanceCount;
    }
    EXPECT_EQ(queue.instances().size(), 40u);
    // Instances of a batch carry their own transforms.
    const DrawBatch& first = queue.opaque().front();
    for (uint32_t i = 0; i < first.instanceCount; ++i) {
        const Mat4& m = queue.instances()[first.firstInstance + i];
        EXPECT_GE(m[3].z, 10);
    }
}

TEST_F(QueueFixture, SkipsWhatCannotBeSeen) {
    add(box, red, {0, 0, 10});                                   // drawn
    add(box, red, {0, 0, -10});                                  // behind
    world.item(add(box, red, {0, 0, 12}))->enabled = false;      // renderer off
    add(nullptr, red, {0, 0, 12});                               // no mesh
    add(box, nullptr, {0, 0, 12});                               // no material
    world.item(add(box, blue, {0, 0, 14}))->layer = 5;           // culled by mask below
    auto sky = std::make_shared<Material>(Color::white(), Material::Shader::SkyboxGradient);
    add(box, sky, {0, 0, 12});                                   // sky materials are not meshes
    build(~(1u << 5));
    EXPECT_EQ(queue.visibleCount(), 1u);
    build();
    EXPECT_EQ(queue.visibleCount(), 2u);

    // Moving an item updates its bounds: brought in front, it is drawn.
    const RenderId moved = add(box, red, {0, 0, -50});
    build();
    EXPECT_EQ(queue.visibleCount(), 2u);
    world.setItemTransform(moved, glm::translate(Mat4(1), Vec3{0, 0, 20}));
    build();
    EXPECT_EQ(queue.visibleCount(), 3u);
    // A removed item's id no longer reaches anything, even after its slot is reused.
    world.removeItem(moved);
    const RenderId reuse = add(ball, blue, {0, 0, 5});
    EXPECT_EQ(world.item(moved), nullptr);
    EXPECT_NE(world.item(reuse), nullptr);
}

TEST_F(QueueFixture, TransparentItemsDrawBackToFrontAfterOpaqueOnes) {
    auto glass = std::make_shared<Material>(Color{1, 1, 1, 0.5f});
    glass->transparent = true;
    for (float z : {12.0f, 30.0f, 20.0f}) add(box, glass, {0, 0, z});
    add(box, red, {0, 0, 25});
    build();
    EXPECT_EQ(queue.opaque().size(), 1u);
    // One instanced draw keeps its instances' order, so the sorted run stays one batch.
    ASSERT_EQ(queue.transparent().size(), 1u);
    const DrawBatch& b = queue.transparent().front();
    ASSERT_EQ(b.instanceCount, 3u);
    const float expected[] = {30, 20, 12};
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(queue.instances()[b.firstInstance + i][3].z, expected[i]);
    // A different material in the middle of the order splits the run.
    auto tinted = std::make_shared<Material>(*glass);
    add(box, tinted, {0, 0, 25});
    build();
    EXPECT_EQ(queue.transparent().size(), 3u);
}

TEST(CameraOrder, TargetsFirstThenByDepthThenCreation) {
    RenderWorld w;
    auto add = [&](float depth, bool target, bool enabled = true) {
        RenderCamera c;
        c.depth = depth;
        c.enabled = enabled;
        if (target) c.target = std::make_shared<RenderTexture>(8, 8);
        return w.addCamera(c);
    };
    const RenderId main = add(0, false), hud = add(5, false), mirror = add(10, true), map = add(-1, true),
                   tie = add(0, false);
    add(-5, false, false);  // disabled: left out
    const std::vector<const RenderCamera*> order = w.camerasInDrawOrder();
    const std::vector<RenderId> expected = {map, mirror, main, tie, hud};
    ASSERT_EQ(order.size(), expected.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], w.camera(expected[i])) << "position " << i;
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The reach (the fog's end, the quality's draw distance): an item is left
// out only when all of it lies beyond, so a big one straddling the line
// stays.
TEST_F(QueueFixture, LeavesOutWhatLiesWhollyBeyondTheReach) {
    CameraLens lens;
    lens.farClip = 5000;
    const Frustum f = Frustum::fromMatrix(projectionMatrix(lens, 1) * viewMatrix(lens));
    add(box, red, {0, 0, 100});
    add(box, red, {0, 0, 299});
    add(box, red, {0, 0, 302});  // a unit box: its sphere reaches back to about 301.1
    RenderItem big;
    big.mesh = box;
    big.material = blue;
    big.model = glm::scale(glm::translate(Mat4(1), Vec3{0, 0, 330}), Vec3(80));
    world.addItem(big);
    struct Case {
        float reach;
        size_t seen;
    } cases[] = {{std::numeric_limits<float>::infinity(), 4}, {300, 3}, {50, 0}, {265, 2}, {260, 1}};
    for (const Case& c : cases) {
        queue.build(world, f, ~0u, lens.position, RenderQueue::Pass::Camera, c.reach);
        EXPECT_EQ(queue.visibleCount(), c.seen) << "reach " << c.reach;
    }
}

TEST(GraphicsQuality, LevelsCostLessGoingDownAndSoftwareRenderersStartLow) {
    const GraphicsQuality low = GraphicsQuality::of(GraphicsLevel::Low), mid = GraphicsQuality::of(GraphicsLevel::Medium),
                          high = GraphicsQuality::of(GraphicsLevel::High);
    EXPECT_FALSE(low.shadows);
    EXPECT_TRUE(mid.shadows && high.shadows);
    EXPECT_LT(low.drawDistance, mid.drawDistance);
    EXPECT_EQ(high.drawDistance, 0) << "high draws out to the fog";
    EXPECT_LE(mid.shadowMapSize, high.shadowMapSize);
    EXPECT_GT(high.msaaSamples, 0);
    struct Case {
        const char* renderer;
        GraphicsLevel level;
    } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsLevel::Low},
                 {"softpipe", GraphicsLevel::Low},
                 {"Google SwiftShader", GraphicsLevel::Low},
                 {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", GraphicsLevel::High},
                 {"", GraphicsLevel::High}};
    for (const Case& c : cases) EXPECT_EQ(GraphicsQuality::defaultFor(c.renderer), c.level) << c.renderer;
    for (int n : {-1, 3, 99}) EXPECT_FALSE(GraphicsQuality::fromNumber(n)) << n;
    for (int n : {0, 1, 2}) EXPECT_EQ(int(*GraphicsQuality::fromNumber(n)), n);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A row of twelve unit boxes along x as one mesh with a section per box.
MeshPtr rowOfBoxes() {
    std::vector<Vertex> v;
    std::vector<uint32_t> ix;
    std::vector<MeshSection> sections;
    const MeshPtr unit = primitives::box();
    for (int k = 0; k < 12; ++k) {
        const Vec3 at(float(k) * 10 - 55, 0, 0);
        MeshSection s{uint32_t(ix.size()), uint32_t(unit->indices().size()), at, 0.9f};
        for (uint32_t i : unit->indices()) ix.push_back(uint32_t(v.size()) + i);
        for (Vertex x : unit->vertices()) {
            x.position += at;
            v.push_back(x);
        }
        sections.push_back(s);
    }
    auto m = std::make_shared<Mesh>("Row", v, ix);
    EXPECT_TRUE(m->setSections(sections));
    return m;
}

// Sections are culled one by one (frustum and reach, in the item's frame)
// and each seen one is drawn as its own run of indices.
TEST_F(QueueFixture, SectionsAreCulledAndDrawnOneByOne) {
    const MeshPtr row = rowOfBoxes();
    CameraLens lens;  // at the origin looking along +z, 60 degrees
    lens.farClip = 1000;
    const Frustum f = Frustum::fromMatrix(projectionMatrix(lens, 1) * viewMatrix(lens));
    struct Case {
        const char* what;
        Mat4 model;
        float reach;
        std::vector<uint32_t> drawn;  // which boxes
    } cases[] = {
        // 20 m ahead the view is 23 m wide: the boxes at x = -5 and 5 are in, those at -15 and 15 out.
        {"ahead", glm::translate(Mat4(1), Vec3{0, 0, 20}), 1e9f, {5, 6}},
        {"moved right", glm::translate(Mat4(1), Vec3{50, 0, 20}), 1e9f, {0, 1}},
        {"ahead, reach 19.5", glm::translate(Mat4(1), Vec3{0, 0, 20}), 19.5f, {}},
        {"ahead, reach 21", glm::translate(Mat4(1), Vec3{0, 0, 20}), 21, {5, 6}},
        // A tenth the size 5 m ahead (view 5.8 m wide): boxes 1 m apart, the spheres shrunk
        // with them (unshrunk, the boxes at x = -3.5 and 3.5 would touch the view).
        {"scaled down a tenth", glm::scale(glm::translate(Mat4(1), Vec3{0, 0, 5}), Vec3(0.1f)), 1e9f,
         {3, 4, 5, 6, 7, 8}},
    };
    const RenderId id = add(row, red, {0, 0, 0});
    for (const Case& c : cases) {
        world.setItemTransform(id, c.model);
        queue.build(world, f, ~0u, lens.position, RenderQueue::Pass::Camera, c.reach);
        std::vector<uint32_t> drawn;
        size_t triangles = 0;
        for (const DrawBatch& b : queue.opaque()) {
            EXPECT_EQ(b.mesh, row.get());
            EXPECT_EQ(b.indexCount, row->sections()[0].indexCount) << c.what;
            drawn.push_back(b.firstIndex / b.indexCount);
            triangles += b.triangles();
        }
        EXPECT_EQ(drawn, c.drawn) << c.what;
        EXPECT_EQ(triangles, c.drawn.size() * 12) << c.what;
    }
    // Two instances of the sectioned mesh share a batch per section both show.
    world.setItemTransform(id, glm::translate(Mat4(1), Vec3{0, 0, 20}));
    add(row, red, {0, 0, 20.5f});
    build();
    ASSERT_EQ(queue.opaque().size(), 2u);
    for (const DrawBatch& b : queue.opaque()) EXPECT_EQ(b.instanceCount, 2u);
}

TEST(MeshSections, RefusesRunsOutsideTheIndicesOrOffTriangleBoundaries) {
    Mesh m("Box", primitives::box()->vertices(), primitives::box()->indices());  // 36 indices
    struct Case {
        MeshSection s;
        bool ok;
    } cases[] = {{{0, 36}, true}, {{30, 6}, true}, {{33, 6}, false}, {{1, 3}, false}, {{0, 4}, false}, {{0, 0}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(m.setSections({c.s}), c.ok) << c.s.firstIndex << "+" << c.s.indexCount;
        EXPECT_EQ(m.sections().size(), c.ok ? 1u : 0u);
    }
    ASSERT_TRUE(m.setSections({{0, 18}, {18, 18}}));
    m.set(m.vertices(), m.indices());
    EXPECT_TRUE(m.sections().empty()) << "new geometry drops the old sections";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A mesh with a far version is drawn as that once the item is farther than
// the switch distance, which grows with the item's size.
TEST_F(QueueFixture, FarItemsDrawTheCoarseVersionOfTheirMesh) {
    const MeshPtr fine = primitives::sphere(0.5f), coarse = primitives::sphere(0.5f, 6, 4);
    // The item's bounding sphere holds the ball's bounding box: radius 0.87, so 10.4 m.
    fine->setFarVersion(coarse, 12);
    CameraLens lens;
    lens.farClip = 1000;
    const Frustum f = Frustum::fromMatrix(projectionMatrix(lens, 1) * viewMatrix(lens));
    struct Case {
        float z, scale;
        const Mesh* drawn;
    } cases[] = {{4, 1, fine.get()}, {10, 1, fine.get()}, {11, 1, coarse.get()}, {100, 1, coarse.get()},
                 {100, 10, fine.get()}, {110, 10, coarse.get()}};
    for (const Case& c : cases) {
        RenderWorld w;
        RenderItem it;
        it.mesh = fine;
        it.material = red;
        it.model = glm::scale(glm::translate(Mat4(1), Vec3{0, 0, c.z}), Vec3(c.scale));
        w.addItem(it);
        queue.build(w, f, ~0u, lens.position);
        ASSERT_EQ(queue.opaque().size(), 1u);
        const DrawBatch& b = queue.opaque().front();
        EXPECT_EQ(b.mesh, c.drawn) << "z " << c.z << " scale " << c.scale;
        EXPECT_EQ(b.indexCount, c.drawn->indices().size());
    }
}

}  // namespace
}  // namespace platform
