/*
 * Turns the image's settings and its placement on screen into one quad. Registration opens the
 * sprite and fill settings to scene data on top of the fields inherited from Graphic. draw passes
 * on what quadFor returns unchanged, so quadFor is the place that decides how the image looks.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

TRUCK_REGISTER(Image) { Image::registerFields(r); }

void Image::registerFields(TypeBuilder<Image>& r) {
    r.inherit<Graphic>();
    r.field("sprite", &Image::sprite);
    r.enumField("fillMethod", &Image::fillMethod,
                {{"None", FillMethod::None},
                 {"Horizontal", FillMethod::Horizontal},
                 {"Vertical", FillMethod::Vertical},
                 {"Radial360", FillMethod::Radial360}});
    r.enumField("fillOrigin", &Image::fillOrigin,
                {{"Bottom", FillOrigin::Bottom},
                 {"Right", FillOrigin::Right},
                 {"Top", FillOrigin::Top},
                 {"Left", FillOrigin::Left}});
    // Binds the member itself, not setFillAmount, so the stored value may lie outside 0..1. That
    // is why fillAmount() and quadFor clamp again.
    r.field("fillAmount", &Image::fillAmount_);
    r.field("fillClockwise", &Image::fillClockwise);
    r.field("preserveAspect", &Image::preserveAspect);
    // An argument that is not a float empties the fill.
    r.methodFn("SetFillAmount", MethodSignature::Float,
               [](Image& i, const MethodArg& a) { i.setFillAmount(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f); });
}

void Image::setFillAmount(float amount) {
    // std::clamp would let a NaN through, so it is caught first. Infinity also gives 0, not 1.
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

OverlayQuad Image::quadFor(const UIElement& placed) const {
    OverlayQuad q;
    q.rect = placed.screenRect();
    q.pivot = placed.pivot01();
    q.rotationDegrees = placed.rotationDegrees();
    q.color = drawColor();
    q.texture = sprite;
    q.fill = fillMethod;
    q.fillAmount = std::clamp(fillAmount_, 0.0f, 1.0f);
    q.fillOrigin = fillOrigin;
    q.fillClockwise = fillClockwise;
    q.clip = placed.clip;
    // Both divisions below need sizes above zero; otherwise the quad keeps the whole widget
    // rectangle.
    if (preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0 && q.rect.w > 0 && q.rect.h > 0) {
        // Largest rectangle of the picture's shape inside the widget, kept
        // at the same pivot so the picture stays where the widget's pivot is.
        const float aspect = float(sprite->width()) / float(sprite->height());
        Rect r = q.rect;
        // The widget is wider than the picture: a square picture in a 200x100 widget gets w = 100,
        // and with a centred pivot x moves by 50.
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            r.x += (r.w - w) * q.pivot.x;
            r.w = w;
        } else {
            const float h = r.w / aspect;
            r.y += (r.h - h) * q.pivot.y;
            r.h = h;
        }
        q.rect = r;
    }
    return q;
}

void Image::draw(Overlay& overlay, const UIElement& placed) { overlay.drawQuad(quadFor(placed)); }

}  // namespace platform
