#pragma once
// Image: a picture (a texture by path) or, without one, a plain rectangle
// of its colour. It can be drawn partly filled: horizontally, vertically or
// radially (a 360-degree sweep) by fillAmount from fillOrigin, as gauges,
// countdown rings and progress bars are drawn.
//
// Scene data: {"type": "Image", "sprite": "textures/icon.png",
//   "color": [1, 1, 1, 1], "fillMethod": "Radial360", "fillOrigin": "Top",
//   "fillAmount": 0.25, "fillClockwise": true, "preserveAspect": false,
//   "raycastTarget": true, "alpha": 1}
// Disabling the component hides the image (and it stops taking the pointer).
#include "platform/render/Overlay.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
    TRUCK_COMPONENT(Image)
public:
    static void registerFields(TypeBuilder<Image>& r);

    std::shared_ptr<Texture> sprite;  // null: a plain rectangle of the colour
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // 0..1; values outside are clamped, so a read gives what is drawn.
    float fillAmount() const { return fillAmount_ < 0 ? 0.0f : fillAmount_ > 1 ? 1.0f : fillAmount_; }
    void setFillAmount(float amount);

    void draw(Overlay& overlay, const UIElement& placed) override;
    // The quad this image would draw for that placement (tests read it).
    OverlayQuad quadFor(const UIElement& placed) const;

private:
    float fillAmount_ = 1;
};

}  // namespace platform
