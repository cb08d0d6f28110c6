#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace platform {

TRUCK_REGISTER(ScrollRect) {
    r.field("content", &ScrollRect::content);
    r.field("viewport", &ScrollRect::viewport);
    r.field("horizontal", &ScrollRect::horizontal);
    r.field("vertical", &ScrollRect::vertical);
    r.field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    r.field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

bool ScrollRect::boxes(Rect& contentBox, Rect& viewBox) const {
    RectTransform* c = content.get();
    RectTransform* v = viewport.get();
    if (!v) v = GetComponent<RectTransform>();
    if (!c || !v) return false;
    viewBox = v->rect();
    const auto corners = c->worldCorners();
    const Vec2 lo = v->screenToLocal(Vec2(corners[0])), hi = v->screenToLocal(Vec2(corners[2]));
    contentBox = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect cb, vb;
    if (!boxes(cb, vb)) return {0, 0};
    auto along = [](float cMin, float cLen, float vMin, float vLen) {
        const float hidden = cLen - vLen;
        if (!(hidden > 0)) return 0.0f;
        return std::clamp((vMin - cMin) / hidden, 0.0f, 1.0f);
    };
    return {along(cb.x, cb.w, vb.x, vb.w), along(cb.y, cb.h, vb.y, vb.h)};
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    Rect cb, vb;
    if (!boxes(cb, vb)) return;
    Vec2 delta{0, 0};
    const float hiddenX = cb.w - vb.w, hiddenY = cb.h - vb.h;
    if (hiddenX > 0) delta.x = (vb.x - std::clamp(n.x, 0.0f, 1.0f) * hiddenX) - cb.x;
    if (hiddenY > 0) delta.y = (vb.y - std::clamp(n.y, 0.0f, 1.0f) * hiddenY) - cb.y;
    moveContent(delta);
}

void ScrollRect::setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::moveContent(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    // Viewport units and the content's parent units agree when the content
    // sits straight in the viewport, as scroll views are built.
    c->setAnchoredPosition(c->anchoredPosition() + delta);
}

void ScrollRect::clampContent() {
    Rect cb, vb;
    if (!boxes(cb, vb)) return;
    Vec2 delta{0, 0};
    auto fix = [](float cMin, float cLen, float vMin, float vLen) {
        const float cMax = cMin + cLen, vMax = vMin + vLen;
        if (cLen <= vLen) {  // all of it fits: keep it inside the view
            if (cMin < vMin) return vMin - cMin;
            if (cMax > vMax) return vMax - cMax;
            return 0.0f;
        }
        if (cMin > vMin) return vMin - cMin;  // no gap at either end
        if (cMax < vMax) return vMax - cMax;
        return 0.0f;
    };
    delta.x = fix(cb.x, cb.w, vb.x, vb.w);
    delta.y = fix(cb.y, cb.h, vb.y, vb.h);
    moveContent(delta);
}

void ScrollRect::syncScrollbars() {
    Rect cb, vb;
    if (!boxes(cb, vb)) return;
    const Vec2 n = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        h->setSize(cb.w > 0 ? std::min(1.0f, vb.w / cb.w) : 1.0f);
        h->SetValueWithoutNotify(n.x);
        lastH_ = h->value();
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->setSize(cb.h > 0 ? std::min(1.0f, vb.h / cb.h) : 1.0f);
        v->SetValueWithoutNotify(n.y);
        lastV_ = v->value();
    }
}

void ScrollRect::LateUpdate() {
    // A scrollbar moved since the last frame (by the player or by game code)
    // moves the content; then the bars show where the content is.
    Scrollbar* h = horizontalScrollbar.get();
    Scrollbar* v = verticalScrollbar.get();
    Vec2 n = normalizedPosition();
    bool moved = false;
    if (h && horizontal && h->value() != lastH_) { n.x = h->value(); moved = true; }
    if (v && vertical && v->value() != lastV_) { n.y = v->value(); moved = true; }
    if (moved) setNormalizedPosition(n);
    syncScrollbars();
}

void ScrollRect::OnEnable() {
    // What the bars show now is where the content is: only later changes
    // to them (game code in Start, the player) move it.
    if (Scrollbar* h = horizontalScrollbar.get()) lastH_ = h->value();
    if (Scrollbar* v = verticalScrollbar.get()) lastV_ = v->value();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* v = viewport.get();
    if (!v) v = GetComponent<RectTransform>();
    if (!v) return;
    // The pointer's movement in viewport units.
    const Vec2 d = v->screenToLocal(e.position) - v->screenToLocal(e.position - e.delta);
    moveContent({horizontal ? d.x : 0, vertical ? d.y : 0});
    clampContent();
    syncScrollbars();
}

}  // namespace platform
