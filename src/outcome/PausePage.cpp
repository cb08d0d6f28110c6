/*
 * Slides the pause page's widgets in from the left at each opening and gets game time running
 * again before either button leaves the page. OnEnable and settle share homeX, which holds each
 * widget's resting x at the same index as in ObjToTween.
 */
#include "outcome/PausePage.h"

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(PausePage) {
    r.field("ObjToTween", &PausePage::ObjToTween);
    r.field("loadingpage", &PausePage::loadingpage);
    r.method("resumeBtnClicked", &PausePage::resumeBtnClicked);
    r.method("RetryBtnClicked", &PausePage::RetryBtnClicked);
    r.method("loadlf", &PausePage::loadlf);
    r.method("settle", &PausePage::settle);
}

void PausePage::OnEnable() {
    // Only missing entries are added: with 5 widgets the first opening records 5 positions and
    // later ones none.
    if (homeX.size() < ObjToTween.size()) {
        for (size_t i = homeX.size(); i < ObjToTween.size(); ++i) {
            GameObject* g = ObjToTween[i].get();
            homeX.push_back(g ? g->transform().position().x : 0.0f);
        }
    }
    for (size_t i = 0; i < ObjToTween.size(); ++i) {
        GameObject& widget = *ObjToTween[i];
        // A slide left from an earlier opening would otherwise keep moving x against the new one.
        Tween::cancel(&widget);
        Vec3 p = widget.transform().position();
        p.x = kSlideFromX;
        widget.transform().setPosition(p);
        Tween::moveX(widget, homeX[i], kSlideSeconds).setFrom(kSlideFromX).setEase(Ease::easeInOutBack);
    }
}

void PausePage::settle() {
    // Before the first opening homeX is empty, so this loop does nothing.
    for (size_t i = 0; i < ObjToTween.size() && i < homeX.size(); ++i) {
        GameObject& widget = *ObjToTween[i];
        Tween::cancel(&widget);
        Vec3 p = widget.transform().position();
        p.x = homeX[i];
        widget.transform().setPosition(p);
    }
}

void PausePage::restartTime() {
    // Without a GameManager there is no stop to cancel, and time is still restarted.
    if (GameManager* gm = GameManager::instance.get()) gm->CancelStopTime();
    Time::setTimeScale(1);
}

void PausePage::resumeBtnClicked() {
    restartTime();
    gameObject().SetActive(false);
}

void PausePage::RetryBtnClicked() {
    restartTime();
    Invoke("loadlf", kRetryDelay);
}

void PausePage::loadlf() { SceneManager::LoadScene("0_LevelFail"); }

}  // namespace game
