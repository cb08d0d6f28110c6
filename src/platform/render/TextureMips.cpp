#include "platform/render/TextureMips.h"

#include <algorithm>

namespace platform {

MipLevel halveImage(const uint8_t* src, int w, int h, int channels) {
    MipLevel out;
    out.width = std::max(1, w / 2);
    out.height = std::max(1, h / 2);
    out.pixels.resize(size_t(out.width) * size_t(out.height) * size_t(channels));
    // Source columns (rows) of destination column x: [x0, x1). The last one
    // also takes an odd leftover, so a 5-wide row gives blocks of 2 and 3.
    auto span = [](int i, int dstSize, int srcSize, int& a, int& b) {
        a = std::min(i * 2, srcSize - 1);
        b = i == dstSize - 1 ? srcSize : std::min(a + 2, srcSize);
    };
    for (int y = 0; y < out.height; ++y) {
        int y0, y1;
        span(y, out.height, h, y0, y1);
        for (int x = 0; x < out.width; ++x) {
            int x0, x1;
            span(x, out.width, w, x0, x1);
            const int n = (y1 - y0) * (x1 - x0);
            for (int c = 0; c < channels; ++c) {
                int sum = 0;
                for (int sy = y0; sy < y1; ++sy) {
                    const uint8_t* row = src + (size_t(sy) * size_t(w)) * size_t(channels);
                    for (int sx = x0; sx < x1; ++sx) sum += row[size_t(sx) * size_t(channels) + size_t(c)];
                }
                out.pixels[(size_t(y) * size_t(out.width) + size_t(x)) * size_t(channels) + size_t(c)] =
                    uint8_t((sum + n / 2) / n);
            }
        }
    }
    return out;
}

std::vector<MipLevel> mipChain(const uint8_t* pixels, int w, int h, int channels) {
    std::vector<MipLevel> levels;
    levels.reserve(32);  // more than any size needs, so `pixels` never moves
    while (w > 1 || h > 1) {
        levels.push_back(halveImage(pixels, w, h, channels));
        pixels = levels.back().pixels.data();
        w = levels.back().width;
        h = levels.back().height;
    }
    return levels;
}

}  // namespace platform
