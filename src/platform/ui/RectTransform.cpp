/*
 * Works out a UI rectangle inside its parent's and keeps the Transform's local x and y at
 * anchorRef_ plus anchoredPosition_. Layout-dependent queries and the property setters first call
 * refresh, which climbs the parents and then lays out each level on the way down. layoutInside
 * does one level: it takes in a Transform moved from outside, then writes the result back through
 * pushToTransform. lastLocal_ remembers that write, and a difference from it is how an outside
 * move is noticed.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace platform {

TRUCK_REGISTER(RectTransform) { RectTransform::registerFields(r); }

void RectTransform::registerFields(TypeBuilder<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin_);
    r.field("anchorMax", &RectTransform::anchorMax_);
    r.field("pivot", &RectTransform::pivot_);
    r.field("sizeDelta", &RectTransform::sizeDelta_);
    r.field("anchoredPosition", &RectTransform::anchoredPosition_);
}

// The layout state comes along, so a move of the copy's Transform before its next layout still
// counts as an outside move.
RectTransform::RectTransform(const RectTransform& o)
    : Component(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      sizeDelta_(o.sizeDelta_),
      anchoredPosition_(o.anchoredPosition_),
      rect_(o.rect_),
      parentRect_(o.parentRect_),
      anchorRef_(o.anchorRef_),
      lastLocal_(o.lastLocal_),
      laidOut_(o.laidOut_) {}

void RectTransform::layoutInside(const Rect& parentRect) const {
    const Vec2 pmin{parentRect.x, parentRect.y};
    const Vec2 psize{parentRect.w, parentRect.h};
    const Vec2 aMin = pmin + anchorMin_ * psize;
    const Vec2 aMax = pmin + anchorMax_ * psize;
    // In a parent with x = -200 and w = 400, anchors 0 and 1 span 400, so a sizeDelta of -20 gives
    // 380. Equal anchors span nothing, and sizeDelta is then the size itself.
    const Vec2 size = (aMax - aMin) + sizeDelta_;
    const Vec2 ref = aMin + (aMax - aMin) * pivot_;
    // Someone moved the Transform since the last layout: that position wins,
    // taken relative to the anchors as they are now.
    if (laidOut_) {
        const Vec3& lp = transform().localPosition();
        // This has to come before pushToTransform, which would overwrite the move. A local x of
        // 130 with a reference point at 100 becomes an anchoredPosition of 30.
        if (lp.x != lastLocal_.x || lp.y != lastLocal_.y) anchoredPosition_ = Vec2(lp.x, lp.y) - ref;
    }
    parentRect_ = parentRect;
    anchorRef_ = ref;
    rect_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    laidOut_ = true;
    pushToTransform();
}

void RectTransform::setRootRect(const Rect& r) const {
    rect_ = r;
    parentRect_ = r;
    anchorRef_ = {0, 0};
    anchoredPosition_ = {0, 0};
    laidOut_ = true;
    // The root's Transform is read, not written, so its present place is not later taken for an
    // outside move.
    lastLocal_ = Vec2(transform().localPosition());
}

void RectTransform::pushToTransform() const {
    const Vec2 want = anchorRef_ + anchoredPosition_;
    Transform& t = transform();
    const Vec3& lp = t.localPosition();
    // Local z is passed through, and an unchanged position causes no write.
    if (lp.x != want.x || lp.y != want.y) t.setLocalPosition({want.x, want.y, lp.z});
    lastLocal_ = want;
}

void RectTransform::refresh() const {
    // A root canvas ends the climb, since its rectangle does not come from a parent.
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
        c->applyScreen();
        return;
    }
    GameObject* p = gameObject().parent();
    RectTransform* prt = p ? p->GetComponent<RectTransform>() : nullptr;
    if (prt) {
        // The parent goes first because its rect_ is read right after.
        prt->refresh();
        layoutInside(prt->rect_);
    } else {
        layoutInside(Rect{});
    }
}

Vec2 RectTransform::anchoredPosition() const {
    refresh();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    // Brings anchorRef_ up to date, as pushToTransform adds the new value to it.
    refresh();
    anchoredPosition_ = v;
    pushToTransform();
}

void RectTransform::setAnchorMin(Vec2 v) {
    // A pending outside move is measured against the old anchors here, before they change. The
    // setters below refresh first for the same reason.
    refresh();
    anchorMin_ = v;
    layoutInside(parentRect_);
}

void RectTransform::setAnchorMax(Vec2 v) {
    refresh();
    anchorMax_ = v;
    layoutInside(parentRect_);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    refresh();
    anchorMin_ = min;
    anchorMax_ = max;
    layoutInside(parentRect_);
}

void RectTransform::setPivot(Vec2 v) {
    refresh();
    // anchoredPosition_ stays, so the rectangle shifts around the pivot point: at width 100, going
    // from 0.5 to 0 moves its left edge from -50 to 0.
    pivot_ = v;
    layoutInside(parentRect_);
}

void RectTransform::setSizeDelta(Vec2 v) {
    refresh();
    sizeDelta_ = v;
    layoutInside(parentRect_);
}

void RectTransform::setSize(Vec2 size) {
    refresh();
    // With anchors 0 and 1 in a parent 400 wide, asking for 300 stores a sizeDelta of -100.
    const Vec2 anchorSpan = (anchorMax_ - anchorMin_) * Vec2(parentRect_.w, parentRect_.h);
    sizeDelta_ = size - anchorSpan;
    layoutInside(parentRect_);
}

Rect RectTransform::rect() const {
    refresh();
    return rect_;
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    // Must come before the matrix is read, because the layout may move the Transform.
    const Rect r = rect();
    const Mat4 m = transform().localToWorld();
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.top()}, {r.right(), r.top()}, {r.right(), r.y}};
    for (int i = 0; i < 4; ++i) corners[i] = Vec3(m * Vec4(local[i], 0, 1));
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    std::array<Vec3, 4> c;
    GetWorldCorners(c.data());
    return c;
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
    refresh();
    const Vec4 p = transform().worldToLocal() * Vec4(screen, 0, 1);
    return {p.x, p.y};
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    const Vec2 p = screenToLocal(screen);
    // screenToLocal has just refreshed the layout, so rect_ is current.
    return rect_.contains(p);
}

void RectTransform::addGraphic(Graphic* g) {
    // Adding a graphic twice keeps its first place in the order.
    if (std::find(graphics_.begin(), graphics_.end(), g) == graphics_.end()) graphics_.push_back(g);
}

void RectTransform::removeGraphic(Graphic* g) {
    // The list holds plain pointers and owns nothing, so a graphic has to be removed before it is
    // destroyed. Removing one that is not listed changes nothing.
    graphics_.erase(std::remove(graphics_.begin(), graphics_.end(), g), graphics_.end());
}

}  // namespace platform
