#pragma once
// Which mesh a MeshRenderer draws, as scene data names it:
//   "box" | "cube" | "cylinder" | "sphere" | "plane" | "quad"
//   {"primitive": "box", "size": [2, 1, 4]}
//   {"primitive": "cylinder", "radius": 0.4, "height": 1}
//   {"primitive": "sphere", "radius": 0.5}
//   {"primitive": "plane", "size": [10, 10], "uvRepeat": [4, 4]}
//   {"primitive": "bevelBox", "size": [2.4, 2.2, 2], "bevel": 0.12}
//   {"primitive": "extrude", "outline": [[z, y], ...], "width": 2.4, "bevel": 0.1}
//   {"primitive": "lathe", "profile": [[r, y], ...], "segments": 24}
//   {"primitive": "tyre", "radius": 0.52, "width": 0.36, "innerRadius": 0.31, "treads": 22}
//   {"primitive": "rim", "radius": 0.31, "width": 0.34, "spokes": 8}
// (shapes in platform/render/ShapedPrimitives.h)
//   {"road": {"points": [[0, 0, 0], [0, 0, 50], [20, 0, 90]],
//             "width": 8, "banking": [0, 0, 5], "uvLength": 8}}
//   {"terrain": "terrain/Level1.json", "uvSize": 8}   (a height map's ground)
// Primitives of one shape and size are built once and shared, so every
// renderer that names them batches into the same instanced draw.
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/render/Mesh.h"
#include "platform/render/RoadStrip.h"
#include "platform/scene/Heightfield.h"

namespace platform {

struct MeshSpec {
    enum class Kind { None, Box, Cylinder, Sphere, Plane, Quad, Road, Terrain, BevelBox, Extrude, Lathe, Tyre, Rim };
    Kind kind = Kind::None;
    Vec3 size{1, 1, 1};    // box; plane uses x and y as width and depth
    float radius = 0.5f;   // cylinder, sphere
    float height = 2.0f;   // cylinder
    Vec2 uvRepeat{1, 1};   // plane
    float bevel = 0.05f;   // bevelBox, extrude
    float width = 1.0f;    // extrude, tyre, rim
    float innerRadius = 0.3f;  // tyre
    int count = 0;         // tyre: treads; rim: spokes
    int segments = 24;     // lathe
    std::vector<Vec2> points;  // extrude: outline (z, y); lathe: profile (r, y)
    RoadStripSpec road;
    std::shared_ptr<Heightfield> terrain;
    float uvSize = 8;      // terrain: metres per texture repeat

    // The mesh (shared for primitives); nullptr with `error` for a bad road.
    MeshPtr build(std::string& error) const;
    std::string text() const;
};

template <>
struct FieldCodec<MeshSpec> {
    static bool read(const Json& j, MeshSpec& out, ReadContext& ctx);
    static std::string text(const MeshSpec& s) { return s.text(); }
};

}  // namespace platform
