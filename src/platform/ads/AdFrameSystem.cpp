#include "platform/ads/AdFrameSystem.h"

#include "platform/ads/AdOverlayDraw.h"
#include "platform/ads/AdService.h"
#include "platform/ads/MainThread.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

Renderer*& renderer() {
    static Renderer* r = nullptr;
    return r;
}

AdFrameSystem::PointerSource& pointerSource() {
    static AdFrameSystem::PointerSource s;
    return s;
}

}  // namespace

AdFrameSystem::AdFrameSystem() { MainThread::id(); }

void AdFrameSystem::setRenderer(Renderer* r) { renderer() = r; }
void AdFrameSystem::setPointerSource(PointerSource source) { pointerSource() = std::move(source); }

void AdFrameSystem::onInput() {
    if (!MainThread::check("AdFrameSystem::onInput")) return;
    AdService& ads = AdService::instance();
    ads.runNextFrameTasks();
    ads.advance(Time::unscaledDeltaTime());
    pressTaken_ = false;
    if (pointerSource()) {
        if (std::optional<PointerState> p = pointerSource()(); p && p->down) {
            const int w = renderer() ? renderer()->screenWidth() : 1920;
            const int h = renderer() ? renderer()->screenHeight() : 1080;
            // The pointer counts from the top-left corner, the ads' screen from the lower-left.
            pressTaken_ = ads.press({p->position.x, static_cast<float>(h) - p->position.y}, w, h);
        }
    }
}

void AdFrameSystem::onRender() {
    Renderer* r = renderer();
    if (!r || !MainThread::check("AdFrameSystem::onRender")) return;
    drawAdScreen(r->overlay(), AdService::instance().screen(r->screenWidth(), r->screenHeight()));
}

}  // namespace platform
