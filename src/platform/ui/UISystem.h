#pragma once
// The UI's part of the frame (an EngineSystem):
//   step 1             UIPointerSystem (order 1100, after input) lays out
//                      every canvas and turns the pointer into widget
//                      events: presses, drags, releases, clicks;
//   step 7 (onTweens)  alpha cross-fades advance, in scaled or real time;
//   step 9 (onRender)  every canvas is laid out again and drawn into the
//                      overlay, when one is attached: after the 3D world,
//                      before the ad overlay (order 900).
// Headless runs attach no overlay and draw nothing; layout, hit tests and
// events work the same.
//
// The application tells it the screen size (window pixels) and where the
// pointer is (setPointerSource, normally the input layer's mouse or first
// finger, minus presses the ad overlay took). Without a source,
// feedPointer() gives it one frame's state.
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

    // Early in step 9: after the 3D world, under the ad overlay.
    int order() const override { return 100; }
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

    // Lays out and hands this frame's pointer to the widgets (UIPointerSystem
    // calls it at step 1).
    void handlePointer();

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
    // By id: a graphic whose component was switched off when its fade began
    // never had OnEnable, so it gets no OnDisable to take it off this list
    // when it is freed; its id then resolves to nothing and the fade is dropped.
    std::vector<Handle<Graphic>> fading_;
    CanvasLayout layout_;
    PointerDispatcher pointer_;
    std::function<PointerState()> source_;
    PointerState fed_;
    Overlay* overlay_ = nullptr;
    Vec2 screen_ = kDefaultScreen;
    uint64_t sequence_ = 0;
};

}  // namespace platform
