/*
 * Turns material JSON into a Material, stopping at the first fault. The loader at the end resolves
 * the path, reads the text and hands it to parse, which walks the keys and passes colours, vectors
 * and texture paths to the helpers. Failures travel back through `error`, and the loader puts the
 * file name in front. Keys left out keep Material's defaults, and a failed parse returns null,
 * never a half-filled material.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Resources.h"

namespace platform {
namespace {

using nlohmann::json;

// Writes `out` only on success, so a rejected value leaves the colour as it was.
bool readColor(const json& j, Color& out, std::string& error, const char* key) {
    // The scene data's colour syntax: [r, g, b(, a)] or "#RRGGBB(AA)".
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [1, 0.5, 0] comes out opaque.
        float v[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) { error = std::string(key) + ": colour parts must be numbers"; return false; }
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // stoul throws when no hex digit follows the '#', as in "#zzzzzz"; the empty catch
            // then lets control fall through to the shared message below.
            try {
                const unsigned long n = std::stoul(s.substr(1), nullptr, 16);
                const bool hasAlpha = s.size() == 9;
                // With alpha, the lowest byte is split off first: "#FF201080" gives rgb 0xFF2010
                // and alpha 0x80, so red is 255/255 = 1, green 32/255, about 0.13, blue 16/255,
                // about 0.06, and alpha 128/255, about 0.5.
                const unsigned long rgb = hasAlpha ? n >> 8 : n;
                out = {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
                       hasAlpha ? float(n & 0xff) / 255.0f : 1.0f};
                return true;
            } catch (const std::exception&) {
            }
        }
    }
    error = std::string(key) + ": expected [r, g, b], [r, g, b, a] or \"#RRGGBB\"";
    return false;
}

bool readVec2(const json& j, Vec2& out, std::string& error, const char* key) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        error = std::string(key) + ": expected [x, y]";
        return false;
    }
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

TexturePtr loadTexture(const std::string& path, std::string& error) {
    std::string err;
    // The asset loader deals in untyped pointers, so the cast back below is right only while
    // everything filed under this kind is a Texture.
    auto p = Resources::asset(AssetTraits<Texture>::kind, path,
                              [](const std::string& p2, std::string& e) -> std::shared_ptr<void> {
                                  return AssetTraits<Texture>::load(p2, e);
                              },
                              err);
    if (!p) { error = "texture: " + err; return nullptr; }
    return std::static_pointer_cast<Texture>(p);
}

}  // namespace

std::shared_ptr<Material> Material::parse(const std::string& text, std::string& error) {
    // The last two arguments turn exceptions off, so bad syntax gives a discarded value instead of
    // a throw, and make the parser skip comments.
    json j = json::parse(text, nullptr, false, true);
    if (j.is_discarded()) { error = "not valid JSON"; return nullptr; }
    if (!j.is_object()) { error = "a material file holds one JSON object"; return nullptr; }
    auto m = std::make_shared<Material>();
    // nlohmann's default object type iterates in sorted key order, not file order. If a file has
    // both, "faces" is therefore handled before "texture", and a non-null "texture" replaces the
    // cube.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "shader") {
            // A value that is not a string becomes "", which matches no shader and ends in the
            // same error.
            const std::string s = v.is_string() ? v.get<std::string>() : "";
            if (s == "lit") m->shader = Shader::Lit;
            else if (s == "unlit") m->shader = Shader::Unlit;
            else if (s == "skybox/gradient") m->shader = Shader::SkyboxGradient;
            else if (s == "skybox/cube") m->shader = Shader::SkyboxCube;
            else { error = "shader: expected lit, unlit, skybox/gradient or skybox/cube"; return nullptr; }
        } else if (key == "color") {
            if (!readColor(v, m->color, error, "color")) return nullptr;
        } else if (key == "emission") {
            if (!readColor(v, m->emission, error, "emission")) return nullptr;
        } else if (key == "top") {
            if (!readColor(v, m->skyTop, error, "top")) return nullptr;
        } else if (key == "horizon") {
            if (!readColor(v, m->skyHorizon, error, "horizon")) return nullptr;
        } else if (key == "bottom") {
            if (!readColor(v, m->skyBottom, error, "bottom")) return nullptr;
        } else if (key == "exponent") {
            if (!v.is_number()) { error = "exponent: expected a number"; return nullptr; }
            m->skyExponent = v.get<float>();
        } else if (key == "tiling") {
            if (!readVec2(v, m->tiling, error, "tiling")) return nullptr;
        } else if (key == "offset") {
            if (!readVec2(v, m->offset, error, "offset")) return nullptr;
        } else if (key == "transparent") {
            if (!v.is_boolean()) { error = "transparent: expected true or false"; return nullptr; }
            m->transparent = v.get<bool>();
        } else if (key == "texture") {
            // An explicit null counts as no texture, the same as leaving the key out.
            if (v.is_null()) continue;
            if (!v.is_string()) { error = "texture: expected a path"; return nullptr; }
            m->mainTexture = loadTexture(v.get<std::string>(), error);
            if (!m->mainTexture) return nullptr;
        } else if (key == "faces") {
            if (!v.is_array() || v.size() != 6) { error = "faces: expected six image paths (+x, -x, +y, -y, +z, -z)"; return nullptr; }
            std::vector<std::string> files;
            for (const json& f : v) {
                if (!f.is_string()) { error = "faces: expected six image paths"; return nullptr; }
                // Face paths are resolved here and read by loadCube directly, whereas "texture"
                // hands its path unresolved to the asset loader.
                files.push_back(dataPath(f.get<std::string>()));
            }
            m->mainTexture = Texture::loadCube(files, error);
            if (!m->mainTexture) { error = "faces: " + error; return nullptr; }
        } else {
            error = "unknown key \"" + key + "\"";
            return nullptr;
        }
    }
    // Checked after the loop because "faces" is visited before "shader", so neither branch alone
    // knows whether the pair fits.
    if (m->shader == Shader::SkyboxCube && (!m->mainTexture || m->mainTexture->kind() != Texture::Kind::Cube)) {
        error = "a skybox/cube material needs \"faces\"";
        return nullptr;
    }
    return m;
}

std::shared_ptr<Material> AssetTraits<Material>::load(const std::string& path, std::string& error) {
    std::string text;
    const std::string file = dataPath(path);
    if (!readTextFile(file, text)) { error = "cannot read material file " + file; return nullptr; }
    auto m = Material::parse(text, error);
    if (!m) { error = file + ": " + error; return nullptr; }
    // Stores the path as the caller gave it, not the resolved file name.
    m->path = path;
    return m;
}

}  // namespace platform
