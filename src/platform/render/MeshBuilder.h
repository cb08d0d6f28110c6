#pragma once
// Collects vertices and triangles for the shape generators. Triangles are
// wound so that they face the side their vertex normals point to, whatever
// order the generator lists the corners in.
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace platform {

class MeshBuilder {
public:
    uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
        vertices_.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices_.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { triangle(a, b, c); triangle(a, c, d); }
    MeshPtr build(std::string name) { return std::make_shared<Mesh>(std::move(name), std::move(vertices_), std::move(indices_)); }
    std::vector<Vertex>& vertices() { return vertices_; }
    std::vector<uint32_t>& indices() { return indices_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace platform
