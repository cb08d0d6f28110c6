#pragma once
// An image on the CPU (RGBA8, or one 8-bit channel used as alpha for glyph
// atlases), uploaded by the GL backend on first use and after each change.
// Cube maps hold six faces in the order +x, -x, +y, -y, +z, -z.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/render/GpuSlot.h"

namespace platform {

class Texture : public Asset {
public:
    enum class Format { RGBA8, R8 };
    enum class Kind { Flat, Cube };
    enum class Wrap { Repeat, Clamp };
    enum class Filter { Linear, Nearest };

    Texture() = default;
    Texture(int width, int height, Format format = Format::RGBA8);

    // An RGBA PNG (or any format stb_image reads); nullptr with `error` set
    // when the file is missing or not an image.
    static std::shared_ptr<Texture> loadFile(const std::string& file, std::string& error);
    // Six faces of one size; nullptr with `error` set when a face fails.
    static std::shared_ptr<Texture> loadCube(const std::vector<std::string>& files, std::string& error);
    static std::shared_ptr<Texture> solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    Kind kind() const { return kind_; }
    int channels() const { return format_ == Format::RGBA8 ? 4 : 1; }
    // Face 0 for flat textures.
    std::vector<uint8_t>& pixels(int face = 0) { return faces_[size_t(face)]; }
    const std::vector<uint8_t>& pixels(int face = 0) const { return faces_[size_t(face)]; }
    int faceCount() const { return int(faces_.size()); }

    void setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // Call after writing pixels so the GPU copy is refreshed.
    void markChanged() { ++version_; }
    uint32_t version() const { return version_; }

    Wrap wrap = Wrap::Repeat;
    Filter filter = Filter::Linear;
    bool mipmaps = true;
    // Render targets are drawn by the GPU: the CPU pixels are empty and
    // never uploaded.
    bool gpuOnly = false;

    mutable GpuSlot gpu{GpuSlot::Texture};

private:
    friend class RenderTexture;
    int width_ = 0, height_ = 0;
    Format format_ = Format::RGBA8;
    Kind kind_ = Kind::Flat;
    std::vector<std::vector<uint8_t>> faces_{1};
    uint32_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// A texture named by path in scene data ("textures/asphalt.png"), or a
// generated one ("generated:asphalt", see ProceduralTextures.h), or the
// picture of a render texture ("rendertexture:minimap@512x512").
template <>
struct AssetTraits<Texture> {
    static constexpr const char* kind = "texture";
    static std::shared_ptr<Texture> load(const std::string& path, std::string& error);
};

}  // namespace platform
