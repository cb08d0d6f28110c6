/*
 * Opens the tutorial page at start and again on ShowDrivingTips. Both ask for the help value
 * afresh, so the page stays closed once that value is no longer 0.
 */
#include "menus/FirstVisitTutorial.h"

#include "platform/core/GameObject.h"
#include "progress/GameEnums.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(FirstVisitTutorial) {
    r.field("tutorialPage", &FirstVisitTutorial::tutorialPage);
    r.method("ShowDrivingTips", &FirstVisitTutorial::ShowDrivingTips);
}

void FirstVisitTutorial::Start() {
    if (GameEnums::Help() == 0) tutorialPage->SetActive(true);
}

void FirstVisitTutorial::ShowDrivingTips() {
    if (GameEnums::Help() == 0 && !tutorialPage->activeSelf()) tutorialPage->SetActive(true);
}

}  // namespace game
