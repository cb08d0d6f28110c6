#pragma once
// Small components the core tests share: a recorder of lifecycle callbacks
// and a holder of references for copy and remap checks.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace coretest {

// Every callback appends "<object>.<callback>" to one shared journal.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public platform::Component {
    TRUCK_COMPONENT(Recorder)
public:
    int value = 0;
    void Awake() override { log("Awake"); }
    void OnEnable() override { log("OnEnable"); }
    void Start() override { log("Start"); }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { log("OnDisable"); }
    void OnDestroy() override { log("OnDestroy"); }
    void Ping() { log("Ping"); }
    void Boom() { throw platform::MissingReference("test target"); }
    int updates = 0, lateUpdates = 0;

private:
    void log(const char* what) { journal().push_back(gameObject().name() + "." + what); }
};

class RefHolder : public platform::Component {
    TRUCK_COMPONENT(RefHolder)
public:
    platform::Handle<platform::GameObject> target;
    platform::Handle<Recorder> recorder;
    std::vector<platform::Handle<platform::GameObject>> list;
    float speed = 1.5f;
    std::string label = "x";
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

// Dereferences a handle that was never set, every frame.
class Faulty : public platform::Component {
    TRUCK_COMPONENT(Faulty)
public:
    platform::Handle<platform::GameObject> nothing;
    int reached = 0, after = 0;
    void Update() override {
        ++reached;
        nothing->SetActive(false);  // throws MissingReference
        ++after;
    }
};

// Destroys its victim in Update and notes whether the handle still reads.
class Killer : public platform::Component {
    TRUCK_COMPONENT(Killer)
public:
    platform::Handle<platform::GameObject> victim;
    bool seenAfterDestroyCall = false;
    void Update() override {
        if (!victim) return;
        platform::Engine::get().Destroy(victim.get());
        seenAfterDestroyCall = bool(victim);
    }
};

}  // namespace coretest
