/*
 * Maps a pointer position on the track to a value in the range, and maps the value back to the
 * anchors or fill amount of its parts. Both ways pass through the normalised 0..1 position, with
 * reversed directions flipped as 1 - n. The value setters end in set, which clamps, drops
 * unchanged values, stores, redraws and only then notifies, so a listener reads the new value.
 * Loaded fields bypass set, and OnEnable clamps the value without an event.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace platform {

TRUCK_REGISTER(Slider) { Slider::registerFields(r); }

void Slider::registerFields(TypeBuilder<Slider>& r) {
    r.inherit<Selectable>();
    r.field("fillRect", &Slider::fillRect);
    r.field("handleRect", &Slider::handleRect);
    r.enumField("direction", &Slider::direction,
                {{"LeftToRight", Direction::LeftToRight},
                 {"RightToLeft", Direction::RightToLeft},
                 {"BottomToTop", Direction::BottomToTop},
                 {"TopToBottom", Direction::TopToBottom}});
    r.field("minValue", &Slider::minValue_);
    r.field("maxValue", &Slider::maxValue_);
    r.field("wholeNumbers", &Slider::wholeNumbers_);
    r.field("value", &Slider::value_);
    r.field("onValueChanged", &Slider::onValueChanged);
    r.method("SetValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // Plain comparisons, not a blend: the result is exactly a bound or v.
    if (v < minValue_) v = minValue_;
    if (v > maxValue_) v = maxValue_;
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

void Slider::set(float v, bool notify) {
    // Stops NaN before clamping: it fails both range comparisons and would otherwise be stored.
    if (!std::isfinite(v)) {
        Debug::LogError("Slider on " + gameObject().path() + ": value is not a number; kept " + toText(value_));
        return;
    }
    const float n = clampValue(v);
    if (n == value_) return;
    value_ = n;
    updateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::SetValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    if (!std::isfinite(v) || v == minValue_) return;
    minValue_ = v;
    set(value_, true);
    // Needed even when the value stays put, because its share of the range moves: 20 in 0..62 is
    // about 0.32, but in 10..62 about 0.19.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    if (!std::isfinite(v) || v == maxValue_) return;
    maxValue_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    set(value_, true);
    updateVisuals();
}

float Slider::normalizedValue() const {
    // An empty or inverted range yields 0 instead of a division by zero or a reversed fraction.
    if (!(maxValue_ > minValue_)) return 0;
    const float n = (value_ - minValue_) / (maxValue_ - minValue_);
    return n < 0 ? 0.0f : n > 1 ? 1.0f : n;
}

void Slider::setNormalizedValue(float n) {
    n = n < 0 ? 0.0f : n > 1 ? 1.0f : n;
    setValue(minValue_ + (maxValue_ - minValue_) * n);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Scene data may give a value outside the range it gives.
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::updateVisuals() {
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Image* img = fill->GetComponent<Image>();
        Vec2 aMin{0, 0}, aMax{1, 1};
        // A filled image keeps its full rectangle and shows the value by its fill amount; moving
        // the anchors too would shorten it twice.
        if (img && img->fillMethod != FillMethod::None) {
            img->setFillAmount(n);
        } else if (reverse) {
            aMin[axis] = 1 - n;
        } else {
            aMax[axis] = n;
        }
        if (fill->anchorMin() != aMin || fill->anchorMax() != aMax) fill->setAnchors(aMin, aMax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 aMin = handle->anchorMin(), aMax = handle->anchorMax();
        // Both anchors meet at one point on the sliding axis, so the handle keeps its own length;
        // the other axis keeps the anchors it had.
        aMin[axis] = aMax[axis] = reverse ? 1 - n : n;
        if (handle->anchorMin() != aMin || handle->anchorMax() != aMax) handle->setAnchors(aMin, aMax);
    }
}

void Slider::valueFromPointer(Vec2 screen) {
    // The track is the area the handle or the fill moves in.
    RectTransform* track = nullptr;
    // The handle's parent comes first, then the fill's parent, then the slider's own rectangle.
    if (RectTransform* h = handleRect.get(); h && h->gameObject().parent()) track = h->gameObject().parent()->GetComponent<RectTransform>();
    if (!track) {
        if (RectTransform* f = fillRect.get(); f && f->gameObject().parent()) track = f->gameObject().parent()->GetComponent<RectTransform>();
    }
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->rect();
    const Vec2 p = track->screenToLocal(screen);
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const float len = axis == 0 ? r.w : r.h;
    if (!(len > 0)) return;
    float n = ((axis == 0 ? p.x - r.x : p.y - r.y)) / len;
    // For TopToBottom, a pointer a quarter of the way up turns 0.25 into 0.75. Positions past the
    // ends are clamped by setNormalizedValue.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // The base call comes first so that the pressed tint is applied before value listeners run.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) valueFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) valueFromPointer(e.position);
}

}  // namespace platform
