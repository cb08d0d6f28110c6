/*
 * Appends each part's transformed vertices and renumbered triangles to one pair of lists, sized by
 * a first pass, then builds the mesh from them. Parts without a mesh are skipped in both passes.
 */
#include "platform/render/MeshMerge.h"

namespace platform {

MeshPtr mergeMeshes(std::string name, const std::vector<MeshPart>& parts) {
    size_t vertexCount = 0, indexCount = 0;
    for (const MeshPart& p : parts) {
        if (!p.mesh) continue;
        vertexCount += p.mesh->vertices().size();
        indexCount += p.mesh->indices().size();
    }
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(vertexCount);
    indices.reserve(indexCount);
    for (const MeshPart& p : parts) {
        if (!p.mesh) continue;
        const uint32_t base = uint32_t(vertices.size());
        const glm::mat3 linear(p.toTarget);
        // Stretching x by 2 turns the surface direction (1, -1, 0) into (2, -1, 0); the normal (1,
        // 1, 0) becomes (0.5, 1, 0), still perpendicular.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        for (const Vertex& v : p.mesh->vertices()) {
            Vertex out = v;
            out.position = Vec3(p.toTarget * Vec4(v.position, 1));
            const Vec3 n = normalMatrix * v.normal;
            const float len = glm::length(n);
            // A zero-length normal is kept as it was, avoiding a division by zero.
            out.normal = len > 0 ? n / len : v.normal;
            vertices.push_back(out);
        }
        const auto& in = p.mesh->indices();
        const bool mirrored = glm::determinant(linear) < 0;
        // One or two indices left over after the last whole triangle are dropped.
        for (size_t i = 0; i + 2 < in.size(); i += 3) {
            indices.push_back(base + in[i]);
            indices.push_back(base + (mirrored ? in[i + 2] : in[i + 1]));
            indices.push_back(base + (mirrored ? in[i + 1] : in[i + 2]));
        }
    }
    return std::make_shared<Mesh>(std::move(name), std::move(vertices), std::move(indices));
}

}  // namespace platform
