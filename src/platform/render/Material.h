#pragma once
// How a surface looks: a shader kind, a colour and a main texture, plus the
// few values the sky shaders read. Materials are shared by every renderer
// that names them; changing one (the trees' colour in rain, a swapped body
// texture) changes them all, and a renderer that wants its own copies it
// first (MeshRenderer::material()).
//
// Material files (data/materials/*.json, comments allowed):
//   { "shader": "lit",              // lit | unlit | skybox/gradient | skybox/cube
//     "color": [1, 1, 1, 1],        // or "#RRGGBB[AA]"
//     "texture": "textures/road.png" or "generated:asphalt",
//     "tiling": [1, 20], "offset": [0, 0],
//     "emission": [0, 0, 0],        // light the surface gives off (brake lamps)
//     "transparent": false,         // alpha blended, drawn after opaque objects
//     "top": ..., "horizon": ..., "bottom": ..., "exponent": 1.5,   // gradient sky
//     "faces": ["px.png", "nx.png", "py.png", "ny.png", "pz.png", "nz.png"] } // cube sky
#include <memory>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

class Material : public Asset {
public:
    enum class Shader { Lit, Unlit, SkyboxGradient, SkyboxCube };

    Material() = default;
    explicit Material(Color c, Shader s = Shader::Lit) : color(c), shader(s) {}

    Color color = Color::white();
    TexturePtr mainTexture;  // null: plain colour
    Vec2 tiling{1, 1};
    Vec2 offset{0, 0};
    Color emission = Color::black();
    bool transparent = false;
    Shader shader = Shader::Lit;

    // Gradient sky: colour by the height of the view direction.
    Color skyTop{0.25f, 0.45f, 0.85f, 1};
    Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
    Color skyBottom{0.35f, 0.35f, 0.38f, 1};
    float skyExponent = 1.5f;

    bool isSkybox() const { return shader == Shader::SkyboxGradient || shader == Shader::SkyboxCube; }

    // Parses a material file's text; nullptr with `error` set on any fault.
    // Texture paths go through the asset loader (relative to data/).
    static std::shared_ptr<Material> parse(const std::string& text, std::string& error);
};

using MaterialPtr = std::shared_ptr<Material>;

template <>
struct AssetTraits<Material> {
    static constexpr const char* kind = "material";
    static std::shared_ptr<Material> load(const std::string& path, std::string& error);
};

}  // namespace platform
