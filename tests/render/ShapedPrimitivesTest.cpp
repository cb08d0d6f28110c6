// The shaped primitives: bevelled boxes, extruded outlines, revolved
// profiles, tyres and rims, and how scene data names them.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Json.h"
#include "platform/render/MeshSpec.h"
#include "platform/render/ShapedPrimitives.h"

namespace platform {
namespace {

// A closed surface wound outwards encloses a positive volume and its
// vector area sums to nothing; a missing or inside-out face breaks both.
struct Closure {
    // Signed: a mesh wound inside out sums to a negative volume, so the lower bounds in the table
    // catch it.
    float volume = 0;
    Vec3 vectorArea{0, 0, 0};
    // Starts true and is cleared by the first triangle that disagrees; a mesh with no triangles
    // leaves it true.
    bool normalsAgree = true;
};

// Walks the index list one triangle at a time. Each triangle forms a tetrahedron with the origin,
// and on a closed surface the parts outside the shape cancel, so the mesh need not be centred on
// the origin or contain it.
Closure closure(const Mesh& m) {
    Closure c;
    const auto& v = m.vertices();
    const auto& i = m.indices();
    for (size_t t = 0; t < i.size(); t += 3) {
        const Vertex &a = v[i[t]], &b = v[i[t + 1]], &d = v[i[t + 2]];
        // Points to the side the winding faces, with a length of twice the triangle's area; hence
        // the half when the vector area is summed.
        const Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
        // A sixth of the triple product is the tetrahedron's signed volume: corners (1,0,0),
        // (0,1,0), (0,0,1) in that order give 1/6, and swapping two of them gives -1/6.
        c.volume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0f;
        c.vectorArea += n * 0.5f;
        // Slivers with almost no area are passed over because their direction is only rounding
        // noise. The three normals are summed, so one corner's normal may lean away as long as the
        // triangle as a whole agrees.
        if (glm::length(n) > 1e-8f && glm::dot(n, a.normal + b.normal + d.normal) < 0) c.normalsAgree = false;
    }
    return c;
}

// Collects the faults a codec reports; these shapes name no objects or assets.
class Faults final : public ReadContext {
public:
    std::string text;
    // Messages are appended, not replaced, so a search of the text finds a fault wherever it
    // stands among several.
    void error(const std::string& message) override { text += message + "\n"; }
    GameObject* resolveObject(const Json&) override { return nullptr; }
    Component* resolveComponent(const Json&, const std::function<bool(Component*)>&, const std::string&) override { return nullptr; }
    std::shared_ptr<void> loadAsset(const std::string&, const std::string&,
                                    const std::function<std::shared_ptr<void>(const std::string&, std::string&)>&) override {
        return nullptr;
    }
    std::string summary() const { return text; }
};

// Size only, not position: the extruded outline runs from 0 to 1 in y and still measures 1.
Vec3 extent(const Mesh& m) { return m.bounds().max - m.bounds().min; }

// Checks each shape by measuring its finished triangles, so the same checks serve them all. The
// top-down lathe lists the cylinder's profile in reverse and must give the same positive volume,
// so the order of the points may not turn the surface inside out.
TEST(ShapedPrimitives, ClosedShapesEncloseTheirVolumeAndKeepTheirSize) {
    const float pi = glm::pi<float>();
    struct Case {
        const char* what;
        MeshPtr mesh;
        Vec3 size;
        // Exclusive bounds around the ideal volume. The bevel box has 24 of edge length, each cut
        // taking 0.1 * 0.1 / 2, so about 0.12 goes and 5.88 is left. The wedge is 1.5 * 2 = 3
        // before its bevel. A 32-sided cylinder fills about 0.994 of the round one, above the 0.97
        // asked. The plain tyre ring is pi * (0.25 - 0.09) * 0.3, about 0.151; a solid disc of the
        // rim's size holds about 0.0848, just under its upper bound.
        float volumeLo, volumeHi;
    } cases[] = {
        // 2 x 1 x 3 less its cut edges (0.1 each side at 45 degrees): a bit under 6.
        {"bevel box", primitives::bevelBox({2, 1, 3}, 0.1f), {2, 1, 3}, 6.0f - 0.2f, 6.0f - 0.05f},
        {"unbevelled box", primitives::bevelBox({2, 1, 3}, 0), {2, 1, 3}, 5.999f, 6.001f},
        // A wedge cab side: a trapezium 2 long, 1 high at the back, 0.5 at the front.
        {"extruded outline", primitives::extrude({{-1, 0}, {1, 0}, {1, 0.5f}, {-1, 1}}, 2, 0.05f), {2, 1, 2}, 2.7f, 3.0f},
        {"lathe cylinder", primitives::lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 32), {1, 2, 1}, 0.97f * pi * 0.5f, pi * 0.5f},
        {"lathe listed top down", primitives::lathe({{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}, 32), {1, 2, 1}, 0.97f * pi * 0.5f, pi * 0.5f},
        // A tyre ring (0.3 to 0.5, 0.3 wide) with shoulders cut, plus its lugs.
        {"tyre", primitives::tyre(0.5f, 0.3f, 0.3f, 20), {1.04f, 0.3f, 1.04f}, 0.13f, 0.16f},
        {"rim", primitives::rim(0.3f, 0.3f, 6), {0.6f, 0.3f, 0.6f}, 0.02f, 0.085f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With no triangles the normals and closure checks below would pass on nothing.
        ASSERT_FALSE(c.mesh->indices().empty());
        const Closure k = closure(*c.mesh);
        EXPECT_TRUE(k.normalsAgree) << "every triangle faces the way its normals point";
        EXPECT_GT(k.volume, c.volumeLo);
        EXPECT_LT(k.volume, c.volumeHi);
        EXPECT_LT(glm::length(k.vectorArea), 1e-3f) << "the surface is closed";
        const Vec3 size = extent(*c.mesh);
        // The tolerance is tight enough to require the tyre's lugs: 1.04 is expected across, and a
        // bare 0.5 radius would give only 1.00.
        EXPECT_NEAR(size.x, c.size.x, 0.02f);
        EXPECT_NEAR(size.y, c.size.y, 0.02f);
        EXPECT_NEAR(size.z, c.size.z, 0.02f);
    }
}

// Counts distinct normals: 6 + 12 + 8 = 26. Normals smoothed across neighbouring faces would
// change the number.
TEST(ShapedPrimitives, ABevelBoxHasItsSixFacesTwelveCutEdgesAndEightCorners) {
    std::set<std::tuple<int, int, int>> directions;
    const MeshPtr box = primitives::bevelBox({2, 1, 3}, 0.1f);
    for (const Vertex& v : box->vertices()) {
        // Rounding to hundredths merges normals that differ only by float noise. A face gives
        // (100, 0, 0), an edge cut at 45 degrees (71, 71, 0), an evenly cut corner (58, 58, 58),
        // with signs for the side.
        directions.insert({int(std::lround(v.normal.x * 100)), int(std::lround(v.normal.y * 100)), int(std::lround(v.normal.z * 100))});
    }
    EXPECT_EQ(directions.size(), 26u);
}

TEST(ShapedPrimitives, TreadsAndSpokesAreNotRoundSoATurnShows) {
    // Turned by half a lug, a slick tyre looks the same and a treaded one does not.
    auto radiusAt = [](const Mesh& m, float angle) {
        float best = 0;
        for (const Vertex& v : m.vertices()) {
            // The angle about the y axis, measured from +z towards +x.
            const float a = std::atan2(v.position.x, v.position.z);
            // The remainder wraps the difference across the seam at pi: 3.1 and -3.1 count as 0.08
            // apart, not 6.2. Keeping the largest radius ignores the vertices of the inner ring.
            if (std::fabs(std::remainder(a - angle, glm::two_pi<float>())) < 0.15f) best = std::max(best, std::hypot(v.position.x, v.position.z));
        }
        return best;
    };
    MeshPtr treaded = primitives::tyre(0.5f, 0.3f, 0.3f, 10);
    // One lug's pitch, about 0.628. Half of it is 0.314, more than twice the 0.15 window, so the
    // two samples share no vertices.
    const float lug = glm::two_pi<float>() / 10;
    EXPECT_GT(radiusAt(*treaded, 0.5f * lug), radiusAt(*treaded, 0.0f) + 0.01f);
    MeshPtr slick = primitives::tyre(0.5f, 0.3f, 0.3f, 0);
    EXPECT_NEAR(radiusAt(*slick, 0.5f * lug), radiusAt(*slick, 0.0f), 1e-3f);
}

TEST(ShapedPrimitives, SceneDataNamesThemAndBadShapesAreRefusedByKey) {
    struct Case {
        const char* json;
        // Text that must occur somewhere in the reported faults, so the rest of the wording is
        // free to change.
        const char* fault;  // nullptr: accepted
    } cases[] = {
        {R"({"primitive": "bevelBox", "size": [2, 1, 3], "bevel": 0.1})", nullptr},
        {R"({"primitive": "extrude", "outline": [[0, 0], [2, 0], [2, 1], [0, 1.5]], "width": 2.4, "bevel": 0.1})", nullptr},
        {R"({"primitive": "lathe", "profile": [[0, 0], [0.3, 0], [0.3, 1], [0, 1]], "segments": 12})", nullptr},
        {R"({"primitive": "tyre", "radius": 0.52, "width": 0.36, "innerRadius": 0.31, "treads": 22})", nullptr},
        {R"({"primitive": "rim", "radius": 0.31, "width": 0.34, "spokes": 8})", nullptr},
        {R"({"primitive": "bevelBox", "size": [2, 1, 3], "bevel": -1})", "bevel"},
        {R"({"primitive": "extrude", "outline": [[0, 0], [2, 0], [1, 0.2], [2, 1], [0, 1]], "width": 1})", "convex"},
        {R"({"primitive": "extrude", "width": 1})", "outline"},
        {R"({"primitive": "lathe", "profile": [[-1, 0], [1, 1]]})", "radius"},
        {R"({"primitive": "tyre", "radius": 0.3, "innerRadius": 0.4})", "innerRadius"},
        {R"({"primitive": "rim", "spokes": 2.5})", "spokes"},
        {R"("extrude")", "outline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        MeshSpec spec;
        // Fresh for every case; otherwise a fault left from an earlier one could satisfy the
        // search.
        Faults ctx;
        const bool ok = FieldCodec<MeshSpec>::read(Json::parse(c.json), spec, ctx);
        if (!c.fault) {
            ASSERT_TRUE(ok) << ctx.summary();
            std::string error;
            // Reading only accepts the description; building it as well shows that accepted data
            // really yields triangles.
            MeshPtr m = spec.build(error);
            ASSERT_TRUE(m);
            EXPECT_FALSE(m->indices().empty());
        } else {
            // The "convex" case has its third point at (1, 0.2), where the outline turns clockwise
            // while its other corners turn counter-clockwise. The last case is a bare name, which
            // leaves extrude without the outline it needs.
            EXPECT_FALSE(ok);
            EXPECT_NE(ctx.summary().find(c.fault), std::string::npos) << ctx.summary();
        }
    }
    // Two outlines that differ are two meshes; the same one is shared.
    MeshSpec a, b, c;
    Faults ctx;
    ASSERT_TRUE(FieldCodec<MeshSpec>::read(Json::parse(R"({"primitive": "lathe", "profile": [[0, 0], [0.3, 0], [0.3, 1], [0, 1]]})"), a, ctx));
    ASSERT_TRUE(FieldCodec<MeshSpec>::read(Json::parse(R"({"primitive": "lathe", "profile": [[0, 0], [0.4, 0], [0.3, 1], [0, 1]]})"), b, ctx));
    ASSERT_TRUE(FieldCodec<MeshSpec>::read(Json::parse(R"({"primitive": "lathe", "profile": [[0, 0], [0.3, 0], [0.3, 1], [0, 1]]})"), c, ctx));
    std::string error;
    // Compares the mesh pointers, not their contents; the specs differ in a single radius, 0.4
    // against 0.3.
    EXPECT_NE(a.build(error), b.build(error));
    EXPECT_EQ(a.build(error), c.build(error));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The round shapes of scene data carry a coarse far version of about the
// same size (so the switch is not seen as a jump), with far fewer triangles.
TEST(FarVersions, RoundSceneShapesGetACoarseStandInOfTheSameSize) {
    struct Case {
        const char* spec;
        bool hasFar;
    } cases[] = {{R"({"primitive": "sphere", "radius": 2.5})", true},
                 {R"({"primitive": "tyre", "radius": 0.52, "width": 0.5, "innerRadius": 0.31, "treads": 24})", true},
                 {R"({"primitive": "rim", "radius": 0.31, "width": 0.52, "spokes": 10})", true},
                 {R"({"primitive": "box", "size": [1, 2, 3]})", false}};
    for (const Case& c : cases) {
        MeshSpec spec;
        Faults ctx;
        ASSERT_TRUE(FieldCodec<MeshSpec>::read(Json::parse(c.spec), spec, ctx)) << c.spec;
        std::string error;
        const MeshPtr m = spec.build(error);
        ASSERT_TRUE(m) << c.spec;
        ASSERT_EQ(m->farVersion() != nullptr, c.hasFar) << c.spec;
        // The box is in the table to show that a flat-sided shape gets no far version; there is
        // nothing more to compare.
        if (!c.hasFar) continue;
        const Mesh& far = *m->farVersion();
        // Strictly less than a third of the triangles; multiplying avoids the rounding of an
        // integer division.
        EXPECT_LT(far.triangleCount() * 3, m->triangleCount()) << c.spec;
        const Vec3 size = m->bounds().max - m->bounds().min, farSize = far.bounds().max - far.bounds().min;
        // The tolerance is a share of each axis: the sphere, 5 across, may differ by 0.4, the
        // tyre's 0.5 width by 0.04.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(farSize[k], size[k], 0.08f * size[k]) << c.spec << " axis " << k;
        EXPECT_GT(m->farFromRadii(), 5.0f);
    }
}

}  // namespace
}  // namespace platform
