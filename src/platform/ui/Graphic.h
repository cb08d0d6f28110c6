#pragma once
// Graphic: the base of everything the UI draws (Image, Text). It has a
// colour, a raycast-target switch (whether it takes the pointer) and a fade
// alpha that CrossFadeAlpha moves over time.
//
// The colour drawn is color x tint x (1, 1, 1, alpha): `color` is the
// widget's own (game code tints icons with it), the tint belongs to a
// Selectable showing its pressed or disabled state, and `alpha` is the
// fade. Scene data may start `alpha` below 1 so a fade-in has somewhere to
// start from.
//
// A graphic draws and takes the pointer while it is enabled and its object
// is active; the object needs a RectTransform.
#include "platform/core/Engine.h"
#include "platform/ui/UIElement.h"

namespace platform {

class Overlay;
class RectTransform;

class Graphic : public Component {
    TRUCK_COMPONENT(Graphic)
public:
    Color color = Color::white();
    bool raycastTarget = true;
    float alpha = 1;

    Graphic() = default;
    Graphic(const Graphic& o);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const;

    // Fades `alpha` to `target` over `duration` seconds of scaled game time,
    // or of real time when ignoreTimeScale is set (a time scale of 0 then
    // does not hold it). A new fade replaces a running one and starts from
    // the alpha reached. A duration of 0 or less, or an inactive object,
    // sets the alpha at once. Fades advance at the tween step of the frame;
    // deactivating the object stops a fade where it is.
    void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale);
    bool isFading() const { return fade_.active; }
    // Called by the UI system once per frame.
    void advanceFade(float scaledDt, float unscaledDt);

    void setTint(const Color& c) { tint_ = c; }
    const Color& tint() const { return tint_; }
    Color drawColor() const;

    // Adds this graphic's quads or text to the overlay.
    virtual void draw(Overlay& /*overlay*/, const UIElement& /*placed*/) {}

private:
    struct Fade {
        float from = 1, to = 1, duration = 0, elapsed = 0;
        bool realTime = false;
        bool active = false;
    };
    Color tint_ = Color::white();
    Fade fade_;
    Handle<RectTransform> rect_;
};

}  // namespace platform
