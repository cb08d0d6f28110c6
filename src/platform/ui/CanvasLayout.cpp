/*
 * Builds the frame's list of drawable elements from the canvases. run() picks and sorts the root
 * canvases and fits each to the screen, then walk() goes down the tree, passing on the parent's
 * rectangle, world matrix and clip, while addGraphics() appends elements. canvas_, scale_ and
 * rootPixels_ describe the canvas being walked and must be set before its first element is added.
 * raycast() reads the finished list.
 */
#include "platform/ui/CanvasLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

struct LayoutParts {
    RectTransform* rect = nullptr;
    bool masks = false;
};

// The pass looks at every object of every canvas each frame: compare type
// records rather than dynamic_cast.
LayoutParts partsOf(const GameObject& g) {
    const ComponentType* rt = &RectTransform::staticType();
    const ComponentType* mask = &RectMask2D::staticType();
    LayoutParts p;
    for (auto& c : g.components()) {
        const ComponentType* t = &c->type();
        // Matches the exact type only; a class derived from RectTransform or RectMask2D would not
        // be found.
        if (t == rt) p.rect = static_cast<RectTransform*>(c.get());
        else if (t == mask && c->enabled()) p.masks = true;
    }
    return p;
}

// Screen pixels per local unit under `world` (the square root of the area
// scale, so a widget scaled to 0.8 draws its text at 0.8 of the size too).
float pixelsPerUnit(const Mat4& world) { return std::sqrt(std::fabs(world[0].x * world[1].y - world[0].y * world[1].x)); }

// Screen-space box of a rectangle under `world`.
void screenBox(const Rect& r, const Mat4& world, Vec2& lo, Vec2& hi) {
    // All four corners are needed, since under a rotation any of them can be the outermost: a unit
    // square turned by 45 degrees spans about 1.41.
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.top()}, {r.right(), r.top()}, {r.right(), r.y}};
    lo = Vec2{INFINITY, INFINITY};
    hi = Vec2{-INFINITY, -INFINITY};
    for (const Vec2& l : local) {
        const Vec4 p = world * Vec4(l, 0, 1);
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
}

}  // namespace

void CanvasLayout::run(const std::vector<Canvas*>& canvases) {
    elements_.clear();
    sorted_.clear();
    for (Canvas* c : canvases) {
        // Nested canvases are left out here because walk() reaches them as children of their root;
        // listing them would draw them twice.
        if (c->isActiveAndEnabled() && c->isRootCanvas()) sorted_.push_back(c);
    }
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence() < b->enableSequence();
    });
    for (Canvas* c : sorted_) {
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        // Has to come before localToWorld() is read, as it may change the root's position and
        // scale.
        c->applyScreen();
        canvas_ = c;
        scale_ = c->currentScale();
        const Mat4 world = c->transform().localToWorld();
        // addGraphics() divides by this so the root's scale counts once: with canvas scale 0.5 and
        // a widget scaled to 0.8, 0.5 * 0.4 / 0.5 gives 0.4 for its text.
        rootPixels_ = pixelsPerUnit(world);
        addGraphics(*rt, world, std::nullopt);
        walk(c->gameObject(), rt->cachedRect(), world, std::nullopt);
    }
    canvas_ = nullptr;
}

void CanvasLayout::walk(const GameObject& parent, const Rect& parentRect, const Mat4& parentWorld,
                        const std::optional<Rect>& clip) {
    for (auto& childPtr : parent.children()) {
        const GameObject& child = *childPtr;
        // The object's own flag is enough, because nothing below an inactive object is visited.
        if (!child.activeSelf()) continue;
        const LayoutParts parts = partsOf(child);
        RectTransform* rt = parts.rect;
        // Layout first: it may move the Transform to the new pivot point.
        if (rt) rt->layoutInside(parentRect);
        const Mat4 world = parentWorld * child.transform().localMatrix();
        if (rt) addGraphics(*rt, world, clip);
        // A mask narrows the clip for its children only; its own graphics were added above with
        // the outer clip. Nested masks intersect: x from 0 to 100 and from 50 to 150 leaves 50 to
        // 100. A rotated mask clips by its screen box.
        std::optional<Rect> inner = clip;
        if (rt && parts.masks) {
            Vec2 lo, hi;
            screenBox(rt->cachedRect(), world, lo, hi);
            const Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            inner = clip ? clip->intersect(box) : box;
        }
        // Below an object without a RectTransform, children are laid out in an empty rectangle.
        walk(child, rt ? rt->cachedRect() : Rect{}, world, inner);
    }
}

void CanvasLayout::addGraphics(const RectTransform& rt, const Mat4& world, const std::optional<Rect>& clip) {
    const auto& graphics = rt.graphics();
    if (graphics.empty()) return;
    const Rect r = rt.cachedRect();
    Vec2 lo, hi;
    screenBox(r, world, lo, hi);
    // True only without rotation, skew or mirroring, when the screen box is the rectangle itself.
    const bool aligned = world[0].y == 0 && world[1].x == 0 && world[0].x > 0 && world[1].y > 0;
    for (Graphic* g : graphics) {
        if (!g->isActiveAndEnabled()) continue;
        UIElement e;
        e.graphic = g;
        e.canvas = canvas_;
        e.world = world;
        e.rect = r;
        e.boundsMin = lo;
        e.boundsMax = hi;
        e.axisAligned = aligned;
        // A widget's own scale (and its parents') reaches its text as it
        // reaches its rectangle.
        e.canvasScale = rootPixels_ > 0 ? scale_ * pixelsPerUnit(world) / rootPixels_ : scale_;
        e.clip = clip;
        elements_.push_back(e);
    }
}

const UIElement* CanvasLayout::raycast(Vec2 screen) const {
    // Testing before the decrement lets the unsigned index stop at 0 and handles an empty list.
    for (size_t i = elements_.size(); i-- > 0;) {
        const UIElement& e = elements_[i];
        // A graphic that is no raycast target lets the point through to those beneath. The
        // returned pointer holds only until the next run() clears the list.
        if (e.graphic->raycastTarget && e.contains(screen)) return &e;
    }
    return nullptr;
}

}  // namespace platform
