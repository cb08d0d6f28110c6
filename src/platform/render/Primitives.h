#pragma once
// The built-in shapes, centred on the origin unless stated.
#include "platform/render/Mesh.h"

namespace platform::primitives {

// A box of the given full size.
MeshPtr box(Vec3 size = {1, 1, 1});
// A cylinder along y, `height` tall, with caps.
MeshPtr cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// A UV sphere.
MeshPtr sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// A flat rectangle in the xz plane facing +y; the texture repeats `uvRepeat` times.
MeshPtr plane(float width = 10, float depth = 10, Vec2 uvRepeat = {1, 1});
// A screen-facing quad in the xy plane facing -z (towards a default camera), 1 x 1.
MeshPtr quad();

}  // namespace platform::primitives
