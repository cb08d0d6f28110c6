// Merging meshes at their poses, and which renderers of a tree the static
// merge takes (and which it must leave alone so they still move, switch
// and repaint).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshMerge.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StaticMeshMerge.h"

namespace mergetest {

// Points at one part, the way a wheel turner or a lamp switch does.
class PartPointer : public platform::Component {
    TRUCK_COMPONENT(PartPointer)
public:
    // One object held by a single handle and others held in a list: the merge test fills both,
    // since either way of pointing at a part must keep it out of a merge.
    platform::Handle<platform::GameObject> part;
    std::vector<platform::Handle<platform::GameObject>> lamps;
};
// Registers both handles as named fields of the type, under the same names as the members.
TRUCK_REGISTER(PartPointer) {
    r.field("part", &PartPointer::part);
    r.field("lamps", &PartPointer::lamps);
}

}  // namespace mergetest

namespace {

using namespace platform;

struct PoseCase {
    const char* name;
    Mat4 pose;
};

// The triangle's own facing (from its winding) against its vertex normals.
float facingAgreement(const Mesh& m, size_t tri) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    const Vertex &a = v[i[tri * 3]], &b = v[i[tri * 3 + 1]], &c = v[i[tri * 3 + 2]];
    // The cross product of two edges follows the winding, so reversing the winding flips its sign.
    // The result is near 1 when winding and normals agree, and near -1 when one was flipped
    // without the other.
    const Vec3 face = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
    return glm::dot(face, glm::normalize(a.normal + b.normal + c.normal));
}

TEST(MeshMerge, PartsLandAtTheirPosesFacingOutwards) {
    const MeshPtr cube = primitives::box(Vec3(1));
    const Mat4 moved = glm::translate(Mat4(1), Vec3(5, 0, 0));
    // Every pose builds on the move to x = 5. The squash changes the length of a transformed
    // normal, so normals must be scaled back to 1. The two mirrored poses have a negative
    // determinant (-1 and -6), which turns the winding round, so their triangles need their order
    // reversed to keep facing outwards.
    const PoseCase cases[] = {
        {"moved", moved},
        {"turned", glm::rotate(moved, glm::radians(50.0f), glm::normalize(Vec3(1, 2, 0.5f)))},
        {"squashed", glm::scale(moved, Vec3(4, 0.25f, 1))},
        {"mirrored", glm::scale(moved, Vec3(-1, 1, 1))},
        {"mirrored and stretched", glm::scale(moved, Vec3(2, -3, 1))},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A second, untouched part: the first part's indices must be offset past it.
        const MeshPtr merged = mergeMeshes("m", {{cube.get(), Mat4(1)}, {cube.get(), c.pose}});
        // Exactly twice the counts: vertices at equal positions are not joined, even between
        // parts.
        ASSERT_EQ(merged->vertices().size(), 2 * cube->vertices().size());
        ASSERT_EQ(merged->indices().size(), 2 * cube->indices().size());
        const size_t n = cube->vertices().size();
        for (size_t k = 0; k < n; ++k) {
            const Vec3 want = Vec3(c.pose * Vec4(cube->vertices()[k].position, 1));
            // The second part's vertices follow the first part's in their old order, so vertex k
            // of the cube is found at n + k.
            EXPECT_LT(glm::distance(merged->vertices()[n + k].position, want), 1e-4f) << k;
            EXPECT_NEAR(glm::length(merged->vertices()[n + k].normal), 1.0f, 1e-4f);
        }
        for (size_t k = cube->indices().size(); k < merged->indices().size(); ++k)
            EXPECT_GE(merged->indices()[k], n) << "the second part's triangles use its own vertices";
        // Covers both parts, so a fix-up meant for the mirrored one must not touch the plain one.
        // A dot product of 0.99 allows about 8 degrees between the face and its normals.
        for (size_t t = 0; t < merged->triangleCount(); ++t)
            ASSERT_GT(facingAgreement(*merged, t), 0.99f) << "triangle " << t << " faces inwards or its normal is bent";
    }
}

class StaticMerge : public ::testing::Test {
protected:
    Engine engine;
    // The parts share these material objects, so parts given the same one can fall into one merge
    // group.
    MaterialPtr red = std::make_shared<Material>(Color{1, 0, 0, 1});
    MaterialPtr blue = std::make_shared<Material>(Color{0, 0, 1, 1});
    MaterialPtr glass = [] {
        auto m = std::make_shared<Material>(Color{1, 1, 1, 0.3f});
        m->transparent = true;
        return m;
    }();

    // Every part has the same box, so the vertex count of a merged mesh tells how many parts went
    // into it. The position is local to the parent.
    MeshRenderer* part(const char* name, GameObject* parent, MaterialPtr m, Vec3 at) {
        GameObject* g = engine.createObject(name, parent);
        g->transform().setLocalPosition(at);
        auto* r = g->AddComponent<MeshRenderer>();
        r->setMesh(primitives::box(Vec3(0.5f)));
        r->setMaterial(std::move(m));
        return r;
    }
    bool drawn(const char* path) {
        GameObject* g = GameObject::Find(path);
        // Reads only the renderer's own flag, so an inactive parent does not show here. A path
        // that finds nothing counts as not drawn.
        return g && g->GetComponent<MeshRenderer>()->enabled();
    }
    // The merged renderers directly under `parent`, with the vertex count each draws.
    std::vector<size_t> mergedUnder(const char* path) {
        std::vector<size_t> out;
        // Looks at direct children only, and rfind from position 0 is a test for the prefix. Each
        // child so named must have a MeshRenderer with a mesh.
        for (const auto& ch : GameObject::Find(path)->children())
            if (ch->name().rfind("Merged", 0) == 0) out.push_back(ch->GetComponent<MeshRenderer>()->meshPtr()->vertices().size());
        return out;
    }
};

