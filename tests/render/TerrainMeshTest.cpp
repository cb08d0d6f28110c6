// The drawn ground of a height map: one vertex per sample, every cell cut
// along the collider's diagonal (so the seen and the driven surfaces agree
// everywhere), faces up, and a named height map in a mesh spec.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/TerrainMesh.h"

using namespace platform;

TEST(TerrainMesh, CellsAreCutAlongTheCollidersDiagonalAndFaceUp) {
    Heightfield h;
    h.columns = 4;
    h.rows = 3;
    h.spacing = 5;
    h.origin = {-10, 20};
    // A ridge along the other diagonal: the two ways to cut a cell differ by metres.
    h.heights = {0, 9, 0, 9, 9, 0, 9, 0, 0, 9, 0, 9};
    MeshPtr m = buildTerrainMesh(h, 4);
    ASSERT_EQ(m->vertices().size(), 12u);
    ASSERT_EQ(m->triangleCount(), 2u * 3u * 2u);
    EXPECT_EQ(m->vertices()[5].position, Vec3(-5, 0, 25));
    // Each triangle: its centroid's height is what heightAt says there.
    const auto& v = m->vertices();
    const auto& ix = m->indices();
    for (size_t t = 0; t < ix.size(); t += 3) {
        const Vec3 a = v[ix[t]].position, b = v[ix[t + 1]].position, c = v[ix[t + 2]].position;
        const Vec3 centre = (a + b + c) / 3.0f;
        EXPECT_NEAR(centre.y, h.heightAt(centre.x, centre.z), 1e-4f) << "triangle " << t / 3;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " faces down";
    }
    for (const Vertex& x : v) EXPECT_GT(x.normal.y, 0.0f);
    EXPECT_FLOAT_EQ(v[1].uv.x, -5.0f / 4.0f);
}

// A ground split into squares for culling: every cell's two triangles are in
// exactly one section, and each section's sphere holds all of its triangles.
TEST(TerrainMesh, SectionsCoverEveryCellOnceInsideTheirSpheres) {
    Heightfield h;
    h.columns = 2 * kTerrainSectionCells + 6;  // a ragged last row and column of squares
    h.rows = kTerrainSectionCells + 4;
    h.spacing = 3;
    h.origin = {100, -50};
    h.heights.resize(size_t(h.columns) * size_t(h.rows));
    for (int j = 0; j < h.rows; ++j)
        for (int i = 0; i < h.columns; ++i) h.heights[size_t(j * h.columns + i)] = float((i * 7 + j * 13) % 11) * 2.5f;
    MeshPtr m = buildTerrainMesh(h, 8);
    ASSERT_EQ(m->sections().size(), 3u * 2u);
    std::vector<int> used(m->indices().size(), 0);
    for (const MeshSection& s : m->sections()) {
        for (uint32_t k = s.firstIndex; k < s.firstIndex + s.indexCount; ++k) {
            ++used[k];
            const Vec3 p = m->vertices()[m->indices()[k]].position;
            EXPECT_LE(glm::length(p - s.centre), s.radius + 1e-3f) << "index " << k << " outside its section's sphere";
        }
    }
    for (size_t k = 0; k < used.size(); ++k) ASSERT_EQ(used[k], 1) << "index " << k;
    EXPECT_EQ(m->indices().size(), size_t(h.columns - 1) * size_t(h.rows - 1) * 6);
}
