#pragma once
// The tween engine, as game code uses it.
//
// A tween drives one value of one object from where it stands to a target
// over a duration, shaped by an easing curve (Ease.h):
//
//     // slide in: from world x = -1500 back to where the panel stands
//     float x = panel.transform().position().x;
//     Tween::moveX(panel, x, 1.0f).setFrom(-1500).setEase(Ease::easeInOutBack);
//
//     // the map pointer's pulse, asked for every frame; identical requests
//     // are ignored while one runs
//     Tween::scale(pointer, Vec3(5, 5, z), 0.8f).setEase(Ease::punch);
//
//     // a score counter calling registered methods by name
//     Tween::value(gameObject(), 0, score, 1.2f)
//         .setOnUpdate("LevelScoreUpdateCallBack").setOnComplete("RemainingTimeScore");
//
//     // a never-ending pulse
//     Tween::punchScale(button, Vec3(0.1f), 0.5f).setLoop(LoopMode::loop);
//
//     // an image fade without the tween engine knowing about images
//     Tween::value(hint, Color(1,1,1,0), Color(1,1,1,1), 1.5f).setRealTime()
//         .setOnUpdateColor([h = Handle<Image>(image)](const Color& c) { h->color = c; });
//
// Every request returns a TweenRequest (TweenRequest.h: ease, delay, loop,
// real time, start value, handlers); it starts at the end of the statement.
// The default curve is easeOutExpo, no delay, no loop, scaled time.
//
// What the engine guarantees (TweenSystem.h has the rest):
// - the last update sets and reports the exact end value (the target, or
//   the start again for punch and for a ping-pong that ends going back);
// - tweens end with their object and call nothing once it is destroyed;
// - a request identical to a tween running on the object is ignored;
// - a time scale of 0 holds scaled tweens; real-time tweens go on.
//
// Moves, scales and rotations act on the object's transform; scales are
// local. Rotations to a target take the shortest way; rotateAround turns
// by any number of degrees about an axis in the object's own space.
// Requests on a template object are an error line and do nothing.
#include "platform/tween/TweenRequest.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

class Tween {
public:
    static TweenRequest move(GameObject& object, const Vec3& to, float seconds);
    static TweenRequest moveX(GameObject& object, float to, float seconds);
    static TweenRequest moveY(GameObject& object, float to, float seconds);
    static TweenRequest moveZ(GameObject& object, float to, float seconds);
    static TweenRequest moveLocal(GameObject& object, const Vec3& to, float seconds);
    static TweenRequest moveLocalX(GameObject& object, float to, float seconds);
    static TweenRequest moveLocalY(GameObject& object, float to, float seconds);
    static TweenRequest moveLocalZ(GameObject& object, float to, float seconds);

    // World orientation; Euler angles in degrees (the engine's convention).
    static TweenRequest rotate(GameObject& object, const Quat& to, float seconds);
    static TweenRequest rotate(GameObject& object, const Vec3& eulerDegrees, float seconds);
    static TweenRequest rotateLocal(GameObject& object, const Quat& to, float seconds);
    static TweenRequest rotateLocal(GameObject& object, const Vec3& eulerDegrees, float seconds);
    static TweenRequest rotateAround(GameObject& object, const Vec3& localAxis, float degrees, float seconds);

    static TweenRequest scale(GameObject& object, const Vec3& to, float seconds);
    static TweenRequest scaleX(GameObject& object, float to, float seconds);
    static TweenRequest scaleY(GameObject& object, float to, float seconds);
    static TweenRequest scaleZ(GameObject& object, float to, float seconds);
    // Pushes the local scale out by `amount` and springs back to exactly
    // where it was, within the duration (curve: punch).
    static TweenRequest punchScale(GameObject& object, const Vec3& amount, float seconds);

    // Values that belong to the object but live outside its transform; the
    // update handler or callback applies them.
    static TweenRequest value(GameObject& object, float from, float to, float seconds);
    static TweenRequest value(GameObject& object, const Vec3& from, const Vec3& to, float seconds);
    static TweenRequest value(GameObject& object, const Color& from, const Color& to, float seconds);

    static bool isTweening(const GameObject* object);
    static bool isTweening(TweenId id);
    // Stops tweens where they stand; their completion handlers do not run.
    static void cancel(const GameObject* object);
    static void cancel(TweenId id);

    static TweenSystem& system();  // the current engine's

private:
    static TweenRequest make(GameObject& object, TweenKind kind, uint8_t axes, const Vec4& to, float seconds);
};

}  // namespace platform
