#pragma once
// LevelManager: one per level object of the play scene. It holds the
// level's spawn point and time allowance, counts the time down once the
// engine has first been started, writes it into the HUD's timer label,
// and when the time is used up holds the truck and opens the
// continue-offer page, every frame until a continue or leaving the scene.
// It also owns the short freeze of the truck at a map-stage change.
//
// Only the level object the play-scene controller activates ever wakes,
// so `instance` is the active level's manager.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"

namespace game {

class LevelManager : public platform::Component {
    TRUCK_COMPONENT(LevelManager)
public:
    static inline platform::RunHandle<LevelManager> instance;

    int levelNum = 0;       // not used by the game; kept with the level's data
    float levelTime = 0;    // seconds left; the allowance in scene data
    bool startTimer = false;
    platform::Handle<platform::GameObject> truckSpawnPos;

    // Whether the level's tree holds a trigger volume tagged "FinishTrigger".
    static bool hasFinish(const platform::GameObject& level);

    void Awake() override;
    void Update() override;

    // Map-stage change: the truck held for 1.5 s, 0.1 s after the start.
    // The argument is part of the call's shape only.
    platform::Routine LoadNextmap(float waitTime);
    // Waits 0.1 s and changes nothing; started with LoadNextmap.
    platform::Routine SetRouteMap2Enable(float waitTime);
    void ChangeSkybox();

    // " MM:SS" for a time left in seconds (minutes take three digits from 100).
    static std::string timerText(float secondsLeft);
};

}  // namespace game
