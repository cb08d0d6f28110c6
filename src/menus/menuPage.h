#pragma once
// The main menu of "0_MenuScene". Play leads to the level map
// "0_LevelSelection" 3 s after the press behind the loading page, Settings
// swaps the menu page for the settings page and back, Store opens the store
// page over the menu, More opens the store page of the maker's other games
// in the browser (and says on screen when no browser could be started), the
// achievements and leaderboard buttons only click, and Quit ends the run
// after a confirm.
// The settings page's Privacy leads to the privacy scene "GoogleUmpScene"
// (through the ad controller), where consent to ads is asked for again,
// 1 s after the press behind the loading page.
// Before its first frame the menu asks the ad controller for a banner and a
// rewarded ad, so a rewarded ad is ready for the offers later in the run.
//
// When the page is activated its widgets slide in, all but the first
// (ObjToTween[0], the backdrop, stays where it is).
#include <memory>
#include <string>
#include <vector>

#include "menus/SlideIn.h"
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/input/ProcessLauncher.h"

namespace game {

class menuPage : public platform::Component {
    TRUCK_COMPONENT(menuPage)
public:
    static constexpr float kLevelSelectionDelay = 3;
    static constexpr const char* kLevelSelectionScene = "0_LevelSelection";
    static constexpr float kPrivacyDelay = 1;

    static inline platform::RunHandle<menuPage> instance;

    platform::Handle<platform::GameObject> MenuPage;
    platform::Handle<platform::GameObject> Settingspage;
    platform::Handle<platform::GameObject> loadingpage;
    std::vector<platform::Handle<platform::GameObject>> ObjToTween;
    // The store page opened over the menu (carries StorePage).
    platform::Handle<platform::GameObject> Storepage;
    // The web link More opens: the app store's page of the maker's games.
    std::string moreGamesLink;
    // A window game needs a way out: Quit (and Escape on the main menu)
    // asks first on this page, whose Quit ends the run.
    platform::Handle<platform::GameObject> quitConfirm;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // Watches the browser's opener after More, to say when it failed.
    void Update() override;

    void PlaybtnClicked();
    void SettingsbtnClicked();
    void Settings_BackbtnClicked();
    void StorebtnClicked();
    void AchievementBtnClicked();
    void LeaderboardbtnClicked();
    void More();
    void QuitbtnClicked();
    void QuitConfirmed();
    void QuitCancelled();
    void PrivacybtnClicked();
    void LoadlevelSelection();
    void LoadPrivacyScene();

private:
    SlideIn slide_;
    std::shared_ptr<platform::ProcessWatch> moreGames_;
};

}  // namespace game
