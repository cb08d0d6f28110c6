/*
 * Builds CPU images from files, cube faces or a single colour, and turns the texture names of
 * scene data into them. The name's prefix decides between a render texture's picture, a generated
 * image and a file under the data path. Failures come back as a null pointer, with the loaders
 * passing `error` down to whatever failed.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Resources.h"

namespace platform {

Texture::Texture(int width, int height, Format format)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format) {
    // Sizes are at least 1 by now, so face 0 always has a pixel; it starts as zeros, which is
    // transparent black for RGBA8.
    faces_[0].assign(size_t(width_) * size_t(height_) * size_t(channels()), 0);
}

std::shared_ptr<Texture> Texture::loadFile(const std::string& file, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The 4 makes stb_image deliver RGBA whatever the file holds, so the row size below does not
    // depend on `n`.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = "cannot read image " + file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        return nullptr;
    }
    auto t = std::make_shared<Texture>(w, h);
    // Images are stored top row first; GL's texture origin is the bottom
    // row, so rows are flipped once here and UV (0, 0) is the lower left.
    const size_t row = size_t(w) * 4;
    // For h = 3, row 0 takes source row 2, row 1 takes row 1 and row 2 takes row 0.
    for (int y = 0; y < h; ++y) {
        std::copy(data + size_t(h - 1 - y) * row, data + size_t(h - y) * row, t->faces_[0].begin() + long(size_t(y) * row));
    }
    stbi_image_free(data);
    t->path = file;
    return t;
}

std::shared_ptr<Texture> Texture::loadCube(const std::vector<std::string>& files, std::string& error) {
    if (files.size() != 6) { error = "a cube map needs 6 faces, got " + std::to_string(files.size()); return nullptr; }
    std::shared_ptr<Texture> cube;
    for (size_t i = 0; i < 6; ++i) {
        auto face = loadFile(files[i], error);
        if (!face) return nullptr;
        // The first face fixes the size the other five must match. Clamping keeps filtering at a
        // face's border from wrapping to its opposite side.
        if (!cube) {
            cube = std::make_shared<Texture>(face->width(), face->height());
            cube->kind_ = Kind::Cube;
            cube->faces_.resize(6);
            cube->wrap = Wrap::Clamp;
            cube->mipmaps = false;
        } else if (face->width() != cube->width() || face->height() != cube->height()) {
            error = "cube face " + files[i] + " is " + std::to_string(face->width()) + "x" + std::to_string(face->height()) +
                    ", the first face is " + std::to_string(cube->width()) + "x" + std::to_string(cube->height());
            return nullptr;
        }
        // Takes the pixels without a copy; `face` is dropped right after. Faces not reached yet
        // are still empty, so a cube is returned only once all six are in.
        cube->faces_[i] = std::move(face->faces_[0]);
    }
    return cube;
}

std::shared_ptr<Texture> Texture::solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto t = std::make_shared<Texture>(1, 1);
    t->setPixel(0, 0, r, g, b, a);
    t->mipmaps = false;
    return t;
}

// Writes face 0 only and ignores points outside the image. An R8 texture keeps just `a`. The
// version does not change here, so call markChanged() after a batch of writes to a texture already
// uploaded.
void Texture::setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = faces_[0].data() + (size_t(y) * size_t(width_) + size_t(x)) * size_t(channels());
    if (format_ == Format::R8) {
        p[0] = a;
        return;
    }
    p[0] = r; p[1] = g; p[2] = b; p[3] = a;
}

std::shared_ptr<Texture> AssetTraits<Texture>::load(const std::string& path, std::string& error) {
    const std::string rt = "rendertexture:";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "rendertexture:minimap@512x512" asks for "minimap@512x512".
    if (path.rfind(rt, 0) == 0) {
        // The picture of a render texture that a camera names the same way.
        auto p = Resources::asset(AssetTraits<RenderTexture>::kind, path.substr(rt.size()),
                                  [](const std::string& p2, std::string& e) -> std::shared_ptr<void> {
                                      return AssetTraits<RenderTexture>::load(p2, e);
                                  },
                                  error);
        if (!p) return nullptr;
        // The cast is valid only because the loader given for this kind makes a RenderTexture.
        return std::static_pointer_cast<RenderTexture>(p)->colorTexture();
    }
    const std::string prefix = "generated:";
    if (path.rfind(prefix, 0) == 0) {
        auto t = procedural::byName(path.substr(prefix.size()), error);
        // The full name goes back in, prefix included, so that loading by this path finds the same
        // generator again.
        if (t) t->path = path;
        return t;
    }
    auto t = Texture::loadFile(dataPath(path), error);
    // Replaces the disk path that loadFile stored with the name the scene used.
    if (t) t->path = path;
    return t;
}

}  // namespace platform
