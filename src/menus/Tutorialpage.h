#pragma once
// The help pictures for a player who has not seen them, in two showings of
// one page object. The first activation shows picture 0 alone with
// Continue; the next walks through pictures 1 to 5 with Next, shows the
// camera hint with picture 5, and its Continue stores the seen flag, after
// which activating the page changes nothing. Each of pictures 0 to 4 is
// revealed by a fill that grows by 0.1 every frame (frames, not seconds).
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class Tutorialpage : public platform::Component {
    TRUCK_COMPONENT(Tutorialpage)
public:
    static constexpr int kLastPicture = 5;
    static constexpr float kFillPerFrame = 0.1f;

    static inline platform::RunHandle<Tutorialpage> instance;
    // The saved key of the tutorial's seen flag: the same key as
    // GameEnums::Help, so finishing either the tutorial or the play scene's
    // help page marks both as seen.
    static inline std::string Help = "help";

    std::vector<platform::Handle<platform::Image>> tutorialimage;  // pictures 0..5
    platform::Handle<platform::GameObject> nextbtn;
    platform::Handle<platform::GameObject> contnubtn;
    platform::Handle<platform::Text> cameratutorial;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void Nextbtn();
    void continuebtn();

    int shownPicture() const { return count; }

private:
    platform::GameObject& picture(int index) const;
    int count = 0;
};

}  // namespace game
