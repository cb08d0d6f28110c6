#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rectangle
// (its anchors follow the normalised value; a filled Image there gets its
// fillAmount instead) and an optional handle, and dragged by the pointer.
//
// Every value set is clamped to the range with plain float comparisons, so
// a bar raised by 0.1 a frame lands exactly on its maximum (62, say) and a
// read-back compares equal to it. With wholeNumbers it is also rounded
// (halves to even). A change fires onValueChanged with the new value;
// setting the value it already has fires nothing.
//
// Scene data: {"type": "Slider", "minValue": 0, "maxValue": 62,
//   "wholeNumbers": false, "value": 20, "fillRect": "./Fill Area/Fill",
//   "handleRect": "./Handle Slide Area/Handle", "direction": "LeftToRight",
//   "onValueChanged": [...]} plus the Selectable fields.
#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Slider : public Selectable, public DragHandler {
    TRUCK_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    static void registerFields(TypeBuilder<Slider>& r);

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Changing the range clamps the value into it (and notifies a change).
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void valueFromPointer(Vec2 screen);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace platform
