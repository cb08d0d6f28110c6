/*
 * Turns the render world into instanced batches in three steps: cull items into light references,
 * sort them, then let emit merge equal neighbours and copy their matrices. The references point
 * into the world's items, so they are used only within build. Batches index into one instance
 * array shared by the opaque and transparent lists. Each build clears the previous result but
 * keeps the vectors for reuse.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RenderQueue::build(const RenderWorld& world, const Frustum& frustum, uint32_t cullingMask, const Vec3& eye, Pass pass,
                        float reach) {
    opaqueRefs_.clear();
    transparentRefs_.clear();
    opaque_.clear();
    transparent_.clear();
    instances_.clear();
    world.forEachItem([&](const RenderItem& it) {
        if (!it.enabled || !it.mesh || !it.material || it.mesh->indices().empty()) return;
        if (it.material->isSkybox()) return;
        // Masking with 31 keeps the shift inside the 32-bit mask, where a larger shift would be
        // undefined; layer 33 thus tests the same bit as layer 1.
        if ((cullingMask & (1u << (it.layer & 31u))) == 0) return;
        if (pass == Pass::Shadow && (!it.castShadows || it.material->transparent)) return;
        const bool finite = reach < std::numeric_limits<float>::infinity();
        auto seen = [&](const Vec3& centre, float radius, float& distance2) {
            // Squared distances avoid a root. The radius is added to the reach so that a large
            // object stays while any part of it is near enough: with reach 100 and radius 5, it
            // goes only beyond 105.
            const Vec3 d = centre - eye;
            distance2 = glm::dot(d, d);
            if (finite && distance2 > (reach + radius) * (reach + radius)) return false;
            return frustum.intersectsSphere(centre, radius);
        };
        float distance2 = 0;
        if (!seen(it.sphereCentre, it.sphereRadius, distance2)) return;
        auto& refs = it.material->transparent && pass == Pass::Camera ? transparentRefs_ : opaqueRefs_;
        const Mesh& mesh = *it.mesh;
        if (mesh.sections().empty()) {
            const Mesh* drawn = &mesh;
            // The switch distance grows with the item's size: a factor of 20 and a sphere radius
            // of 3 switch beyond 60 units. The index count is then taken from the mesh actually
            // chosen.
            const float farFrom = mesh.farFromRadii() * it.sphereRadius;
            if (mesh.farVersion() && distance2 > farFrom * farFrom) drawn = mesh.farVersion();
            refs.push_back({it.material.get(), drawn, &it.model, distance2, 0, uint32_t(drawn->indices().size())});
            return;
        }
        const glm::mat3 m(it.model);
        // The longest transformed axis gives the largest scale, so a section's sphere still
        // encloses it under uneven scaling. The item passed the whole-sphere test first, which
        // spares testing the sections of a mesh that is out of view.
        const float scale = std::sqrt(std::max({glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2])}));
        for (const MeshSection& s : mesh.sections()) {
            if (!seen(Vec3(it.model * Vec4(s.centre, 1)), s.radius * scale, distance2)) continue;
            refs.push_back({it.material.get(), &mesh, &it.model, distance2, s.firstIndex, s.indexCount});
        }
    });
    // emit compares only with the batch before, so equal material, mesh and index run must be
    // adjacent. Without this sort the same mesh could be split over several draw calls.
    std::sort(opaqueRefs_.begin(), opaqueRefs_.end(), [](const Ref& a, const Ref& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.firstIndex < b.firstIndex;
    });
    // The distances are squared, which leaves their order unchanged. Stability keeps items at
    // equal distance in the order they were collected.
    std::stable_sort(transparentRefs_.begin(), transparentRefs_.end(),
                     [](const Ref& a, const Ref& b) { return a.distance > b.distance; });
    instances_.reserve(opaqueRefs_.size() + transparentRefs_.size());
    emit(opaqueRefs_, opaque_);
    emit(transparentRefs_, transparent_);
}

// Starts a batch whenever the key changes, otherwise extends the last one. Refs A, A, B give two
// batches with firstInstance 0 and 2 and counts 2 and 1. The matrix must be appended after
// firstInstance is read, or the batch would start one too late.
void RenderQueue::emit(std::vector<Ref>& refs, std::vector<DrawBatch>& out) {
    for (const Ref& r : refs) {
        if (out.empty() || out.back().material != r.material || out.back().mesh != r.mesh ||
            out.back().firstIndex != r.firstIndex || out.back().indexCount != r.indexCount) {
            out.push_back({r.mesh, r.material, uint32_t(instances_.size()), 0, r.firstIndex, r.indexCount});
        }
        instances_.push_back(*r.model);
        ++out.back().instanceCount;
    }
}

}  // namespace platform
