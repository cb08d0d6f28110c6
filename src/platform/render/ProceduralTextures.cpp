/*
 * Fills square textures pixel by pixel from integer hashes and simple arithmetic, so the same size
 * and seed give the same picture. Each painter allocates its texture, writes every pixel row by
 * row and returns it. byName maps a scene's texture name to a painter at its default size.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cstdint>

namespace platform::procedural {
namespace {

// A small integer hash: the same noise on every machine and every run.
uint8_t noise(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, which the hash relies on; signed ints here would be
    // undefined behaviour. The shifts fold high bits into the low byte that is returned.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return uint8_t((h ^ (h >> 16)) & 0xff);
}

uint8_t clampByte(int v) { return uint8_t(std::clamp(v, 0, 255)); }

}  // namespace

// Sampling at pixel centres keeps the two edge lines mirror images. At size 256 they cover columns
// 10 to 16 and 239 to 245, and the centre line columns 125 to 130. The dash fills rows 0 to 140,
// leaving the rest as the gap when the texture repeats along v.
TexturePtr asphalt(int size) {
    auto t = std::make_shared<Texture>(size, size);
    const float edge = 0.04f, edgeWidth = 0.025f, centreWidth = 0.02f;
    for (int y = 0; y < size; ++y) {
        const float v = (float(y) + 0.5f) / float(size);
        for (int x = 0; x < size; ++x) {
            const float u = (float(x) + 0.5f) / float(size);
            const int g = 58 + (noise(x, y, 1) % 24) - 12;
            const bool edgeLine = (u > edge && u < edge + edgeWidth) || (u < 1 - edge && u > 1 - edge - edgeWidth);
            const bool centreLine = std::abs(u - 0.5f) < centreWidth * 0.5f && v < 0.55f;
            if (edgeLine || centreLine) {
                const int w = 225 + (noise(x, y, 2) % 20) - 10;
                t->setPixel(x, y, clampByte(w), clampByte(w), clampByte(w - 8));
            } else {
                t->setPixel(x, y, clampByte(g), clampByte(g), clampByte(g + 4));
            }
        }
    }
    return t;
}

TexturePtr grass(int size) {
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // n varies per pixel while m is shared by each 4 x 4 block, giving fine grain over
            // coarser patches. Green therefore runs from 110 to 178.
            const int n = noise(x, y, 3) % 40, m = noise(x / 4, y / 4, 4) % 30;
            t->setPixel(x, y, clampByte(50 + n / 2 + m / 3), clampByte(110 + n + m), clampByte(35 + n / 3));
        }
    }
    return t;
}

TexturePtr checker(int size, int cells) {
    auto t = std::make_shared<Texture>(size, size);
    // Both max calls prevent a division by zero, here and in the loop. The division rounds down,
    // so size 10 with 3 cells gives 3-pixel squares and a last one cut to 1 pixel.
    const int cell = std::max(1, size / std::max(cells, 1));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool on = ((x / cell) + (y / cell)) % 2 == 0;
            const uint8_t c = on ? 230 : 40;
            t->setPixel(x, y, c, c, c);
        }
    }
    t->filter = Texture::Filter::Nearest;
    return t;
}

TexturePtr white() { return Texture::solid(255, 255, 255); }

TexturePtr byName(const std::string& name, std::string& error) {
    if (name == "asphalt") return asphalt();
    if (name == "grass") return grass();
    if (name == "checker") return checker();
    if (name == "white") return white();
    error = "unknown generated texture \"" + name + "\" (one of: asphalt, grass, checker, white)";
    return nullptr;
}

}  // namespace platform::procedural
