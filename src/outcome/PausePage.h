#pragma once
// The pause page. The pause button shows it and stops game time 2 s later;
// meanwhile its widgets slide in (in game time, so they arrive before time
// stops). Resume starts time again and closes the page; Retry starts time
// again and gives the run up as a failure, loading "0_LevelFail" 0.2 s later.
//
// Both make sure the pause button's pending time stop cannot come due
// afterwards: the game is never left frozen with the page gone, and a
// retry's load is never held by a time scale of 0.
#include <vector>

#include "platform/core/Engine.h"

namespace game {

class PausePage : public platform::Component {
    TRUCK_COMPONENT(PausePage)
public:
    static constexpr float kSlideFromX = -1500;
    static constexpr float kSlideSeconds = 1;
    static constexpr float kRetryDelay = 0.2f;

    std::vector<platform::Handle<platform::GameObject>> ObjToTween;
    platform::Handle<platform::GameObject> loadingpage;  // layout only

    void OnEnable() override;
    // Ends the slide-in at once, every widget in its place (a page opened
    // while time stops at once would otherwise stay off screen).
    void settle();

    void resumeBtnClicked();
    void RetryBtnClicked();
    void loadlf();

private:
    void restartTime();
    // Where each widget belongs, taken the first time the page opens, so a
    // page reopened mid-slide still slides back to the right place.
    std::vector<float> homeX;
};

}  // namespace game
