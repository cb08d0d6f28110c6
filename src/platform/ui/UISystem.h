#pragma once
// The UI's part of the frame (an EngineSystem):
//   step 1 (onInput)   lays out every canvas, then turns the pointer into
//                      widget events (presses, drags, releases, clicks);
//   step 7 (onTweens)  advances alpha cross-fades, in scaled or real time;
//   step 9 (onRender)  lays out again and draws every canvas into the
//                      overlay, when one is attached (after the 3D world).
// Headless runs attach no overlay and draw nothing; layout, hit tests and
// events work the same.
//
// The application tells it the screen size (window pixels) and where the
// pointer is (setPointerSource, normally the input layer's mouse or first
// finger). Without a source, feedPointer() gives it one frame's state.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/PointerDispatcher.h"

namespace platform {

class Canvas;
class Graphic;
class Overlay;

class UISystem : public EngineSystem {
public:
    static constexpr Vec2 kDefaultScreen{1920, 1080};

    // After the input system at step 1, after the 3D world at step 9.
    int order() const override { return 100; }
    void onInput() override;
    void onTweens(float scaledDt, float unscaledDt) override;
    void onRender() override;
    void onSceneLoaded() override;

    // ---- the screen and the pointer ----
    void setScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return screen_; }
    void setPointerSource(std::function<PointerState()> source) { source_ = std::move(source); }
    // This frame's pointer, for runs without a source (tests); its edges
    // are used once.
    void feedPointer(const PointerState& state) { fed_ = state; }

    // ---- drawing ----
    // The overlay drawn at step 9 (null: draw nothing).
    void setOverlay(Overlay* overlay) { overlay_ = overlay; }
    // Lays out and draws every canvas into `overlay` now.
    void drawInto(Overlay& overlay);

    // ---- queries ----
    // Lays out every canvas now (queries and hit tests use the result).
    void layout();
    const std::vector<UIElement>& elements() const { return layout_.elements(); }
    // Top-most raycast target under a screen point (pixels, y up), after a
    // fresh layout.
    Graphic* raycast(Vec2 screen);
    // A player's tap on `hit`: pointer-down, pointer-up and click routed
    // from that object as if the pointer were on it.
    void tap(GameObject& hit);

    // ---- registration (Canvas, Graphic) ----
    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);
    uint64_t nextSequence() { return ++sequence_; }
    void addFade(Graphic* g);
    void removeFade(Graphic* g);

private:
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> fading_;
    CanvasLayout layout_;
    PointerDispatcher pointer_;
    std::function<PointerState()> source_;
    PointerState fed_;
    Overlay* overlay_ = nullptr;
    Vec2 screen_ = kDefaultScreen;
    uint64_t sequence_ = 0;
};

}  // namespace platform
