/*
 * Turns a grid of height samples into one shared vertex per sample, then walks the grid in blocks
 * of cells and appends each block's triangles as one unbroken index range. Each section records
 * its range and a bounding sphere, so sections hold only for the index order built here. Vertices
 * are not split at section borders: neighbouring sections index the same ones, which leaves no
 * seam.
 */
#include "platform/render/TerrainMesh.h"

#include <algorithm>

namespace platform {

MeshPtr buildTerrainMesh(const Heightfield& h, float uvSize) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // One row or column has no cell to draw, and the slopes below would divide by zero: with one
    // column, i0 and i1 are both 0.
    if (h.columns < 2 || h.rows < 2) return std::make_shared<Mesh>("Terrain", std::move(vertices), std::move(indices));
    vertices.reserve(size_t(h.columns) * size_t(h.rows));
    for (int j = 0; j < h.rows; ++j) {
        for (int i = 0; i < h.columns; ++i) {
            // Smooth shading: the slope across the neighbouring samples.
            const int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, h.columns - 1);
            const int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, h.rows - 1);
            // The divisor follows the clamping: column 0 takes samples 0 and 1 over one spacing,
            // column 1 takes samples 0 and 2 over two.
            const float dx = (h.at(i1, j) - h.at(i0, j)) / (float(i1 - i0) * h.spacing);
            const float dz = (h.at(i, j1) - h.at(i, j0)) / (float(j1 - j0) * h.spacing);
            // The origin is a 2D point, so its y is the world z of row 0.
            const float x = h.origin.x + float(i) * h.spacing, z = h.origin.y + float(j) * h.spacing;
            vertices.push_back({Vec3(x, h.at(i, j), z), glm::normalize(Vec3(-dx, 1.0f, -dz)), Vec2(x, z) / uvSize});
        }
    }
    indices.reserve(size_t(h.columns - 1) * size_t(h.rows - 1) * 6);
    auto id = [&](int i, int j) { return uint32_t(j * h.columns + i); };
    // Square by square, so each square is one section a camera can cull.
    std::vector<MeshSection> sections;
    for (int j0 = 0; j0 + 1 < h.rows; j0 += kTerrainSectionCells) {
        for (int i0 = 0; i0 + 1 < h.columns; i0 += kTerrainSectionCells) {
            // Both ends are vertex numbers, cut short at the grid's edge: 18 columns give sections
            // over vertices 0 to 16 and 16 to 17.
            const int i1 = std::min(i0 + kTerrainSectionCells, h.columns - 1);
            const int j1 = std::min(j0 + kTerrainSectionCells, h.rows - 1);
            MeshSection s;
            s.firstIndex = uint32_t(indices.size());
            Vec3 lo = vertices[id(i0, j0)].position, hi = lo;
            // The far row and column count here, though no cell starts there, because the last
            // cells' corners lie on them.
            for (int j = j0; j <= j1; ++j) {
                for (int i = i0; i <= i1; ++i) {
                    lo = glm::min(lo, vertices[id(i, j)].position);
                    hi = glm::max(hi, vertices[id(i, j)].position);
                }
            }
            for (int j = j0; j < j1; ++j) {
                for (int i = i0; i < i1; ++i) {
                    // Counter-clockwise seen from above (+y): (i, j), (i, j+1), (i+1, j)
                    // and (i+1, j), (i, j+1), (i+1, j+1), split from (i+1, j) to (i, j+1).
                    indices.insert(indices.end(), {id(i, j), id(i, j + 1), id(i + 1, j)});
                    indices.insert(indices.end(), {id(i + 1, j), id(i, j + 1), id(i + 1, j + 1)});
                }
            }
            s.indexCount = uint32_t(indices.size()) - s.firstIndex;
            s.centre = (lo + hi) * 0.5f;
            // Half the box's diagonal reaches its corners, so the sphere holds every vertex of the
            // section.
            s.radius = glm::length(hi - lo) * 0.5f;
            sections.push_back(s);
        }
    }
    auto mesh = std::make_shared<Mesh>("Terrain", std::move(vertices), std::move(indices));
    mesh->setSections(std::move(sections));
    return mesh;
}

}  // namespace platform
