#pragma once
// Canvas: the root of a UI tree, drawn over the 3D world. It scales its
// reference resolution to the screen and sits at the screen's centre, so
// its children's world positions are screen pixels (see RectTransform.h).
//
// Scale with screen size (the default): scale = 2^lerp(log2(screenW/refW),
// log2(screenH/refH), matchWidthOrHeight); 0 matches the width, 1 the
// height, 0.5 (the default) a blend that suits both portrait and landscape
// phones. Constant pixel size uses scaleFactor as it is.
//
// Canvases draw in order of sortingOrder (higher on top; equal orders keep
// the order they were enabled in). A Canvas below another Canvas lays out
// and draws as part of its root's tree.
#include "platform/core/Engine.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class RectTransform;

class Canvas : public Component {
    TRUCK_COMPONENT(Canvas)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Vec2 referenceResolution{1920, 1080};
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // used as is with ConstantPixelSize
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit for a screen of that size.
    float scaleFor(Vec2 screen) const;
    // The scale in use now (for the current screen of the UI system).
    float currentScale() const;
    bool isRootCanvas() const;
    // Puts the canvas rectangle and Transform in step with the screen.
    void applyScreen() const;
    RectTransform* rectTransform() const;
    // Order in which it was enabled, for ties of sortingOrder.
    uint64_t enableSequence() const { return sequence_; }

private:
    uint64_t sequence_ = 0;
};

}  // namespace platform
