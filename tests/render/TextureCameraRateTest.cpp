// Cameras drawing into textures (the minimap, the mirrors) at the quality's
// rate: every frame at high; every other frame at low and medium, staggered
// so the texture cameras take turns, and never skipping a texture's first
// picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace {

using namespace platform;

// Notes which cameras each frame drew: "S" for the screen, else the texture's width.
class RecordingBackend : public RenderBackend {
public:
    std::vector<std::string>* frames;
    explicit RecordingBackend(std::vector<std::string>* f) : frames(f) {}
    const char* name() const override { return "recording"; }
    bool drawsPixels() const override { return false; }
    void beginFrame(int, int) override { frames->emplace_back(); }
    void drawCamera(const RenderWorld&, const RenderCamera& c, RenderQueue&, FrameStats& stats) override {
        ++stats.cameras;
        frames->back() += c.target ? std::to_string(c.target->width()) + " " : "S ";
    }
    void drawOverlay(const Overlay&, FrameStats&) override {}
};

RenderId textureCamera(Renderer& r, int width) {
    RenderCamera c;
    c.target = std::make_shared<RenderTexture>(width, 16);
    return r.world().addCamera(c);
}

TEST(TextureCameraRate, FollowsTheQualityStaggeredAndDrawsEachTexturesFirstPicture) {
    struct Case {
        GraphicsLevel level;
        std::vector<std::string> frames;  // the cameras drawn, texture cameras first, in creation order
    };
    const Case cases[] = {
        {GraphicsLevel::High, {"10 20 S ", "10 20 S ", "10 20 S ", "10 20 S ", "10 20 30 S ", "10 20 30 S "}},
        {GraphicsLevel::Medium, {"10 20 S ", "20 S ", "10 S ", "20 S ", "10 30 S ", "20 S "}},
        {GraphicsLevel::Low, {"10 20 S ", "20 S ", "10 S ", "20 S ", "10 30 S ", "20 S "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GraphicsQuality::name(c.level));
        std::vector<std::string> frames;
        Renderer r(std::make_unique<RecordingBackend>(&frames));
        r.setQuality(GraphicsQuality::of(c.level));
        r.world().addCamera(RenderCamera{});  // the screen
        textureCamera(r, 10);
        textureCamera(r, 20);
        for (int i = 0; i < 4; ++i) r.render();
        // A camera whose texture is new draws at once, whatever its turn.
        textureCamera(r, 30);
        for (int i = 0; i < 2; ++i) r.render();
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(r.lastFrame().camerasHeld, c.level == GraphicsLevel::High ? 0 : 2);
    }
}

}  // namespace
