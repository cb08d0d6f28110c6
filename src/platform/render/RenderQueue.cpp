#include "platform/render/RenderQueue.h"

#include <algorithm>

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
        if ((cullingMask & (1u << (it.layer & 31u))) == 0) return;
        if (pass == Pass::Shadow && (!it.castShadows || it.material->transparent)) return;
        const Vec3 d = it.sphereCentre - eye;
        if (reach < std::numeric_limits<float>::infinity() && glm::dot(d, d) > (reach + it.sphereRadius) * (reach + it.sphereRadius))
            return;
        if (!frustum.intersectsSphere(it.sphereCentre, it.sphereRadius)) return;
        Ref r{it.material.get(), it.mesh.get(), &it.model, glm::dot(d, d)};
        (it.material->transparent && pass == Pass::Camera ? transparentRefs_ : opaqueRefs_).push_back(r);
    });
    std::sort(opaqueRefs_.begin(), opaqueRefs_.end(), [](const Ref& a, const Ref& b) {
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    std::stable_sort(transparentRefs_.begin(), transparentRefs_.end(),
                     [](const Ref& a, const Ref& b) { return a.distance > b.distance; });
    instances_.reserve(opaqueRefs_.size() + transparentRefs_.size());
    emit(opaqueRefs_, opaque_);
    emit(transparentRefs_, transparent_);
}

void RenderQueue::emit(std::vector<Ref>& refs, std::vector<DrawBatch>& out) {
    for (const Ref& r : refs) {
        if (out.empty() || out.back().material != r.material || out.back().mesh != r.mesh) {
            out.push_back({r.mesh, r.material, uint32_t(instances_.size()), 0});
        }
        instances_.push_back(*r.model);
        ++out.back().instanceCount;
    }
}

}  // namespace platform
