#pragma once
// The pause page. The pause button shows it and stops game time at once,
// and its widgets stand in their places from the first frame: the game is
// frozen behind it, so a slide-in would only make the player wait for the
// buttons (and a page just switched on is laid out at its home for one
// frame, so a slide from the side flashed the panel there first). Resume
// starts time again and closes the page; Retry starts time again and gives
// the run up as a failure, loading "0_LevelFail" 0.2 s later.
//
// Both also cancel any time stop still pending by name: the game is never
// left frozen with the page gone, and a retry's load is never held by a
// time scale of 0.
#include <vector>

#include "platform/core/Engine.h"

namespace game {

class PausePage : public platform::Component {
    TRUCK_COMPONENT(PausePage)
public:
    static constexpr float kRetryDelay = 0.2f;

    std::vector<platform::Handle<platform::GameObject>> ObjToTween;
    platform::Handle<platform::GameObject> loadingpage;  // layout only

    void OnEnable() override;
    // Every widget in its place now (anything still moving it is stopped).
    void settle();

    void resumeBtnClicked();
    void RetryBtnClicked();
    void loadlf();

private:
    void restartTime();
    // Where each widget belongs, taken the first time the page opens, so a
    // widget moved meanwhile still comes back to the right place.
    std::vector<float> homeX;
};

}  // namespace game
