/*
 * Keeps a mesh's bounds, sections and version in step with its geometry.
 */
#include "platform/render/Mesh.h"

namespace platform {

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
    computeBounds();
}

void Mesh::set(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    computeBounds();
    // Sections are runs of the old index list, so callers must set them again after replacing the
    // geometry.
    sections_.clear();
    ++version_;
}

bool Mesh::setSections(std::vector<MeshSection> sections) {
    sections_.clear();
    for (const MeshSection& s : sections) {
        // Added in 64 bits: 4294967292 + 6 would wrap to 2 in 32 bits and pass the range test.
        const uint64_t end = uint64_t(s.firstIndex) + s.indexCount;
        if (s.indexCount == 0 || s.firstIndex % 3 != 0 || s.indexCount % 3 != 0 || end > indices_.size()) return false;
    }
    sections_ = std::move(sections);
    return true;
}

void Mesh::computeBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, not zero, so a mesh far from its origin gets a tight box.
    bounds_.min = bounds_.max = vertices_.front().position;
    for (const Vertex& v : vertices_) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
    }
}

}  // namespace platform
