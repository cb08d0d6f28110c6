/*
 * Walks the player through the help pictures, with count as the only progress kept between
 * activations. OnEnable shows the picture at count, Nextbtn advances it and Update fills the
 * current picture in. continuebtn closes the page and either moves count to 1 for the second
 * showing or, at the last picture, stores the flag that makes later activations return early.
 */
#include "menus/Tutorialpage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(Tutorialpage) {
    r.field("tutorialimage", &Tutorialpage::tutorialimage);
    r.field("nextbtn", &Tutorialpage::nextbtn);
    r.field("contnubtn", &Tutorialpage::contnubtn);
    r.field("cameratutorial", &Tutorialpage::cameratutorial);
    r.method("Nextbtn", &Tutorialpage::Nextbtn);
    r.method("continuebtn", &Tutorialpage::continuebtn);
    // Six pictures are walked through; fewer would leave the walk stuck on
    // a page with neither a Next nor a Continue that works.
    r.validate([](const Tutorialpage& c, ReadContext& ctx) {
        if (c.tutorialimage.size() < size_t(Tutorialpage::kLastPicture + 1)) {
            ctx.errorAt("tutorialimage", "has " + std::to_string(c.tutorialimage.size()) + " pictures; " +
                                             std::to_string(Tutorialpage::kLastPicture + 1) + " are shown");
        }
    });
}

GameObject& Tutorialpage::picture(int index) const { return at(tutorialimage, index)->gameObject(); }

void Tutorialpage::Start() { instance = this; }

void Tutorialpage::OnEnable() {
    Debug::Log(std::to_string(count) + " count num=----= ");
    if (PlayerPrefs::GetInt(Help, 0) != 0) return;
    // On the second showing count is 1, so picture 0, left active when the page closed, is hidden
    // before picture 1 appears.
    if (count != 0) {
        picture(count - 1).SetActive(false);
        contnubtn->SetActive(false);
    }
    contnubtn->SetActive(count == 0);
    nextbtn->SetActive(count != 0);
    picture(count).SetActive(true);
}

void Tutorialpage::Update() {
    // Only indexes 0 to 4 are filled here; picture 5 keeps the fill it already has.
    if (count > kLastPicture - 1) return;
    Image& img = *at(tutorialimage, count);
    if (img.fillAmount() < 1) img.setFillAmount(img.fillAmount() + kFillPerFrame);
}

void Tutorialpage::Nextbtn() {
    // Next is hidden on the last picture; a press that still arrives there
    // has no picture to go to.
    if (count >= kLastPicture) return;
    ++count;
    picture(count - 1).SetActive(false);
    Debug::Log(std::to_string(count) + " count ======+ ");
    picture(count).SetActive(true);
    const bool last = count == kLastPicture;
    if (last) cameratutorial->gameObject().SetActive(true);
    contnubtn->SetActive(last);
    nextbtn->SetActive(!last);
}

void Tutorialpage::continuebtn() {
    gameObject().SetActive(false);
    // The first showing ends with count 0, which becomes 1, so the next activation offers Next
    // instead of Continue.
    if (count <= kLastPicture - 1) {
        count = 1;
    } else if (count == kLastPicture) {
        cameratutorial->gameObject().SetActive(false);
        PlayerPrefs::SetInt(Help, 1);
    }
    Debug::Log(std::to_string(count) + " count ---  levelunlocked " + std::to_string(GameEnums::LevelsUnlocked()));
}

}  // namespace game
