#pragma once
// A tween being asked for: the fluent builder the Tween facade returns.
//
//     Tween::moveX(*panel, x, 1.0f).setFrom(-1500).setEase(Ease::easeInOutBack);
//
// The request is handed to the tween system when the builder goes away (at
// the end of the statement), or earlier by start() or by converting it to a
// TweenId:
//
//     TweenId id = Tween::value(gameObject(), 0, 2500, 1.2f).setOnUpdate("LevelScoreUpdateCallBack");
//
// Keep the builder a temporary: stored in a variable it only starts when the
// variable goes out of scope.
#include <functional>
#include <string_view>

#include "platform/tween/TweenState.h"

namespace platform {

class Component;
class GameObject;
class TweenSystem;

class TweenRequest {
public:
    // An inert request (no system) does nothing when it ends.
    TweenRequest(TweenSystem* system, GameObject* object);
    TweenRequest(TweenRequest&& other) noexcept;
    TweenRequest(const TweenRequest&) = delete;
    TweenRequest& operator=(const TweenRequest&) = delete;
    TweenRequest& operator=(TweenRequest&&) = delete;
    ~TweenRequest();

    // The curve; easeOutExpo when none is set.
    TweenRequest& setEase(Ease ease);
    // By name ("easeInOutBack"); an unknown name is an error line and keeps the curve.
    TweenRequest& setEase(std::string_view name);
    // Seconds before the tween starts; its start values are read then.
    TweenRequest& setDelay(float seconds);
    // Repeat: `plays` is how many times the duration is played, -1 for ever.
    // In ping-pong every play after the first turns round, so 2 plays go
    // there and back.
    TweenRequest& setLoop(LoopMode mode, int plays = -1);
    // Run on real (unscaled) time, so a time scale of 0 does not hold it.
    TweenRequest& setRealTime(bool on = true);
    // Start values instead of the object's values at the start. A float for
    // value tweens and single-axis moves and scales; a Vec3 for the others.
    TweenRequest& setFrom(float v);
    TweenRequest& setFrom(const Vec3& v);
    TweenRequest& setFrom(const Color& v);

    // Named handlers: a method registered on a component type, looked up now.
    // The update handler takes (float) or (int) and gets, every frame it
    // moves, the current value of a float value tween or the eased fraction
    // of any other kind; the last frame brings the exact end value. (int)
    // handlers get the value rounded to the nearest whole number. The completion handler takes ()
    // and runs once when a tween with an end finishes. Without a component
    // the method is looked up on the tweened object's components, in order.
    TweenRequest& setOnUpdate(std::string_view method);
    TweenRequest& setOnUpdate(Component& target, std::string_view method);
    TweenRequest& setOnComplete(std::string_view method);
    TweenRequest& setOnComplete(Component& target, std::string_view method);

    // C++ callbacks, with the same timing.
    TweenRequest& setOnUpdate(std::function<void(float)> fn);
    TweenRequest& setOnUpdateVec3(std::function<void(const Vec3&)> fn);  // position, scale or Vec3 value
    TweenRequest& setOnUpdateColor(std::function<void(const Color&)> fn);
    TweenRequest& setOnComplete(std::function<void()> fn);

    // Hands the request over now. Returns its id, or an empty id when an
    // identical tween already runs on the object (or the request was inert).
    TweenId start();
    operator TweenId() { return start(); }

private:
    friend class Tween;  // fills in kind-specific parts of the state
    NamedHandler resolve(Component* target, std::string_view method, bool update) const;
    void error(const std::string& text) const;
    std::string where() const;

    TweenSystem* system_;
    GameObject* object_;
    TweenState state_;
    TweenId id_{};
    bool done_ = false;
};

}  // namespace platform
