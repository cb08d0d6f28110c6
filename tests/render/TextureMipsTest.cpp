// The smaller versions of a texture made at upload: each pixel the rounded
// average of the block it covers, odd edges folded in, every channel apart.
#include <gtest/gtest.h>

#include "platform/render/TextureMips.h"

namespace platform::test {
namespace {

TEST(TextureMips, EachPixelAveragesTheBlockItCovers) {
    struct Case {
        const char* what;
        int w, h, channels;
        std::vector<uint8_t> in;
        int outW, outH;
        std::vector<uint8_t> out;
    } cases[] = {
        {"2x2 grey, rounded to nearest", 2, 2, 1, {0, 1, 1, 1}, 1, 1, {1}},
        {"2x2 grey, rounded down below a half", 2, 2, 1, {0, 0, 1, 1}, 1, 1, {1}},
        {"odd width: the last block takes three columns", 5, 1, 1, {10, 20, 30, 60, 90}, 2, 1, {15, 60}},
        {"odd height as well: 3x3 into one pixel", 3, 3, 1, {9, 9, 9, 0, 0, 0, 0, 0, 0}, 1, 1, {3}},
        {"a column halves in height only", 1, 4, 1, {0, 100, 200, 250}, 1, 2, {50, 225}},
        {"channels are averaged apart (RGBA)", 2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 0}, 1, 1, {128, 0, 128, 128}},
    };
    for (const Case& c : cases) {
        const MipLevel m = halveImage(c.in.data(), c.w, c.h, c.channels);
        EXPECT_EQ(m.width, c.outW) << c.what;
        EXPECT_EQ(m.height, c.outH) << c.what;
        EXPECT_EQ(m.pixels, c.out) << c.what;
    }
}

TEST(TextureMips, TheChainGoesDownToOnePixelHoldingTheWholeAverage) {
    // 8 x 2 RGBA: red on the left half, blue on the right.
    std::vector<uint8_t> px;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool left = x < 4;
            px.insert(px.end(), {uint8_t(left ? 200 : 0), 0, uint8_t(left ? 0 : 100), 255});
        }
    }
    const std::vector<MipLevel> chain = mipChain(px.data(), 8, 2, 4);
    ASSERT_EQ(chain.size(), 3u);  // 4x1, 2x1, 1x1
    EXPECT_EQ(chain[0].width, 4);
    EXPECT_EQ(chain[0].height, 1);
    EXPECT_EQ(chain[1].width, 2);
    // The second level still keeps the halves apart...
    EXPECT_EQ(chain[1].pixels, (std::vector<uint8_t>{200, 0, 0, 255, 0, 0, 100, 255}));
    // ... the last is their average.
    EXPECT_EQ(chain[2].width, 1);
    EXPECT_EQ(chain[2].height, 1);
    EXPECT_EQ(chain[2].pixels, (std::vector<uint8_t>{100, 0, 50, 255}));
    EXPECT_TRUE(mipChain(px.data(), 1, 1, 4).empty());
}

}  // namespace
}  // namespace platform::test
