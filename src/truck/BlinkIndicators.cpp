#include "truck/BlinkIndicators.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(BlinkIndicators) {
    r.method("BlinkOn", &BlinkIndicators::BlinkOn);
    r.method("BlinkOff", &BlinkIndicators::BlinkOff);
}

namespace {

Image& lamp(const Component& c) { return *need(c.GetComponent<Image>(), "Image on the indicator lamp"); }

}  // namespace

void BlinkIndicators::Awake() { instance = this; }

// The lamp does not depend on the sound: it starts blinking before the
// sound manager is reached.
void BlinkIndicators::OnEnable() {
    BlinkOff();
    Sound_Manager::_instance->indicator_sound->Play();
}

void BlinkIndicators::OnDisable() {
    CancelInvoke("BlinkOn");
    CancelInvoke("BlinkOff");
    Sound_Manager::_instance->indicator_sound->Stop();
}

void BlinkIndicators::BlinkOff() {
    lamp(*this).setEnabled(false);
    Invoke("BlinkOn", kHalfPeriod);
}

void BlinkIndicators::BlinkOn() {
    lamp(*this).setEnabled(true);
    Invoke("BlinkOff", kHalfPeriod);
}

}  // namespace game