TEST_F(StaticMerge, MergesFixedPartsPerMaterialAndLeavesWhatMovesOrSwitches) {
    GameObject* root = engine.createObject("Truck");
    root->transform().setPosition(Vec3(0, 0, 10));
    auto* pointer = root->AddComponent<mergetest::PartPointer>();
    part("A", root, red, {0, 0, 0});
    part("B", root, red, {1, 0, 0});
    part("C", root, blue, {2, 0, 0});                       // the only blue one with shadows
    part("D", root, blue, {3, 0, 0})->castShadows = false;  // another group: casts none
    // The pointer below names the wheel, so it may be turned at any time and must stay its own
    // object. Its nuts may still merge with each other, but only under the wheel.
    MeshRenderer* wheel = part("Wheel", root, red, {0, -1, 0});
    part("Nut1", &wheel->gameObject(), red, {0.2f, 0, 0});
    part("Nut2", &wheel->gameObject(), red, {-0.2f, 0, 0});
    pointer->part = Handle<GameObject>(&wheel->gameObject());
    MeshRenderer* lamp = part("Lamp", root, red, {0, 2, 0});
    pointer->lamps.push_back(Handle<GameObject>(&lamp->gameObject()));
    // Switched off before the merge runs, so its two lenses must stay separate although they share
    // a material and a parent.
    GameObject* lit = engine.createObject("Lit", root);
    part("Lens1", lit, red, {0, 3, 0});
    part("Lens2", lit, red, {1, 3, 0});
    lit->SetActive(false);
    part("Glass1", root, glass, {0, 4, 0});
    part("Glass2", root, glass, {1, 4, 0});
    // The arm carries a camera and so gets a merge of its own: its red parts must not join A and B
    // under the truck.
    GameObject* arm = engine.createObject("Arm", root);
    arm->AddComponent<Camera>();
    part("Hand1", arm, red, {0, 5, 0});
    part("Hand2", arm, red, {1, 5, 0});
    // Already off before the merge, so its false in the table below does not mean it was merged,
    // and it is not in the count of six.
    part("Off", root, red, {0, 6, 0})->setEnabled(false);

    // Everything above has to be in place first: the merge judges the handles, active flags and
    // enabled flags as they stand at this call.
    const StaticMeshMerge::Result result = StaticMeshMerge::mergeTree(*root);

    struct Expect {
        const char* path;
        bool drawnItself;
    };
    const Expect table[] = {
        {"/Truck/A", false},          {"/Truck/B", false},         {"/Truck/C", true},
        {"/Truck/D", true},           {"/Truck/Wheel", true},      {"/Truck/Wheel/Nut1", false},
        {"/Truck/Wheel/Nut2", false}, {"/Truck/Lamp", true},       {"/Truck/Glass1", true},
        {"/Truck/Glass2", true},      {"/Truck/Arm/Hand1", false}, {"/Truck/Arm/Hand2", false},
        {"/Truck/Off", false},
    };
    for (const Expect& e : table) EXPECT_EQ(drawn(e.path), e.drawnItself) << e.path;
    // The lenses are checked only after their parent is switched on again, when they must appear
    // without any help from the merge.
    lit->SetActive(true);
    EXPECT_TRUE(drawn("/Truck/Lit/Lens1") && drawn("/Truck/Lit/Lens2")) << "parts hidden at load were left for later";

    const size_t box = primitives::box(Vec3(0.5f))->vertices().size();
    EXPECT_EQ(mergedUnder("/Truck"), std::vector<size_t>{2 * box});
    EXPECT_EQ(mergedUnder("/Truck/Wheel"), std::vector<size_t>{2 * box});
    EXPECT_EQ(mergedUnder("/Truck/Arm"), std::vector<size_t>{2 * box});
    // A and B, the two nuts and the two hands make three pairs: six renderers into three meshes. C
    // and D share a material but differ in shadows, so each is alone in its group and stays as it
    // is.
    EXPECT_EQ(result.renderersMerged, 6u);
    EXPECT_EQ(result.meshesMade, 3u);

    // The merged wheel parts move with the wheel, where the nuts were.
    RenderSystem& rs = engine.system<RenderSystem>();
    wheel->gameObject().transform().setLocalPosition(Vec3(0, -1, 4));
    engine.frame(1.0f / 60.0f);
    MeshRenderer* nuts = nullptr;
    for (const auto& ch : wheel->gameObject().children())
        if (ch->name().rfind("Merged", 0) == 0) nuts = ch->GetComponent<MeshRenderer>();
    ASSERT_NE(nuts, nullptr);
    const RenderItem* item = rs.world().item(nuts->renderId());
    ASSERT_NE(item, nullptr);
    // The truck stands at z = 10 and the wheel is now at local (0, -1, 4), which gives (0, -1,
    // 14). The nuts sit at x = 0.2 and -0.2, so their common centre is the wheel's own position.
    EXPECT_LT(glm::distance(item->sphereCentre, Vec3(0, -1, 14)), 0.05f) << "merged nuts drawn where the wheel is now";
}

TEST_F(StaticMerge, HeadlessRunsMergeNothing) {
    GameObject* root = engine.createObject("Truck");
    // Here the merge is left to the component and a frame instead of a direct call. A and B share
    // a parent and a material, just the pair that merges in the test above, so only the headless
    // run can explain their staying apart.
    root->AddComponent<StaticMeshMerge>();
    part("A", root, red, {0, 0, 0});
    part("B", root, red, {1, 0, 0});
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(drawn("/Truck/A") && drawn("/Truck/B"));
    EXPECT_EQ(root->GetComponent<StaticMeshMerge>()->result().meshesMade, 0u);
}

}  // namespace
