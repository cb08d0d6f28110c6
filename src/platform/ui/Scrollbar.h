#pragma once
// Scrollbar: a value 0..1 shown by a handle of relative length `size` that
// slides inside its parent (the sliding area), dragged by the pointer. With
// numberOfSteps of 2 or more the value snaps to that many even steps.
// Pressing the bar outside the handle moves the handle's centre there, and
// the drag goes on from that point.
//
// Scene data: {"type": "Scrollbar", "handleRect": "./Sliding Area/Handle",
//   "direction": "BottomToTop", "value": 0, "size": 0.2,
//   "numberOfSteps": 0, "onValueChanged": [...]} plus the Selectable fields.
#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Scrollbar : public Selectable, public DragHandler {
    TRUCK_COMPONENT(Scrollbar)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    static void registerFields(TypeBuilder<Scrollbar>& r);

    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);
    int numberOfSteps() const { return steps_; }
    void setNumberOfSteps(int n);

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float snap(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    // Position along the bar's axis in the sliding area, 0..1 of its length.
    bool pointerAlong(Vec2 screen, float& along) const;
    void dragTo(Vec2 screen);

    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
    float grabOffset_ = 0;  // where on the handle the pointer took it, from its centre
};

}  // namespace platform
