/*
 * Turns pointer positions into a clamped, optionally stepped value, and turns that value and the
 * handle's relative length into anchors on the handle. A press on the handle records where it was
 * gripped, and later drags subtract that grip before converting to a value. Once the component is
 * enabled, value changes go through set, which snaps, stores, redraws and then notifies. OnEnable
 * instead corrects the loaded fields without an event.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

TRUCK_REGISTER(Scrollbar) { Scrollbar::registerFields(r); }

void Scrollbar::registerFields(TypeBuilder<Scrollbar>& r) {
    r.inherit<Selectable>();
    r.field("handleRect", &Scrollbar::handleRect);
    r.enumField("direction", &Scrollbar::direction,
                {{"LeftToRight", Direction::LeftToRight},
                 {"RightToLeft", Direction::RightToLeft},
                 {"BottomToTop", Direction::BottomToTop},
                 {"TopToBottom", Direction::TopToBottom}});
    r.field("value", &Scrollbar::value_);
    r.field("size", &Scrollbar::size_);
    r.field("numberOfSteps", &Scrollbar::steps_);
    r.field("onValueChanged", &Scrollbar::onValueChanged);
    r.method("SetValue", &Scrollbar::setValue);
}

static float clamp01f(float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; }

// With 5 steps the values are 0, 0.25, 0.5, 0.75 and 1: an input of 0.6 is 2.4 steps, rounds to 2
// and gives 0.5. Counts of 0 and 1 leave the value continuous, which also avoids dividing by zero.
float Scrollbar::snap(float v) const {
    v = clamp01f(v);
    if (steps_ > 1) v = std::nearbyint(v * float(steps_ - 1)) / float(steps_ - 1);
    return v;
}

void Scrollbar::set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Debug::LogError("Scrollbar on " + gameObject().path() + ": value is not a number; kept " + toText(value_));
        return;
    }
    const float n = snap(v);
    // Compared after snapping, so a drag that stays within one step fires no event.
    if (n == value_) return;
    value_ = n;
    updateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { set(v, false); }

void Scrollbar::setSize(float s) {
    if (!std::isfinite(s)) return;
    size_ = clamp01f(s);
    updateVisuals();
}

void Scrollbar::setNumberOfSteps(int n) {
    steps_ = n < 0 ? 0 : n;
    set(value_, true);
    updateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    size_ = clamp01f(size_);
    value_ = snap(value_);
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float start = value_ * (1 - size_);
    Vec2 aMin{0, 0}, aMax{1, 1};
    if (reverse) {
        // Measured from the far end: value 0 with size 0.2 gives anchors 0.8 to 1.
        aMin[axis] = 1 - start - size_;
        aMax[axis] = 1 - start;
    } else {
        aMin[axis] = start;
        aMax[axis] = start + size_;
    }
    if (handle->anchorMin() != aMin || handle->anchorMax() != aMax) handle->setAnchors(aMin, aMax);
}

bool Scrollbar::pointerAlong(Vec2 screen, float& along) const {
    RectTransform* handle = handleRect.get();
    GameObject* areaObj = handle ? handle->gameObject().parent() : nullptr;
    RectTransform* area = areaObj ? areaObj->GetComponent<RectTransform>() : nullptr;
    if (!area) return false;
    const Rect r = area->rect();
    const Vec2 p = area->screenToLocal(screen);
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const float len = axis == 0 ? r.w : r.h;
    if (!(len > 0)) return false;
    // Not clamped: a pointer outside the sliding area gives a result below 0 or above 1.
    along = (axis == 0 ? p.x - r.x : p.y - r.y) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) along = 1 - along;
    return true;
}

void Scrollbar::dragTo(Vec2 screen) {
    float along = 0;
    if (!pointerAlong(screen, along)) return;
    const float travel = 1 - size_;
    // A handle that fills the bar has no travel, so the drag is ignored rather than dividing by
    // zero.
    if (!(travel > 0)) return;
    // With size 0.2 and value 0.5, a grip at 0.45 has offset -0.05; a pointer at 0.55 then puts
    // the start at 0.5 and the value at 0.5 / 0.8 = 0.625.
    const float handleStart = along - grabOffset_ - size_ * 0.5f;
    setValue(handleStart / travel);
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    float along = 0;
    if (!pointerAlong(e.position, along)) return;
    const float start = value_ * (1 - size_);
    const float centre = start + size_ * 0.5f;
    if (along >= start && along <= start + size_) {
        grabOffset_ = along - centre;  // took the handle: keep that grip
    } else {
        grabOffset_ = 0;
        dragTo(e.position);
    }
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) dragTo(e.position);
}

}  // namespace platform
