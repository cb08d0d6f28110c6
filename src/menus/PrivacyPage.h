#pragma once
// The privacy scene "GoogleUmpScene", opened from the settings page: the
// consent check runs again as the scene starts (its GDPRScript shows the
// consent form while consent is required), and BACK returns to the main
// menu 1 s after the press behind the loading page.
#include "platform/core/Engine.h"

namespace game {

class PrivacyPage : public platform::Component {
    TRUCK_COMPONENT(PrivacyPage)
public:
    static constexpr float kMenuDelay = 1;

    platform::Handle<platform::GameObject> loadingPage;

    void BackBtnClicked();
    void LoadMenu();
};

}  // namespace game
