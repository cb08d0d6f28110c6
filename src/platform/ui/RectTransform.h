#pragma once
// RectTransform: the rectangle of a UI object, laid out inside its parent's
// rectangle by anchors, pivot, size and position, as UI designers know them.
//
// Units and spaces:
//   - a canvas unit is a pixel of the canvas's reference resolution
//     (1920x1080); the canvas scales canvas units to screen pixels;
//   - "world" space of the UI is screen pixels, origin at the bottom-left
//     corner of the window, y up (the root canvas's Transform sits at the
//     screen centre with the canvas scale, so every UI Transform's world
//     position is in screen pixels).
//
// The one rule that ties the rectangle to the Transform:
//   the Transform's local position is the pivot point of this rectangle in
//   the parent's rectangle space (relative to the parent's pivot), that is
//   anchor reference point + anchoredPosition; its world position is the
//   pivot in screen pixels.
// So game code may move a widget either way: set anchoredPosition, or set
// transform().position()/localPosition() (a slide-in that puts a widget at
// world x = -1500 and tweens it back works). A write to the Transform is
// taken into anchoredPosition at the next layout or query; anchors, pivot
// and sizeDelta then keep it attached when the parent's rectangle changes.
// Local z, rotation and scale stay the Transform's own and are applied to
// corners and hit tests.
//
// A UI object that has never been laid out takes its place from
// anchoredPosition (scene data sets that; an object's "position" is then
// replaced), so scene files give UI objects anchoredPosition, not position.
#include <array>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class Graphic;
class Canvas;

class RectTransform : public Component {
    TRUCK_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform& o);
    static void registerFields(TypeBuilder<RectTransform>& r);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    // Sets the size in canvas units whatever the anchors (sizeDelta changes).
    void setSize(Vec2 size);

    // The rectangle in this object's own units, relative to its pivot:
    // (x, y) is the lower-left corner, so x = -pivot.x * width.
    Rect rect() const;
    Vec2 size() const { Rect r = rect(); return {r.w, r.h}; }
    // Corners in world space (screen pixels): bottom-left, top-left,
    // top-right, bottom-right.
    void GetWorldCorners(Vec3 corners[4]) const;
    std::array<Vec3, 4> worldCorners() const;
    // Screen point to this object's rect space (relative to the pivot).
    Vec2 screenToLocal(Vec2 screen) const;
    bool containsScreenPoint(Vec2 screen) const;

    // ---- for the layout pass ----
    // Lays this rectangle out inside `parentRect` (the parent's rect space)
    // and keeps the Transform in step.
    void layoutInside(const Rect& parentRect) const;
    // The root canvas sets its rectangle directly.
    void setRootRect(const Rect& r) const;
    // Lays out the chain above and this object now (queries use it).
    void refresh() const;
    const Rect& cachedRect() const { return rect_; }
    // Graphics (Image, Text) on this object, in the order they were enabled.
    const std::vector<Graphic*>& graphics() const { return graphics_; }
    void addGraphic(Graphic* g);
    void removeGraphic(Graphic* g);

private:
    void pushToTransform() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{0, 0};

    // Layout state: queries lay out on demand, so it changes under const.
    mutable Rect rect_{-50, -50, 100, 100};
    mutable Rect parentRect_{};
    mutable Vec2 anchorRef_{0, 0};
    mutable Vec2 lastLocal_{0, 0};  // local x, y as last written by layout
    mutable bool laidOut_ = false;
    std::vector<Graphic*> graphics_;  // not copied: each copy's graphics register themselves
};

}  // namespace platform
