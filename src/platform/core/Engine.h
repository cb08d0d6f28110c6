#pragma once
// The engine: the object world of one run and its frame loop.
//
// Frame order (Engine::frame), kept in this one place:
//   1. input events             (systems: onInput)
//   2. fixed steps              as many as the frame's scaled time holds, at
//                               Time::fixedDeltaTime: components' FixedUpdate,
//                               then systems' onFixedStep (physics and its
//                               trigger and collision callbacks)
//   3. Start                    for components that have not started
//   4. Update
//   5. routines resumed         (scaled and real-time waits due, next-frame waits)
//   6. delayed calls that came due
//   7. tweens                   (systems: onTweens)
//   8. LateUpdate               then systems' onLateUpdate (cameras, audio)
//   9. render                   (systems: onRender; 3D, then UI), then
//                               end-of-frame waits
//  10. end of frame             queued destruction, then a pending scene load
// Objects created during a walk join the walk from the next frame on;
// destruction and scene loads take effect at step 10, so handles to a
// destroyed object read as null from the end of that frame.
//
// One Engine is current at a time (Engine::current()); tests make their own.
// An engine is one run: it owns its objects, its systems, the platform's
// services (service<T>()) and the game's run-wide values (RunLocal), so two
// engines in one process share none of them. A frame makes its engine
// current while it runs, so engines may also live side by side.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace platform {

// A part of the engine that joins the frame: physics, rendering, audio,
// tweens, input. Engine::system<T>() makes one on first use.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void onInput() {}
    virtual void onFixedStep(float /*fixedDt*/) {}
    virtual void onTweens(float /*scaledDt*/, float /*unscaledDt*/) {}
    virtual void onLateUpdate() {}
    virtual void onRender() {}
    virtual void onSceneLoaded() {}
    // Lower runs first within a step.
    virtual int order() const { return 0; }
};

struct SceneRoots {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    static Engine& get();  // current(), which must exist
    // Makes `engine` current until the scope ends (engines side by side).
    class CurrentScope {
    public:
        explicit CurrentScope(Engine& engine) : saved_(current()) { setCurrent(&engine); }
        ~CurrentScope() { setCurrent(saved_); }
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Engine* saved_;
    };

    // ---- objects ----
    // A new live, active object at the scene's root (or under `parent`).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // A dormant object for templates; owned by the caller until adopted.
    static std::unique_ptr<GameObject> createTemplateObject(std::string name);
    // Copies an object tree (a template or a live object): components with
    // their field values, references inside the tree pointing into the
    // copy. The copy is live: Awake and OnEnable run before this returns.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // A dormant copy, not in any scene (for building templates).
    static std::unique_ptr<GameObject> cloneTemplate(const GameObject& original);
    // Copies the components and children of `original` into `into` (after
    // its own), references to `original` pointing at `into`; for building a
    // placeholder (GameObject::deferBuild). Nothing wakes while `into` is
    // inactive.
    static void cloneInto(const GameObject& original, GameObject& into);
    // Queued; takes effect at the end of the frame (or at once outside a frame).
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // The object's root survives scene loads from now on.
    void DontDestroyOnLoad(GameObject* object);

    // Takes ownership of dormant trees and makes them live roots of the
    // current scene (activation, Awake, OnEnable).
    void adoptLive(std::vector<std::unique_ptr<GameObject>> roots);
    // Dormant templates that belong to the current scene (ended with it).
    void adoptSceneTemplates(std::vector<std::unique_ptr<GameObject>> templates);

    const SceneRoots& scene() const { return scene_; }
    const SceneRoots& persistentObjects() const { return persistent_; }
    void setSceneName(std::string name) { scene_.name = std::move(name); }
    // Ends every object of the current scene (not the persistent ones).
    void unloadScene();
    // Ends the run's world for a new run in this engine: every object, the
    // persistent ones too (handles to them read null), queued destroys,
    // and a changed time scale. Systems and the clock stay. Then the
    // hooks added with onNewRun run (modules reset their run-wide values).
    // The run-wide values (RunLocal) go back to their first values too.
    void endRun();
    // Runs `hook` at every endRun of this engine.
    void onNewRun(std::function<void()> hook) { newRunHooks_.push_back(std::move(hook)); }
    // Active or inactive object by absolute path "/A/B" across the current
    // scene and the persistent objects.
    GameObject* findByPath(std::string_view path, bool includeInactive = true) const;
    GameObject* findByName(std::string_view name, bool includeInactive = false) const;
    void forEachRoot(const std::function<void(GameObject&)>& fn) const;

    // ---- frame ----
    void frame(float unscaledDt);
    bool inFrame() const { return inFrame_; }
    // Runs fn at step 10 of the current frame (or at once outside a frame).
    void atEndOfFrame(std::function<void()> fn);
    // Runs fn, from outside a frame, the way frame code runs: what it
    // destroys and leaves for the end of the frame (a scene load) waits
    // until fn has returned. For work done between frames, such as a
    // script's button press whose handler loads another scene: the button
    // must outlive its own click. Frames run inside fn end as usual.
    void deferringEndOfFrame(const std::function<void()>& fn);

