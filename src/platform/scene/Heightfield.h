#pragma once
// A terrain height map: a regular grid of heights, shared by the terrain's
// collider (physics) and its drawn mesh (render), so the ground a truck
// drives on is the ground the player sees.
//
// Stored as its own small file under data/ (a level names it by path):
//   {"columns": 258, "rows": 256, "spacing": 8, "origin": [x0, z0],
//    "baseHeight": -20, "heightStep": 0.02,
//    "heights": "<base64 of zlib-deflated little-endian int16 steps>"}
// Sample (i, j) (column i along +x, row j along +z) stands at
// (x0 + i * spacing, height, z0 + j * spacing); the int16 values are the
// differences of consecutive samples in row order, each sample's height
// being baseHeight + heightStep * (running sum). Smooth ground has small
// differences, which deflate to a few kilobytes.
//
// Each grid cell is two triangles split along the diagonal from (i+1, j)
// to (i, j+1): the split Bullet's heightfield shape uses, so heightAt
// answers what a ray finds.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

namespace platform {

struct Heightfield : Asset {
    int columns = 0, rows = 0;
    float spacing = 1.0f;
    Vec2 origin{0.0f};  // (x, z) of sample (0, 0), in the owner's frame
    std::vector<float> heights;  // rows * columns, row-major (row = z index)
    float minHeight = 0.0f, maxHeight = 0.0f;

    float at(int i, int j) const { return heights[size_t(j) * size_t(columns) + size_t(i)]; }
    float width() const { return float(columns - 1) * spacing; }
    float depth() const { return float(rows - 1) * spacing; }
    bool contains(float x, float z) const;
    // The surface height at (x, z) of the owner's frame, clamped to the grid's
    // edge outside it.
    float heightAt(float x, float z) const;
    // The upward surface normal of the triangle under (x, z).
    Vec3 normalAt(float x, float z) const;

    // Reads a description; false with `error` naming the first fault.
    static bool decode(const Json& j, Heightfield& out, std::string& error);
};

template <>
struct AssetTraits<Heightfield> {
    static constexpr const char* kind = "heightfield";
    static std::shared_ptr<Heightfield> load(const std::string& path, std::string& error);
};

}  // namespace platform
