#pragma once
// The continue-offer page, shown when the level's time has run out (the
// truck is frozen then). Going on is granted at the press, with or without
// a video: the play-scene controller hides the page, frees the truck and
// gives the level 60 more seconds. Refusing loads "0_LevelFail".
//
// The countdown fill image is emptied at each opening; what fills it, and
// whether the end of the fill calls ShowLF, is the page's own animation.
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Image.h"

namespace game {

class PreLevelFail : public platform::Component {
    TRUCK_COMPONENT(PreLevelFail)
public:
    static inline platform::RunHandle<PreLevelFail> instance;  // set at each opening

    platform::Handle<platform::Image> fillanim;
    bool isShowLF = false;
    platform::Handle<platform::GameObject> youcrashedObj;  // layout only
    platform::Handle<platform::GameObject> preLFObj;       // layout only
    platform::Handle<platform::GameObject> loadingPage;    // layout only

    void Start() override;
    void OnEnable() override;

    void YesWatchVideo();
    void WatchVideoToContinue();
    void CancelWatchVideos();
    // No code calls it; the page's animation may bind it by name.
    void ShowLF();
};

}  // namespace game
