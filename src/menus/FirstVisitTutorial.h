#pragma once
// Opens the tutorial page for a player who has not seen the help yet, when
// the scene starts, and opens it again right after the first showing's
// Continue, so a new player goes from the welcome picture straight on to
// the driving tips. Once the help is marked as seen it never opens the page.
//
// Scene data: the page starts inactive; its Continue button calls the
// page's continuebtn and then this component's ShowDrivingTips.
#include "platform/core/Engine.h"

namespace game {

class FirstVisitTutorial : public platform::Component {
    TRUCK_COMPONENT(FirstVisitTutorial)
public:
    platform::Handle<platform::GameObject> tutorialPage;

    void Start() override;
    void ShowDrivingTips();
};

}  // namespace game
