#pragma once
// The drawn surface of a height map (platform/scene/Heightfield.h): one
// vertex per sample with a smooth normal, each cell split along the same
// diagonal as the terrain's collider, so what is seen is what is driven on.
// Texture coordinates repeat every `uvSize` metres. The mesh is split into
// sections of kTerrainSectionCells x kTerrainSectionCells cells, so a camera
// draws only the part of a level's ground that it sees.
#include "platform/render/Mesh.h"
#include "platform/scene/Heightfield.h"

namespace platform {

constexpr int kTerrainSectionCells = 16;

MeshPtr buildTerrainMesh(const Heightfield& h, float uvSize);

}  // namespace platform
