/*
 * Bumps a button's height on press and tweens its image's fill. The fill tween finds changeVal by
 * its registered name, so that name and the string in FillEffect must stay the same.
 */
#include "ui/ButtonClickEffect.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(ButtonClickEffect) {
    r.method("changeVal", &ButtonClickEffect::changeVal);
}

void ButtonClickEffect::Start() { _img = GetComponent<Image>(); }

void ButtonClickEffect::OnPointerDown(const PointerEventData&) {
    if (Tween::isTweening(&gameObject())) return;
    // A button shown and pressed in one frame is pressed before its Start.
    if (!_img) _img = GetComponent<Image>();
    if (!need(_img.get(), "Image on the button")->raycastTarget) return;
    // Only y is punched; x and z keep their scale.
    Tween::punchScale(gameObject(), Vec3(0, kBumpAmount, 0), kBumpSeconds);
}

void ButtonClickEffect::OnPointerUp(const PointerEventData&) {}

Routine ButtonClickEffect::FillEffect(float fromVal, float to, float time, float, Ease ease) {
    // The image is not looked up here, so before Start or a first press no tween begins.
    if (_img) Tween::value(gameObject(), fromVal, to, time).setEase(ease).setOnUpdate("changeVal");
    co_await EndOfFrame();
}

void ButtonClickEffect::changeVal(float val) { need(_img.get(), "Image on the button")->setFillAmount(val); }

}  // namespace game
