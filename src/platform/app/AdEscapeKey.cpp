#include "platform/app/AdEscapeKey.h"

#include "platform/ads/AdFrameSystem.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
// Only a run that shows ads has them on screen; asking the service
// otherwise would start it for nothing.
bool fullScreenAdShowing() {
    Engine* e = Engine::current();
    return e && e->findSystem<AdFrameSystem>() && AdService::instance().fullScreenShowing();
}
}  // namespace

void AdEscapeKey::onInput() {
    if (!Input::buttonDown("Pause") || !fullScreenAdShowing()) return;
    std::string why;
    if (AdService::instance().closeTop(&why)) {
        Debug::Log("Escape closed the full-screen ad");
    } else {
        Debug::Log("Escape: the ad cannot be closed yet (" + why + ")");
    }
    closedFrame_ = Time::frameCount();
}

bool AdEscapeKey::keysTaken() {
    Engine* e = Engine::current();
    if (!e) return false;
    if (AdEscapeKey* k = e->findSystem<AdEscapeKey>(); k && k->closedFrame_ == Time::frameCount()) return true;
    return fullScreenAdShowing();
}

}  // namespace platform
