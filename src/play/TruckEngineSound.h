#pragma once
// The player's truck's engine, heard: an idle loop and a running loop,
// mixed and pitched from the truck's revs and throttle every frame
// (platform EngineSoundMix). It starts when the engine is started (the
// starter's crank included) and stops when the engine is killed, at a stop
// prompt, with the toggle or when the fuel runs out. It holds while game
// time stands still (the pause page) and goes on when time does. The
// player's sound setting acts on it as on every sound (the listener volume).
//
// The sources are the play scene's, not the sound manager's: stopping all
// the manager's sounds for a new background sound must not silence the
// engine of a truck that is still running.
//
// Scene data: {"type": "TruckEngineSound", "idleSource": "./Idle", "driveSource": "./Drive", "volume": 0.7}
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSoundMix.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

class TruckEngineSound : public platform::Component {
    TRUCK_COMPONENT(TruckEngineSound)
public:
    platform::Handle<platform::AudioSource> idleSource;
    platform::Handle<platform::AudioSource> driveSource;
    float volume = 0.7f;
    float driveClipRpm = 1100;   // the revs engine_loop.wav was made at
    float throttleResponse = 8;  // 1/s: how fast the sound follows the pedal

    void LateUpdate() override;
    void OnDisable() override;

    bool playing() const { return playing_; }

private:
    platform::VehicleController* truck() const;
    void stop();

    bool playing_ = false, paused_ = false;
    float throttle_ = 0;
};

}  // namespace game