    TimeState& time() { return time_; }
    // How far the frame's time has run into the next fixed step (0..1):
    // where drawing sits between the last two physics poses.
    float fixedStepAlpha() const {
        const double dt = time_.fixedDeltaTime > 0 ? time_.fixedDeltaTime : 0.01;
        return float(std::clamp(fixedAccumulator_ / dt, 0.0, 1.0));
    }
    RoutineScheduler& routines() { return routines_; }
    DelayedCallScheduler& delayedCalls() { return calls_; }

    template <class T> T& system() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        addSystem(typeid(T), std::move(owned));
        return ref;
    }
    template <class T> T* findSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    void notifySceneLoaded();

    // ---- services ----
    // A platform service of this engine (the input state, the asset caches,
    // the vehicle hooks, the physics layer table, the ad service): made on
    // first use, ended with the engine after its objects and systems, in
    // the reverse order of their making. endRun keeps them.
    template <class T> T& service() {
        const size_t k = serviceKey<T>();
        if (services_[k]) return *static_cast<T*>(services_[k].get());
        std::shared_ptr<T> made(new T());  // may itself ask for other services
        services_[k] = made;
        serviceOrder_.push_back(k);
        return *made;
    }
    template <class T> T* findService() const { return static_cast<T*>(services_[serviceKey<T>()].get()); }
    // Service types a process may have (a fixed table, so the ad service's
    // thread can look its service up while the frame loop makes another).
    static constexpr size_t kMaxServiceTypes = 64;

    // Storage of the RunLocal values (see RunLocal.h): one slot per value,
    // emptied by endRun and with the engine.
    struct RunLocalSlot {
        virtual ~RunLocalSlot() = default;
    };
    static size_t newRunLocalKey();
    std::unique_ptr<RunLocalSlot>& runLocalSlot(size_t key) {
        if (key >= runLocals_.size()) runLocals_.resize(key + 1);
        return runLocals_[key];
    }

    // Runs fn behind the error boundary, naming `c` and `what` in the error line.
    template <class F> static void guarded(const Component* c, const char* what, F&& fn) {
        try { fn(); } catch (const std::exception& e) { reportFault(c, what, e); }
    }
    static void reportFault(const Component* c, const char* what, const std::exception& e);

    // Counts, for tests and benchmarks.
    size_t updateListSize() const { return updateList_.size(); }

private:
    friend class GameObject;
    friend class Component;

    static void setCurrent(Engine* engine);
    static size_t newServiceKey();
    template <class T> static size_t serviceKey() {
        static const size_t key = newServiceKey();
        return key;
    }

    void addSystem(std::type_index t, std::unique_ptr<EngineSystem> s);
    void componentActivated(Component& c);
    void componentDeactivated(Component& c);
    void componentRemoved(Component& c);
    void runStarts();
    void walk(std::vector<Component*>& list, int32_t Component::*index, bool& dirty, void (Component::*fn)(),
              const char* what);
    void compact(std::vector<Component*>& list, int32_t Component::*index, bool& dirty);
    void flushEndOfFrame();
    void destroyNow(GameObject* object);
    void releaseIds(GameObject& object);
    void fixedSteps();
    static void setLive(GameObject& g, bool live);
    static std::unique_ptr<GameObject> cloneTree(const GameObject& src, RemapTable& table,
                                                 std::vector<Component*>& copies);

    SceneRoots scene_;
    SceneRoots persistent_;
    std::vector<std::unique_ptr<GameObject>> sceneTemplates_;

    TimeState time_;
    double fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    DelayedCallScheduler calls_;

    std::vector<Component*> updateList_, lateList_, fixedList_, startList_;
    bool updateDirty_ = false, lateDirty_ = false, fixedDirty_ = false, startDirty_ = false;
    int walking_ = 0;

    // Ids taken when the destroy was asked for: the object (or a queued
    // component's owner) may be freed with its parent, a scene unload or an
    // earlier entry of the queue before the queue is flushed.
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> componentDestroyQueue_;
    std::vector<std::function<void()>> endOfFrame_;
    bool inFrame_ = false;
    int deferDepth_ = 0;  // deferringEndOfFrame calls under way
    bool deferring() const { return inFrame_ || deferDepth_ > 0; }

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    std::array<std::shared_ptr<void>, kMaxServiceTypes> services_;  // by service key
    std::vector<size_t> serviceOrder_;              // keys in the order made
    std::vector<std::unique_ptr<RunLocalSlot>> runLocals_;
    std::vector<std::function<void()>> newRunHooks_;
    Engine* previous_ = nullptr;
};

// The current engine's service T. Outside any engine (a test of one class
// that makes none) there is one kept for engine-less code, as there is no
// run for it to belong to.
template <class T> T& currentService() {
    if (Engine* e = Engine::current()) return e->service<T>();
    static T outside;
    return outside;
}

}  // namespace platform
