#pragma once
// The renderer's part of the frame (an EngineSystem), at step 9:
//   onRender (order 50, before the UI at 100): copies the poses and fields
//     of every enabled Light and Camera, and of every enabled MeshRenderer
//     that moved or changed since the last frame (renderers watch their
//     transforms), into the render world, then draws every enabled camera
//     in draw order;
//   end of the frame: draws the overlay that the UI and the ads filled
//     during step 9, and clears it.
// The application presents the picture (Window::swap) after Engine::frame.
//
// Headless runs draw nothing (the null backend) with the same scene state:
// cameras, world-to-viewport, lights and settings read back the same. A
// headless game run (setDeferredSync) goes further: while nothing draws
// pixels, the changed renderers stay queued until something reads the
// render world (world()), so thousands of moving car parts that nobody
// draws cost nothing per frame, and whoever looks still sees them in place.
// A windowed run attaches its window once it is open and detaches it
// before closing it.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace platform {

class Window;
class MeshRenderer;
class Light;
class Camera;
class RenderSettings;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The current engine's render system (made on first use).
    static RenderSystem& get();

    int order() const override { return 50; }
    void onRender() override;
    void onSceneLoaded() override;

    // The renderer as it stands (screen size, backend, last frame's figures).
    Renderer& renderer() { return renderer_; }
    // The render world, with every renderer copied into it.
    RenderWorld& world() {
        flushDeferred();
        return renderer_.world();
    }
    RenderEnvironment& environment() { return renderer_.world().environment(); }
    Overlay& overlay() { return renderer_.overlay(); }

    // Draws into the window with OpenGL from now on; false with `error`
    // (and still headless) when the GL backend cannot start.
    bool attachWindow(Window& window, std::string& error);
    // Back to the null backend; call before closing the window.
    void detachWindow();
    Window* window() const { return window_; }
    // The screen size of headless runs (the default is 1920 x 1080).
    void setScreenSize(int width, int height) { renderer_.setScreenSize(width, height); }

    // Copies components into the render world now (onRender does it each frame).
    void sync();
    // The player's graphics quality (high until told otherwise).
    void setGraphicsLevel(GraphicsLevel level) {
        level_ = level;
        renderer_.setQuality(GraphicsQuality::of(level));
    }
    GraphicsLevel graphicsLevel() const { return level_; }

    // This frame only, draws the renderers and cameras under `root` moved by
    // `correction` (a world-space transform applied after their own poses):
    // a body drawn at its interpolated pose between two physics steps, and
    // the camera that follows it. Ignored while nothing draws pixels.
    void drawMoved(GameObject& root, const Mat4& correction);

    // Headless game runs: copy renderers only when the render world is read
    // (or a backend that draws pixels is attached). Off by default.
    void setDeferredSync(bool on) { deferredSync_ = on; }

    // ---- registration, by the components ----
    void add(MeshRenderer* r);
    void remove(MeshRenderer* r);
    void add(Light* l);
    void remove(Light* l);
    void add(Camera* c);
    void remove(Camera* c);
    void add(RenderSettings* s);
    void remove(RenderSettings* s);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    size_t rendererCount() const { return renderers_.size(); }
    // Renderers waiting to be copied at the next sync.
    size_t pendingRenderers() const { return changed_.pending(); }

private:
    Renderer renderer_;
    Window* window_ = nullptr;
    void flushDeferred() {
        if (deferredSync_ && changed_.pending() > 0) syncRenderers();
    }
    void syncRenderers();
    void syncViews();  // cameras and lights
    void applyCorrections();

    struct Correction {
        Handle<GameObject> root;
        Mat4 correction;
    };
    std::vector<Correction> corrections_;

    std::unordered_set<MeshRenderer*> renderers_;  // a car's brake lights come and go every few frames
    bool deferredSync_ = false;
    GraphicsLevel level_ = GraphicsLevel::High;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
    std::vector<RenderSettings*> settings_;
    Transform::ChangeList changed_;  // of the renderers
};

}  // namespace platform
