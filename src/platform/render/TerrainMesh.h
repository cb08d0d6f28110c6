#pragma once
// The drawn surface of a height map (platform/scene/Heightfield.h): one
// vertex per sample with a smooth normal, each cell split along the same
// diagonal as the terrain's collider, so what is seen is what is driven on.
// Texture coordinates repeat every `uvSize` metres.
#include "platform/render/Mesh.h"
#include "platform/scene/Heightfield.h"

namespace platform {

MeshPtr buildTerrainMesh(const Heightfield& h, float uvSize);

}  // namespace platform
