#pragma once
// Textures drawn in code, so a scene looks like a road and a field without
// shipping image files. Each is deterministic (fixed noise seed).
#include <string>

#include "platform/render/Texture.h"

namespace platform::procedural {

// Grey asphalt with a dashed white centre line and solid edge lines; u runs
// across the road (0 left, 1 right), v along it (one dash per repeat).
TexturePtr asphalt(int size = 256);
TexturePtr grass(int size = 128);
TexturePtr checker(int size = 64, int cells = 8);
TexturePtr white();
// "asphalt", "grass", "checker", "white"; nullptr with `error` for others.
TexturePtr byName(const std::string& name, std::string& error);

}  // namespace platform::procedural
