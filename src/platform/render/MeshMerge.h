#pragma once
// Bakes several meshes, each at its own pose, into one mesh in a common
// frame: a vehicle's hundred fixed body parts drawn with one material
// become one draw call instead of a hundred.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

struct MeshPart {
    const Mesh* mesh = nullptr;
    Mat4 toTarget{1};  // the part's mesh space to the merged mesh's space
};

// Positions are moved by `toTarget`, normals by its inverse transpose (so a
// squashed part keeps normals at right angles to its faces), and a mirrored
// part (negative determinant) has its triangles turned round so they still
// face outwards. Sections and far versions are not carried over: parts
// that have them are better left whole.
MeshPtr mergeMeshes(std::string name, const std::vector<MeshPart>& parts);

}  // namespace platform
