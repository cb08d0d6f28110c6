#pragma once
// Component: the base of every behaviour on a GameObject.
//
// Callbacks (all optional; override them public):
//   Awake       once, when the object is first active in the hierarchy. An
//               object kept inactive gets it when it is first activated; a
//               template never does.
//   OnEnable    each time the component becomes active and enabled.
//   Start       once, before the component's first Update (step 3 of the
//               frame), if it is enabled then.
//   FixedUpdate each fixed step, before the physics step.
//   Update      each frame (step 4).  LateUpdate  each frame (step 8).
//   OnDisable   each time it stops being active and enabled.
//   OnDestroy   when its object is destroyed, if Awake ran.
//   OnTriggerEnter/Exit, OnCollisionEnter, OnAnimatorIK: from physics and
//               animation.
//   OnTransformParentChanged  when setParent moved the object (or a parent
//               of it) under another parent, while active.
// On one object Awake and OnEnable run component by component, in order.
// Activation walks the tree parent first; deactivation and destruction walk
// children first, in reverse.
//
// Every callback, routine step, delayed call and bound button handler runs
// behind a boundary that catches MissingReference (and std::exception): one
// error line names the object, the component and what was missing, the rest
// of that handler is skipped, and the game goes on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;   // platform/physics
struct Collision; // platform/physics

class Component {
public:
    Component() = default;
    // A copy takes the field values and the enabled flag; never the identity,
    // the owner or the lifecycle state.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual const ComponentType& type() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnTransformParentChanged() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    ObjectId id() const { return id_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Timed routines owned by this component. Starting one runs it up to its
    // first wait at once. They end when the object is destroyed or
    // deactivated (disabling only the component does not stop them).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls of a registered method by name, in scaled game time. An
    // unknown name is an error line and nothing is scheduled. They outlive
    // deactivation and end with the object.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Lifecycle state, read by the engine.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    friend class DelayedCallScheduler;

    GameObject* owner_ = nullptr;
    ObjectId id_{};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
    int32_t updateIndex_ = -1, lateIndex_ = -1, fixedIndex_ = -1, startIndex_ = -1;
    std::vector<uint32_t> routines_;  // scheduler slots of live routines
    std::vector<uint32_t> calls_;     // scheduler slots of pending delayed calls
};

}  // namespace platform
