/*
 * Keeps a graphic listed on the RectTransform beside it while it is enabled, and runs its alpha
 * fade. OnEnable stores a handle to that RectTransform, and OnDisable uses the same handle to take
 * the graphic off again. CrossFadeAlpha fills fade_ and hands the graphic to UISystem, whose frame
 * step calls advanceFade. The alpha reached goes into drawColor.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace platform {

TRUCK_REGISTER(Graphic) {
    r.field("color", &Graphic::color);
    r.field("raycastTarget", &Graphic::raycastTarget);
    r.field("alpha", &Graphic::alpha);
}

// A copy keeps the look and the fade alpha reached, not a running fade.
Graphic::Graphic(const Graphic& o) : Component(o), color(o.color), raycastTarget(o.raycastTarget), alpha(o.alpha) {}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) {
        Debug::LogError(type().name + " on " + gameObject().path() + " needs a RectTransform on the same object");
    }
}

RectTransform* Graphic::rectTransform() const {
    // The handle is empty until OnEnable has run; the lookup below then answers without storing
    // its result.
    if (RectTransform* r = rect_.get()) return r;
    return GetComponent<RectTransform>();
}

void Graphic::OnEnable() {
    rect_ = GetComponent<RectTransform>();
    if (RectTransform* r = rect_.get()) r->addGraphic(this);
}

void Graphic::OnDisable() {
    if (RectTransform* r = rect_.get()) r->removeGraphic(this);
    if (fade_.active) {
        fade_.active = false;
        if (UISystem* ui = Engine::get().findSystem<UISystem>()) ui->removeFade(this);
    }
}

void Graphic::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
    if (!std::isfinite(target)) {
        Debug::LogError("CrossFadeAlpha on " + gameObject().path() + ": target alpha is not a number");
        return;
    }
    // Written as a negation so that a NaN duration also sets the alpha at once and never reaches
    // the division in advanceFade.
    if (!(duration > 0) || !gameObject().activeInHierarchy()) {
        if (fade_.active) {
            fade_.active = false;
            if (UISystem* ui = Engine::get().findSystem<UISystem>()) ui->removeFade(this);
        }
        alpha = target;
        return;
    }
    fade_ = Fade{alpha, target, duration, 0, ignoreTimeScale, true};
    Engine::get().system<UISystem>().addFade(this);
}

void Graphic::advanceFade(float scaledDt, float unscaledDt) {
    if (!fade_.active) return;
    fade_.elapsed += fade_.realTime ? unscaledDt : scaledDt;
    // The end assigns the target itself, so a long frame cannot overshoot. Before that, a fade
    // from 1 to 0 over 2 seconds gives 0.75 after 0.5 seconds.
    if (fade_.elapsed >= fade_.duration) {
        alpha = fade_.to;
        fade_.active = false;
        return;
    }
    alpha = fade_.from + (fade_.to - fade_.from) * (fade_.elapsed / fade_.duration);
}

Color Graphic::drawColor() const {
    // The fade touches only the alpha channel: 0.8 with a tint of 0.5 and a fade of 0.5 gives 0.2.
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
}

}  // namespace platform
