#pragma once
// Triangle mesh on the CPU; the GL backend uploads it on first use and again
// after every change (version bump). Triangles are wound counter-clockwise
// seen from the side their normal points to, computed in the world frame
// (+x right, +y up, +z forward).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GpuSlot.h"
#include "platform/render/RenderTypes.h"

namespace platform {

// A run of a mesh's index list with its own bounding sphere (mesh space),
// culled on its own: a big mesh such as a level's terrain is split into
// squares so a camera draws only the squares it can see.
struct MeshSection {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Vec3 centre{0};
    float radius = 0;
};

class Mesh {
public:
    Mesh() = default;
    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const Bounds& bounds() const { return bounds_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    uint32_t version() const { return version_; }

    // Replaces the geometry (recomputes the bounds, bumps the version, drops the sections).
    void set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    // Empty: the mesh is drawn whole. Otherwise the sections, each a run of
    // whole triangles inside the index list, are culled and drawn one by one.
    const std::vector<MeshSection>& sections() const { return sections_; }
    // Keeps only runs that lie inside the index list on triangle boundaries;
    // returns false (and keeps none) if any does not.
    bool setSections(std::vector<MeshSection> sections);

    // A coarser stand-in drawn once the mesh is far enough to look small:
    // farther than `fromRadii` times the drawn item's bounding radius (so a
    // scaled-up copy switches later). Null: always this mesh.
    const Mesh* farVersion() const { return far_.get(); }
    float farFromRadii() const { return farFromRadii_; }
    void setFarVersion(std::shared_ptr<Mesh> far, float fromRadii) {
        far_ = std::move(far);
        farFromRadii_ = fromRadii;
    }

    mutable GpuSlot gpu{GpuSlot::Buffers};

private:
    void computeBounds();

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    std::vector<MeshSection> sections_;
    std::shared_ptr<Mesh> far_;
    float farFromRadii_ = 0;
    uint32_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
