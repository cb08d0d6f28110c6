#include "platform/render/MeshBuilder.h"

namespace platform {

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vertex &va = vertices_[a], &vb = vertices_[b], &vc = vertices_[c];
    const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    const Vec3 wanted = va.normal + vb.normal + vc.normal;
    // Degenerate triangles keep their order; they draw nothing either way.
    if (glm::dot(face, wanted) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

}  // namespace platform
