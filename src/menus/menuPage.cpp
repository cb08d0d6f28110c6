#include "menus/menuPage.h"

#include "ads/GoogleAdMobController.h"
#include "menus/SoundSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/app/AppQuit.h"
#include "platform/input/LinkOpener.h"
#include "platform/scene/SceneManager.h"
#include "ui/Sound_Manager.h"
#include "ui/Toast.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(menuPage) {
    r.field("MenuPage", &menuPage::MenuPage);
    r.field("Settingspage", &menuPage::Settingspage);
    r.field("loadingpage", &menuPage::loadingpage);
    r.field("ObjToTween", &menuPage::ObjToTween);
    r.field("Storepage", &menuPage::Storepage);
    r.field("moreGamesLink", &menuPage::moreGamesLink);
    r.method("PlaybtnClicked", &menuPage::PlaybtnClicked);
    r.method("SettingsbtnClicked", &menuPage::SettingsbtnClicked);
    r.method("Settings_BackbtnClicked", &menuPage::Settings_BackbtnClicked);
    r.method("StorebtnClicked", &menuPage::StorebtnClicked);
    r.method("AchievementBtnClicked", &menuPage::AchievementBtnClicked);
    r.method("LeaderboardbtnClicked", &menuPage::LeaderboardbtnClicked);
    r.method("More", &menuPage::More);
    r.field("quitConfirm", &menuPage::quitConfirm);
    r.method("QuitbtnClicked", &menuPage::QuitbtnClicked);
    r.method("QuitConfirmed", &menuPage::QuitConfirmed);
    r.method("QuitCancelled", &menuPage::QuitCancelled);
    r.method("PrivacybtnClicked", &menuPage::PrivacybtnClicked);
    r.method("LoadlevelSelection", &menuPage::LoadlevelSelection);
    r.method("LoadPrivacyScene", &menuPage::LoadPrivacyScene);
}

void menuPage::Awake() {
    instance = Handle<menuPage>(this);
    // A menu opened straight from the command line still honours the
    // player's saved sound choice.
    SoundSetting::applySaved();
}

void menuPage::OnEnable() { slide_.play(ObjToTween, Ease::easeInOutBack, 1); }

void menuPage::Start() {
    GoogleAdMobController* ads = GoogleAdMobController::instance.get();
    if (!ads) {
        Debug::LogWarning("menuPage: no ad controller in this run; no banner or rewarded ad");
        return;
    }
    ads->RequestBannerAd();
    ads->RequestAndLoadRewardedAd();
}

void menuPage::PlaybtnClicked() {
    Sound_Manager::playButton();
    loadingpage->SetActive(true);
    Invoke("LoadlevelSelection", kLevelSelectionDelay);
}

// A level map that cannot be loaded (missing from this build, or faulty)
// has been reported by the scene system; the loading page comes down again
// so the player is not left before a screen that never goes away.
void menuPage::LoadlevelSelection() {
    if (!SceneManager::LoadScene(kLevelSelectionScene)) loadingpage->SetActive(false);
}

void menuPage::SettingsbtnClicked() {
    Sound_Manager::playButton();
    MenuPage->SetActive(false);
    Settingspage->SetActive(true);
}

void menuPage::Settings_BackbtnClicked() {
    Sound_Manager::playButton();
    MenuPage->SetActive(true);
    Settingspage->SetActive(false);
}

void menuPage::StorebtnClicked() {
    Sound_Manager::playButton();
    Storepage->SetActive(true);
}

// There is no online service behind these two; a button that did nothing
// at all looked broken, so each says so on the message strip.
void menuPage::AchievementBtnClicked() {
    Sound_Manager::playButton();
    Toast::show("Achievements are not in this version of the game (no online service).");
}

void menuPage::LeaderboardbtnClicked() {
    Sound_Manager::playButton();
    Toast::show("Leaderboards are not in this version of the game (no online service).");
}

// No click here: the browser takes over at once.
void menuPage::More() {
    moreGames_ = LinkOpener::openWatched(moreGamesLink);
    Toast::show("Opening the store page in your web browser...");
}

void menuPage::Update() {
    if (!moreGames_) return;
    const ProcessWatch::State state = moreGames_->state.load(std::memory_order_acquire);
    if (state == ProcessWatch::State::Running) return;
    if (state == ProcessWatch::State::Failed)
        Toast::show("No web browser could be started. Our other games: " + moreGamesLink);
    moreGames_.reset();
}

void menuPage::QuitbtnClicked() {
    Sound_Manager::playButton();
    quitConfirm->SetActive(true);
}

void menuPage::QuitConfirmed() {
    Sound_Manager::playButton();
    AppQuit::request();
}

void menuPage::QuitCancelled() {
    Sound_Manager::playButton();
    quitConfirm->SetActive(false);
}

void menuPage::PrivacybtnClicked() {
    Sound_Manager::playButton();
    loadingpage->SetActive(true);
    Invoke("LoadPrivacyScene", kPrivacyDelay);
}

void menuPage::LoadPrivacyScene() {
    if (GoogleAdMobController* ads = GoogleAdMobController::instance.get()) {
        ads->LoadUmpScene();
        return;
    }
    Debug::LogWarning("menuPage: no ad controller in this run; the privacy scene cannot be opened");
    loadingpage->SetActive(false);
}

}  // namespace game
