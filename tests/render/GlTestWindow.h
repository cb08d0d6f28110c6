#pragma once
// A hidden window with a real GL context for pixel tests. SDL's offscreen
// driver serves when there is no display, so these run on CI as they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GlRenderBackend.h"

namespace platform::test {

struct Rgb {
    int r, g, b;
};

inline bool near(Rgb a, Rgb b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

class GlTestWindow : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window_ = new Window();
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.vsync = false;
        o.resizable = false;
        if (!window_->open(o, openError_)) {
            delete window_;
            window_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(window_, nullptr) << "no GL context: " << openError_;
        std::string error;
        auto backend = GlRenderBackend::create({}, error);
        ASSERT_TRUE(backend) << error;
        renderer = std::make_unique<Renderer>(std::move(backend));
        renderer->setScreenSize(window_->width(), window_->height());
    }
    void TearDown() override { renderer.reset(); }

    // Renders a frame and reads it back.
    void frame() {
        renderer->render();
        pixels_ = window_->readPixels();
    }
    // The colour at (x, y) in pixels from the lower-left corner.
    Rgb at(int x, int y) const {
        const size_t row = size_t(window_->height() - 1 - y);
        const size_t i = (row * size_t(window_->width()) + size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    Rgb atFraction(float fx, float fy) const {
        return at(int(fx * float(window_->width() - 1)), int(fy * float(window_->height() - 1)));
    }

    // A camera at the origin looking along +z, clearing to `background`.
    RenderId addCamera(Color background = {0, 0, 1, 1}) {
        RenderCamera c;
        c.clear = RenderCamera::Clear::SolidColor;
        c.background = background;
        c.lens.fieldOfView = 60;
        return renderer->world().addCamera(c);
    }

    std::unique_ptr<Renderer> renderer;
    static inline Window* window_ = nullptr;
    static inline std::string openError_;
    std::vector<uint8_t> pixels_;
};

}  // namespace platform::test
