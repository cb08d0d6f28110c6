// Shape generators and the road strip.
#include <gtest/gtest.h>

#include "platform/render/Primitives.h"
#include "platform/render/RoadStrip.h"

namespace platform {
namespace {

// Every triangle of a closed convex shape must face away from its centre,
// or culling would hide the outside and show the inside.
void expectOutwardFaces(const Mesh& m, const char* what) {
    // ASSERT_FALSE leaves just this helper, not the test that called it. Without it an empty mesh
    // would pass, because the loop would have no triangle to check.
    const auto& v = m.vertices();
    const auto& i = m.indices();
    ASSERT_FALSE(i.empty()) << what;
    for (size_t t = 0; t < i.size(); t += 3) {
        // The order of the three indices decides which way the cross product points, so this tests
        // the winding and not the stored vertex normals.
        const Vec3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
        const Vec3 n = glm::cross(b - a, c - a);
        // A triangle with no area has a zero normal, and its dot product of 0 would fail the
        // strict check below.
        if (glm::length(n) < 1e-9f) continue;  // sphere poles
        // The triangle's centroid serves as the outward direction, which holds only while the
        // shape is centred on the origin.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0) << what << " triangle " << t / 3;
    }
}

TEST(Primitives, ClosedShapesFaceOutwardAndHaveTheirSize) {
    struct Case {
        const char* what;
        MeshPtr mesh;
        // Full extent along x, y and z, not half: a cylinder of radius 0.5 and height 3 measures 1
        // x 3 x 1.
        Vec3 size;
    } cases[] = {
        {"box", primitives::box({2, 4, 6}), {2, 4, 6}},
        {"cylinder", primitives::cylinder(0.5f, 3, 16), {1, 3, 1}},
        {"sphere", primitives::sphere(2, 16, 12), {4, 4, 4}},
    };
    for (const Case& c : cases) {
        expectOutwardFaces(*c.mesh, c.what);
        const Vec3 size = c.mesh->bounds().max - c.mesh->bounds().min;
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.what;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.what;
        EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.what;
    }
    // A plane has no inside to face away from, so the helper above does not fit it; the sign of
    // the normal's y is tested instead.
    MeshPtr plane = primitives::plane(10, 20);
    for (size_t t = 0; t < plane->indices().size(); t += 3) {
        const auto& v = plane->vertices();
        const Vec3 a = v[plane->indices()[t]].position, b = v[plane->indices()[t + 1]].position, c = v[plane->indices()[t + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "the plane faces up";
    }
}

TEST(RoadStrip, CrossSectionsHaveTheWidthAndBankingAsked) {
    RoadStripSpec spec;
    // The segments are 10, 14.14 and 10 long, so with uvLength 5 the expected v runs 0, 2, 4.83,
    // 6.83.
    spec.points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 0, 20}};
    spec.width = 7;
    spec.banking = {0, 10, -20, 0};
    spec.uvLength = 5;
    std::string error;
    MeshPtr road = buildRoadStrip(spec, error);
    ASSERT_TRUE(road) << error;
    // Two vertices per point, left at 2 * i and right at 2 * i + 1. The loop indexes by this
    // layout, so a wrong count has to stop the test here.
    ASSERT_EQ(road->vertices().size(), 8u);
    float along = 0;
    for (size_t i = 0; i < spec.points.size(); ++i) {
        const Vertex& l = road->vertices()[2 * i];
        const Vertex& r = road->vertices()[2 * i + 1];
        // Measured in 3D, so banking tilts the cross-section without stretching it, and bends do
        // not widen it.
        EXPECT_NEAR(glm::length(r.position - l.position), 7, 1e-4f) << "point " << i;
        EXPECT_NEAR((l.position + r.position).x / 2, spec.points[i].x, 1e-4f);
        // A positive angle raises the right edge by width * sin(angle).
        EXPECT_NEAR(r.position.y - l.position.y, 7 * std::sin(glm::radians(spec.banking[i])), 1e-4f) << "point " << i;
        EXPECT_GT(l.normal.y, 0.9f * std::cos(glm::radians(std::fabs(spec.banking[i])))) << "surface faces up";
        // Distance is summed along the centre line given in the spec, not along either edge, and
        // must be updated before v is compared.
        if (i > 0) along += glm::length(spec.points[i] - spec.points[i - 1]);
        EXPECT_EQ(l.uv.x, 0);
        EXPECT_EQ(r.uv.x, 1);
        EXPECT_NEAR(l.uv.y, along / 5, 1e-4f);
    }
    // On a slope the cross-section keeps its width and, unbanked, stays level.
    MeshPtr hill = buildRoadStrip({{{0, 0, 0}, {0, 3, 10}}, 5, {}, 8}, error);
    ASSERT_TRUE(hill) << error;
    // Vertices 2 and 3 are the left and right edge at the second, raised point.
    EXPECT_NEAR(glm::length(hill->vertices()[3].position - hill->vertices()[2].position), 5, 1e-4f);
    EXPECT_NEAR(hill->vertices()[3].position.y, hill->vertices()[2].position.y, 1e-5f);
    // Going +z, the left edge is at -x: the road is not mirrored.
    EXPECT_LT(road->vertices()[0].position.x, road->vertices()[1].position.x);
    // Banking stays within 20 degrees here, so the triangles must still have an upward normal
    // despite the tilt and the bends.
    for (size_t t = 0; t < road->indices().size(); t += 3) {
        const auto& v = road->vertices();
        const Vec3 a = v[road->indices()[t]].position, b = v[road->indices()[t + 1]].position, c = v[road->indices()[t + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << t / 3 << " faces up";
    }
}

TEST(RoadStrip, RefusesSpecsThatCannotMakeARoad) {
    struct Case {
        const char* what;
        // Filled by position as points, width, banking and uvLength, so reordering the struct's
        // fields would change what these cases mean.
        RoadStripSpec spec;
        // A part of the expected message, looked up with find, so the wording around it may
        // change.
        const char* error;
    } cases[] = {
        {"one point", {{{0, 0, 0}}, 8, {}, 8}, "at least two distinct points"},
        {"repeated point", {{{1, 0, 1}, {1, 0, 1}}, 8, {}, 8}, "at least two distinct points"},
        {"zero width", {{{0, 0, 0}, {0, 0, 1}}, 0, {}, 8}, "width"},
        {"banking list too short", {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 8, {1, 2}, 8}, "banking has 2 values for 3 points"},
        {"not a number", {{{0, 0, 0}, {0, NAN, 1}}, 8, {}, 8}, "not a finite number"},
        {"bad uv length", {{{0, 0, 0}, {0, 0, 1}}, 8, {}, -1}, "uvLength"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message from an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_EQ(buildRoadStrip(c.spec, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // A repeated point in the middle is dropped, not an error.
    std::string error;
    MeshPtr road = buildRoadStrip({{{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}}, 4, {}, 8}, error);
    ASSERT_TRUE(road) << error;
    // Three distinct points remain, with two vertices each: 6.
    EXPECT_EQ(road->vertices().size(), 6u);
}

}  // namespace
}  // namespace platform
