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

    // Replaces the geometry (recomputes the bounds, bumps the version).
    void set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    mutable GpuSlot gpu{GpuSlot::Buffers};

private:
    void computeBounds();

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint32_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
