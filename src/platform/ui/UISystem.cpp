/*
 * Keeps the registered canvases and the running fades, and serves pointer input, hit tests, fades
 * and drawing from them. Pointer handling, drawing and raycast() each run layout() first, so they
 * never read elements left from an earlier layout; elements() does not. Canvases are raw pointers
 * and must be removed before they are freed, whereas fades are handles and may outlast their
 * graphic.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void UISystem::setScreenSize(Vec2 pixels) {
    // The negated comparison also catches NaN; infinity passes it and needs the isfinite tests.
    if (!(pixels.x > 0 && pixels.y > 0) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        Debug::LogError("UI: screen size " + toText(pixels.x) + "x" + toText(pixels.y) + " refused; kept " +
                        toText(screen_.x) + "x" + toText(screen_.y));
        return;
    }
    screen_ = pixels;
}

void UISystem::layout() { layout_.run(canvases_); }

void UISystem::handlePointer() {
    layout();
    const PointerState p = source_ ? source_() : fed_;
    // Cleared after the copy, so a fed press or release reaches the dispatcher once while the rest
    // of the fed state carries on.
    fed_.down = fed_.up = false;
    pointer_.process(p, screen_.y, [this](Vec2 at) -> GameObject* {
        const UIElement* e = layout_.raycast(at);
        return e ? &e->graphic->gameObject() : nullptr;
    });
}

void UISystem::onTweens(float scaledDt, float unscaledDt) {
    if (fading_.empty()) return;
    // Fades have no callbacks, so the list cannot change during the walk.
    for (const Handle<Graphic>& h : fading_) {
        if (Graphic* g = h.get()) g->advanceFade(scaledDt, unscaledDt);
    }
    // Finished fades and handles whose graphic is gone leave together.
    fading_.erase(std::remove_if(fading_.begin(), fading_.end(),
                                 [](const Handle<Graphic>& h) { return !h || !h->isFading(); }),
                  fading_.end());
}

void UISystem::onRender() {
    if (overlay_) drawInto(*overlay_);
}

void UISystem::onSceneLoaded() { pointer_.reset(); }

void UISystem::drawInto(Overlay& overlay) {
    layout();
    for (const UIElement& e : layout_.elements()) {
        Engine::guarded(e.graphic, "draw", [&] { e.graphic->draw(overlay, e); });
    }
}

Graphic* UISystem::raycast(Vec2 screen) {
    layout();
    const UIElement* e = layout_.raycast(screen);
    return e ? e->graphic : nullptr;
}

void UISystem::tap(GameObject& hit) {
    Vec2 at{0, 0};
    if (RectTransform* rt = hit.GetComponent<RectTransform>()) {
        const auto c = rt->worldCorners();
        // The middle of a diagonal: corners (100, 100) and (300, 200) give (200, 150).
        at = Vec2(c[0] + c[2]) * 0.5f;
    }
    // A dispatcher of its own keeps this tap out of the live pointer's state in pointer_.
    PointerDispatcher once;
    once.tap(hit, at);
}

void UISystem::addCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UISystem::removeCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

void UISystem::addFade(Graphic* g) {
    const ObjectId id = g->id();
    // Compared by id, so restarting a fade adds no second entry, which would advance it twice a
    // frame.
    if (std::none_of(fading_.begin(), fading_.end(), [&](const Handle<Graphic>& h) { return h.id() == id; })) {
        fading_.emplace_back(g);
    }
}

void UISystem::removeFade(Graphic* g) {
    const ObjectId id = g->id();
    std::erase_if(fading_, [&](const Handle<Graphic>& h) { return h.id() == id; });
}

}  // namespace platform
