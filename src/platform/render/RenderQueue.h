#pragma once
// What one camera (or the sun's shadow pass) draws: the visible instances
// grouped into batches of one material and one mesh, each batch one
// instanced draw call. Opaque batches are ordered by material, then mesh,
// so state changes are few; transparent ones back to front.
#include <limits>
#include <vector>

#include "platform/render/CameraMath.h"
#include "platform/render/RenderWorld.h"

namespace platform {

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    uint32_t firstInstance = 0;  // into RenderQueue::instances()
    uint32_t instanceCount = 0;
    uint32_t firstIndex = 0;     // the run of the mesh's indices drawn (a section, or all of them)
    uint32_t indexCount = 0;
    size_t triangles() const { return size_t(indexCount / 3) * instanceCount; }
};

class RenderQueue {
public:
    enum class Pass { Camera, Shadow };

    // Collects enabled items with a mesh and a (non-sky) material whose
    // layer is in `cullingMask` and whose bounding sphere touches `frustum`.
    // The shadow pass takes only shadow casters and ignores transparency.
    // Items whose sphere lies wholly farther than `reach` from the eye are
    // left out (the fog's end, the quality's draw distance). A mesh with
    // sections is culled section by section, each section its own batch; a
    // mesh with a far version is drawn as that beyond its switch distance.
    void build(const RenderWorld& world, const Frustum& frustum, uint32_t cullingMask, const Vec3& eye,
               Pass pass = Pass::Camera, float reach = std::numeric_limits<float>::infinity());

    const std::vector<DrawBatch>& opaque() const { return opaque_; }
    const std::vector<DrawBatch>& transparent() const { return transparent_; }
    const std::vector<Mat4>& instances() const { return instances_; }
    size_t visibleCount() const { return instances_.size(); }
    size_t drawCalls() const { return opaque_.size() + transparent_.size(); }

private:
    struct Ref {
        const Material* material;
        const Mesh* mesh;
        const Mat4* model;
        float distance;
        uint32_t firstIndex, indexCount;
    };
    void emit(std::vector<Ref>& refs, std::vector<DrawBatch>& out);

    std::vector<Ref> opaqueRefs_, transparentRefs_;
    std::vector<DrawBatch> opaque_, transparent_;
    std::vector<Mat4> instances_;
};

}  // namespace platform
