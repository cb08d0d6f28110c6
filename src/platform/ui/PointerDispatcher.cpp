#include "platform/ui/PointerDispatcher.h"

#include <vector>

#include "platform/core/Engine.h"

namespace platform {
namespace {

template <class H>
bool takes(const GameObject& g) {
    for (auto& c : g.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// The nearest object from `from` up through its parents with a component
// that takes the event.
template <class H>
GameObject* handlerObject(GameObject* from) {
    for (GameObject* g = from; g; g = g->parent()) {
        if (takes<H>(*g)) return g;
    }
    return nullptr;
}

// Every active and enabled component of `target` that takes the event. The
// list is taken first: a handler may switch others off or destroy them.
template <class H, class Fn>
void send(GameObject* target, const char* what, Fn&& fn) {
    if (!target) return;
    std::vector<ObjectId> ids;
    for (auto& c : target->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) ids.push_back(c->id());
    }
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(ObjectTable::get(id));
        if (!c || !c->isActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(c);
        if (h) Engine::guarded(c, what, [&] { fn(*h); });
    }
}

}  // namespace

void PointerDispatcher::process(const PointerState& p, float screenHeight, const HitTest& hitAt) {
    const Vec2 pos{p.position.x, screenHeight - p.position.y};
    bool upUsed = false;
    if (p.down) {
        // Still holding a press whose release this frame's edges folded in.
        if (held_) { release(pos, hitAt(pos)); upUsed = true; }
        press(pos, hitAt(pos));
    }
    if (held_ && pos != last_) move(pos);
    // Released this frame, or the press was lost (focus, a missed up edge).
    if (held_ && ((p.up && !upUsed) || !p.held)) release(pos, hitAt(pos));
}

void PointerDispatcher::press(Vec2 pos, GameObject* hit) {
    held_ = true;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = pos;
    data_.hit = hit;
    last_ = pos;
    GameObject* down = handlerObject<PointerDownHandler>(hit);
    GameObject* click = handlerObject<PointerClickHandler>(hit);
    data_.press = down ? down : click;
    drag_ = handlerObject<DragHandler>(hit);
    const PointerEventData e = data_;
    send<PointerDownHandler>(down, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void PointerDispatcher::move(Vec2 pos) {
    data_.delta = pos - last_;
    data_.position = pos;
    last_ = pos;
    GameObject* drag = drag_.get();
    if (!drag) return;
    if (!data_.dragging) {
        if (glm::length(pos - data_.pressPosition) < kDragThreshold) return;
        data_.dragging = true;
        // Dragging a list by one of its buttons scrolls the list: the button
        // is let go and will not click.
        if (GameObject* pressed = data_.press.get(); pressed && pressed != drag) {
            const PointerEventData up = data_;
            send<PointerUpHandler>(pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(up); });
            data_.press.reset();
        }
        const PointerEventData e = data_;
        send<DragHandler>(drag, "OnBeginDrag", [&](DragHandler& h) { h.OnBeginDrag(e); });
    }
    const PointerEventData e = data_;
    send<DragHandler>(drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(e); });
}

void PointerDispatcher::release(Vec2 pos, GameObject* hit) {
    held_ = false;
    data_.delta = pos - last_;
    data_.position = pos;
    data_.hit = hit;
    GameObject* pressed = data_.press.get();
    const PointerEventData e = data_;
    send<PointerUpHandler>(pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release on what took the press.
    if (pressed && handlerObject<PointerClickHandler>(hit) == pressed) {
        send<PointerClickHandler>(pressed, "OnPointerClick", [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (data_.dragging) {
        if (GameObject* drag = drag_.get()) send<DragHandler>(drag, "OnEndDrag", [&](DragHandler& h) { h.OnEndDrag(e); });
    }
    data_ = PointerEventData{};
    drag_.reset();
}

void PointerDispatcher::tap(GameObject& hit, Vec2 screen) {
    press(screen, &hit);
    release(screen, &hit);
}

void PointerDispatcher::reset() {
    held_ = false;
    data_ = PointerEventData{};
    drag_.reset();
}

}  // namespace platform
