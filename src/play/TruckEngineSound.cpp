/*
 * Plays an idle loop and a drive loop side by side and sets their volume and pitch from the
 * truck's revs and a smoothed throttle. The per-frame update starts, holds or stops the pair, with
 * two flags remembering which of these was done last.
 */
#include "play/TruckEngineSound.h"

#include <algorithm>

#include "platform/time/Time.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(TruckEngineSound) {
    r.field("idleSource", &TruckEngineSound::idleSource);
    r.field("driveSource", &TruckEngineSound::driveSource);
    r.field("volume", &TruckEngineSound::volume);
    r.field("driveClipRpm", &TruckEngineSound::driveClipRpm);
    r.field("throttleResponse", &TruckEngineSound::throttleResponse);
}

// Can return null when neither source has a truck; the update then treats the engine as off.
VehicleController* TruckEngineSound::truck() const {
    if (GameManager* gm = GameManager::instance.get())
        if (VehicleController* vc = gm->myTruckController.get()) return vc;
    return VehicleController::activePlayerVehicle();
}

// Called every frame while the engine is off, hence the early return. Clearing `paused_` too lets
// the next start begin as a fresh one.
void TruckEngineSound::stop() {
    if (!playing_) return;
    playing_ = paused_ = false;
    throttle_ = 0;
    if (AudioSource* s = idleSource.get()) s->Stop();
    if (AudioSource* s = driveSource.get()) s->Stop();
}

void TruckEngineSound::OnDisable() { stop(); }

void TruckEngineSound::LateUpdate() {
    VehicleController* vc = truck();
    if (!vc || !(vc->engineRunning || vc->engineStarting)) {
        stop();
        return;
    }
    AudioSource& idle = *idleSource;
    AudioSource& drive = *driveSource;
    if (!playing_) {
        playing_ = true;
        idle.loop = drive.loop = true;
        // Silent until the mix below sets the real levels.
        idle.volume = drive.volume = 0;
        idle.Play();
        drive.Play();
    }
    const bool hold = Time::timeScale() <= 0;
    if (hold != paused_) {
        paused_ = hold;
        if (hold) {
            idle.Pause();
            drive.Pause();
        } else {
            idle.UnPause();
            drive.UnPause();
        }
    }
    if (hold) return;

    const float target = vc->engineRunning ? vc->fuelInput : 0.0f;
    // Covers a share of the remaining gap: at 8 per second, a 0.05 s frame closes 40% of it. The
    // clamp keeps frames over 0.125 s from overshooting.
    throttle_ += (target - throttle_) * std::clamp(Time::unscaledDeltaTime() * throttleResponse, 0.0f, 1.0f);
    EngineSoundMix mix;
    mix.idleRpm = vc->minEngineRPM;
    mix.maxRpm = vc->maxEngineRPM;
    mix.driveClipRpm = driveClipRpm;
    mix.volume = volume;
    // Cranking, the engine turns below its idle speed.
    const float rpm = vc->engineRunning ? vc->engineRPM : 0.6f * vc->minEngineRPM;
    const EngineSoundLevels l = mix.levels(rpm, throttle_);
    idle.volume = l.idleVolume;
    idle.pitch = l.idlePitch;
    drive.volume = l.driveVolume;
    drive.pitch = l.drivePitch;
}

}  // namespace game
