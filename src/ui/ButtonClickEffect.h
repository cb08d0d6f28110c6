#pragma once
// A short vertical bump of a button when it is pressed, and a fill tween
// for its image.
//
// The bump is skipped while any tween runs on the button (so two quick
// presses bump once, and a pulsing button never bumps) and when the image
// does not take the pointer.
#include "platform/core/Engine.h"
#include "platform/time/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace game {

class ButtonClickEffect : public platform::Component,
                          public platform::PointerDownHandler,
                          public platform::PointerUpHandler {
    TRUCK_COMPONENT(ButtonClickEffect)
public:
    static constexpr float kBumpAmount = 0.5f;
    static constexpr float kBumpSeconds = 0.2f;

    platform::Handle<platform::Image> _img;  // the image on this object, found before the first frame

    void Start() override;
    void OnPointerDown(const platform::PointerEventData& e) override;
    void OnPointerUp(const platform::PointerEventData& e) override;

    // Tweens the image's fill from fromVal to `to`; the tween goes on after
    // the routine ends. `delay` is accepted and not used.
    platform::Routine FillEffect(float fromVal, float to, float time, float delay, platform::Ease ease);
    void changeVal(float val);
};

}  // namespace game
