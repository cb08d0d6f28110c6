/*
 * Builds basic shapes around the origin by giving a MeshBuilder vertices with normals and UVs,
 * then joining them by index. Vertices are repeated where neighbouring faces need different
 * normals or UVs, as at box edges, cylinder caps and the seam of a round side.
 */
#include "platform/render/Primitives.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace platform::primitives {

MeshPtr box(Vec3 size) {
    MeshBuilder b;
    const Vec3 h = size * 0.5f;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // The face's up direction is Y, except on the top and bottom, where Y is parallel to the
        // normal and the cross product would be zero.
        const Vec3 v = std::fabs(n.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        const Vec3 u = glm::cross(v, n);
        // Each vector has one non-zero component, so multiplying by h picks the half size on that
        // axis. For size (2, 1, 4) and normal +X, c is (1, 0, 0), du is (0, 0, -2) and dv is (0,
        // 0.5, 0).
        const Vec3 c = n * h;
        const Vec3 du = u * h, dv = v * h;
        const uint32_t i0 = b.vertex(c - du - dv, n, {0, 0});
        const uint32_t i1 = b.vertex(c + du - dv, n, {1, 0});
        const uint32_t i2 = b.vertex(c + du + dv, n, {1, 1});
        const uint32_t i3 = b.vertex(c - du + dv, n, {0, 1});
        b.quad(i0, i1, i2, i3);
    }
    return b.build("Box");
}

MeshPtr cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    const float hy = height * 0.5f;
    // Side: one ring of vertices at each end, the seam duplicated for the UVs.
    for (int i = 0; i <= segments; ++i) {
        const float t = float(i) / float(segments);
        const float a = t * glm::two_pi<float>();
        const Vec3 n{std::sin(a), 0, std::cos(a)};
        b.vertex(n * radius + Vec3{0, -hy, 0}, n, {t, 0});
        b.vertex(n * radius + Vec3{0, hy, 0}, n, {t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices come in pairs, bottom then top. With 10 segments the last quad uses 18 to 21,
        // where 20 and 21 are the repeated seam pair.
        const uint32_t a = uint32_t(2 * i);
        b.quad(a, a + 2, a + 3, a + 1);
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? hy : -hy;
        const Vec3 n{0, cap ? 1.0f : -1.0f, 0};
        const uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
        // Relies on the builder numbering vertices in the order they are added.
        const uint32_t first = centre + 1;
        for (int i = 0; i < segments; ++i) {
            const float a = float(i) / float(segments) * glm::two_pi<float>();
            b.vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        for (int i = 0; i < segments; ++i) {
            // The ring closes by wrapping to its first vertex; it needs no seam, since cap UVs
            // follow the position on the circle.
            b.triangle(centre, first + uint32_t(i), first + uint32_t((i + 1) % segments));
        }
    }
    return b.build("Cylinder");
}

MeshPtr sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshBuilder b;
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings);
        const float polar = v * glm::pi<float>();
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float a = u * glm::two_pi<float>();
            // Ring 0 is the bottom pole and the last ring the top, so v rises with height.
            const Vec3 n{std::sin(polar) * std::sin(a), -std::cos(polar), std::sin(polar) * std::cos(a)};
            b.vertex(n * radius, n, {u, v});
        }
    }
    const uint32_t row = uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = uint32_t(r) * row + uint32_t(s);
            // At a pole a whole row sits on one point, so one triangle of each cell would have no
            // area and is skipped. 12 segments and 8 rings give 168 triangles.
            if (r > 0) b.triangle(a, a + 1, a + row + 1);
            if (r < rings - 1) b.triangle(a, a + row + 1, a + row);
        }
    }
    return b.build("Sphere");
}

MeshPtr plane(float width, float depth, Vec2 uvRepeat) {
    MeshBuilder b;
    const float hx = width * 0.5f, hz = depth * 0.5f;
    const Vec3 n{0, 1, 0};
    const uint32_t i0 = b.vertex({-hx, 0, -hz}, n, {0, 0});
    const uint32_t i1 = b.vertex({hx, 0, -hz}, n, {uvRepeat.x, 0});
    // UVs run up to uvRepeat rather than 1, so a repeating texture tiles that many times across
    // the plane.
    const uint32_t i2 = b.vertex({hx, 0, hz}, n, {uvRepeat.x, uvRepeat.y});
    const uint32_t i3 = b.vertex({-hx, 0, hz}, n, {0, uvRepeat.y});
    b.quad(i0, i1, i2, i3);
    return b.build("Plane");
}

MeshPtr quad() {
    MeshBuilder b;
    const Vec3 n{0, 0, -1};
    const uint32_t i0 = b.vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    const uint32_t i1 = b.vertex({0.5f, -0.5f, 0}, n, {1, 0});
    const uint32_t i2 = b.vertex({0.5f, 0.5f, 0}, n, {1, 1});
    const uint32_t i3 = b.vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.quad(i0, i1, i2, i3);
    return b.build("Quad");
}

}  // namespace platform::primitives
