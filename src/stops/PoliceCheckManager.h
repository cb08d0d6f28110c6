#pragma once
// The police-check page: shortly after it opens a check bar fills a fixed
// step per frame; when it is full the continue button shows, and continuing
// returns the page to its starting state and closes it. The fine is only
// carried as data: nothing takes coins or lowers a score.
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Slider.h"

namespace game {

class PoliceCheckManager : public platform::Component {
    TRUCK_COMPONENT(PoliceCheckManager)
public:
    static inline platform::RunHandle<PoliceCheckManager> instance;

    platform::Handle<platform::Slider> policeCheckFillBar;  // maximum at least 100
    bool isPoliceChecking = false;
    bool policeCheckDone = false;
    int policeCheckFine = 0;
    platform::Handle<platform::GameObject> continueBtn;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Started on every activation of the page; the argument is not used.
    platform::Routine StartPoliceChecking(float waitTime);
    void ContinueBtnClicked();
};

}  // namespace game
