#include "platform/ads/AdFrameSystem.h"

#include "platform/ads/AdOverlayDraw.h"
#include "platform/ads/AdService.h"
#include "platform/ads/MainThread.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Where the current engine's ad layer reads the pointer (a test's own
// source, or the input state when none is set).
struct PointerSourceSlot {
    AdFrameSystem::PointerSource source;
};
AdFrameSystem::PointerSource& pointerSource() { return currentService<PointerSourceSlot>().source; }

}  // namespace

AdFrameSystem::AdFrameSystem() { MainThread::id(); }

void AdFrameSystem::setPointerSource(PointerSource source) { pointerSource() = std::move(source); }

bool AdFrameSystem::pressTaken() {
    Engine* e = Engine::current();
    AdFrameSystem* s = e ? e->findSystem<AdFrameSystem>() : nullptr;
    return s && s->pressTaken_;
}

void AdFrameSystem::onInput() {
    if (!MainThread::check("AdFrameSystem::onInput")) return;
    AdService& ads = AdService::instance();
    ads.runNextFrameTasks();
    ads.advance(Time::unscaledDeltaTime());
    pressTaken_ = false;
    if (!pointerSource()) return;
    std::optional<PointerState> p = pointerSource()();
    if (!p || !p->down) return;
    const Renderer* r = Engine::get().findSystem<RenderSystem>() ? &RenderSystem::get().renderer() : nullptr;
    const int w = r ? r->screenWidth() : 1920;
    const int h = r ? r->screenHeight() : 1080;
    // The pointer counts from the top-left corner, the ads' screen from the lower-left.
    pressTaken_ = ads.press({p->position.x, static_cast<float>(h) - p->position.y}, w, h);
}

void AdFrameSystem::onRender() {
    RenderSystem* rs = Engine::get().findSystem<RenderSystem>();
    if (!rs || !MainThread::check("AdFrameSystem::onRender")) return;
    Renderer& r = rs->renderer();
    drawAdScreen(r.overlay(), AdService::instance().screen(r.screenWidth(), r.screenHeight()));
}

}  // namespace platform
