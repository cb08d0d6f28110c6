#pragma once
// The main menu's way into the truck showroom "0_Showroom" (UpgradeHandler):
// the GARAGE button shows the loading page and loads the showroom after
// the same 3 s as PLAY takes to the level map. A showroom that cannot be
// loaded (missing from this build, or faulty) has been reported by the
// scene system; the loading page comes down again.
//
// Scene data: {"type": "ShowroomDoor", "loadingPage": "/Canvas/LoadingPage"}
// and a button calling GarageBtnClicked.
#include "platform/core/Engine.h"

namespace game {

class ShowroomDoor : public platform::Component {
    TRUCK_COMPONENT(ShowroomDoor)
public:
    static constexpr const char* kShowroomScene = "0_Showroom";
    static constexpr float kDelay = 3.0f;

    platform::Handle<platform::GameObject> loadingPage;

    void GarageBtnClicked();
    void OpenShowroom();
};

}  // namespace game
