#pragma once
// How an engine sounds at a given speed and load, from two looping clips:
// an idle clip and a running clip recorded at `driveClipRpm`. At idle the
// idle clip plays alone; as the revs rise it gives way to the running
// clip, pitched with the revs; opening the throttle makes the running clip
// louder (the engine working), closing it lets it fall back. Pure figures,
// so whatever carries the engine (a truck, a traffic car) can use them.
namespace platform {

struct EngineSoundLevels {
    float idleVolume = 0, idlePitch = 1;
    float driveVolume = 0, drivePitch = 1;
};

struct EngineSoundMix {
    float idleRpm = 800;         // the engine's idle speed: the idle clip at pitch 1
    float maxRpm = 2500;         // the top of the rev range
    float driveClipRpm = 1100;   // the revs the running clip was recorded at
    float volume = 1;            // over both clips
    float minPitch = 0.5f, maxPitch = 2.5f;

    // rpm: the engine's revs now; throttle 0..1 (out-of-range and
    // non-finite values are held to the range).
    EngineSoundLevels levels(float rpm, float throttle) const;
};

}  // namespace platform
