#pragma once
// A texture's smaller versions, made on the CPU at upload. The GPU could
// make them (glGenerateMipmap), but on a software renderer that draws each
// level with a blit shader compiled on first use for every pixel format,
// which was the biggest single cost of a scene's first frame; averaging
// 2 x 2 pixels here costs about a millisecond for a 512 x 512 texture.
#include <cstdint>
#include <vector>

namespace platform {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // `channels` bytes per pixel, rows tightly packed
};

// The next level of a w x h image: half the size in each direction (at
// least 1), each pixel the average of the 2 x 2 block it covers. An odd
// last row or column folds into its neighbour's block, so no source pixel
// is dropped.
MipLevel halveImage(const uint8_t* pixels, int width, int height, int channels);

// Every level below the full-size one, down to 1 x 1.
std::vector<MipLevel> mipChain(const uint8_t* pixels, int width, int height, int channels);

}  // namespace platform
