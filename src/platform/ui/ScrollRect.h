#pragma once
// ScrollRect: a scroll view. Its content (a child of the viewport, larger
// than it) is moved by dragging it or by the linked scrollbars, and is kept
// inside the viewport (clamped: no overshoot). Put a RectMask2D on the
// viewport to hide what lies outside it.
//
// The normalised position is 0..1 per axis: 0 shows the content's left or
// bottom end, 1 its right or top end. A linked scrollbar's value is that
// position (set one and the content follows within the frame, at
// LateUpdate of that frame), and its size is the share of the content in view.
//
// Scene data: {"type": "ScrollRect", "content": "./Viewport/Content",
//   "viewport": "./Viewport", "horizontal": false, "vertical": true,
//   "horizontalScrollbar": null, "verticalScrollbar": "../Scrollbar"}
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace platform {

class ScrollRect : public Component, public DragHandler {
    TRUCK_COMPONENT(ScrollRect)
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // unset: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);

    void OnEnable() override;
    void LateUpdate() override;
    void OnDrag(const PointerEventData& e) override;

private:
    // Content and view boxes in the viewport's rect space.
    bool boxes(Rect& contentBox, Rect& viewBox) const;
    void moveContent(Vec2 delta);
    void clampContent();
    void syncScrollbars();

    float lastH_ = -1, lastV_ = -1;  // scrollbar values last seen, to notice changes
};

}  // namespace platform
