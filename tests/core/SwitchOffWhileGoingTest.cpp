// An object switched off or destroyed whose own OnDisable switches part of
// it back on: a child switched on, a child or a component made, a later
// component enabled, all while the object still counts as active. Whatever
// got OnEnable must get OnDisable before the object is freed, and nothing
// stays on under an object that is off. A component freed while enabled
// stays in its system's lists (the physics system's colliders, the
// renderers), which read it after the free.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TestComponents.h"

using namespace platform;
using coretest::journal;
using coretest::Recorder;

namespace switchoff {

// Runs its hook at OnDisable.
class OnDisableHook : public Component {
    TRUCK_COMPONENT(OnDisableHook)
public:
    std::function<void()> hook;
    void OnDisable() override {
        if (hook) hook();
    }
};
TRUCK_REGISTER(OnDisableHook) {}

long count(const std::string& entry) { return std::count(journal().begin(), journal().end(), entry); }

struct Case {
    const char* name;
    // Sets up under `going` (already active); returns what the hook does.
    std::function<std::function<void()>(Engine&, GameObject& going)> arm;
    const char* woken;  // the object whose Recorder the hook switches on
};

TEST(SwitchOffWhileGoing, WhatTheGoingObjectSwitchesBackOnIsSwitchedOffAgain) {
    const Case cases[] = {
        {"a child switched on",
         [](Engine& e, GameObject& going) -> std::function<void()> {
             GameObject* spare = e.createObject("Spare", &going);
             spare->SetActive(false);
             spare->AddComponent<Recorder>();
             return [spare] { spare->SetActive(true); };
         },
         "Spare"},
        {"a child made",
         [](Engine& e, GameObject& going) -> std::function<void()> {
             return [&e, &going] { e.createObject("Made", &going)->AddComponent<Recorder>(); };
         },
         "Made"},
        {"a grandchild made under a child that is already off",
         [](Engine& e, GameObject& going) -> std::function<void()> {
             GameObject* child = e.createObject("Child", &going);
             return [&e, child] { e.createObject("Grand", child)->AddComponent<Recorder>(); };
         },
         nullptr},  // its parent is off by then: it never wakes
        {"a component added to the object",
         [](Engine&, GameObject& going) -> std::function<void()> {
             return [&going] { going.AddComponent<Recorder>(); };
         },
         "Going"},
        {"a later component enabled",
         [](Engine&, GameObject& going) -> std::function<void()> {
             // After the hook on the object: switched off before the hook runs.
             auto* r = going.AddComponent<Recorder>();
             r->setEnabled(false);
             return [r] { r->setEnabled(true); };
         },
         "Going"},
    };
    for (bool destroy : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (destroy ? ", destroyed" : ", switched off"));
            journal().clear();
            Engine engine;
            GameObject* going = engine.createObject("Going");
            auto* hook = going->AddComponent<OnDisableHook>();
            std::function<void()> act = c.arm(engine, *going);
            engine.frame(1.0f / 60.0f);
            journal().clear();
            hook->hook = act;
            if (destroy) engine.Destroy(going);
            else going->SetActive(false);
            hook = nullptr;

            if (c.woken) {
                const std::string name = c.woken;
                EXPECT_EQ(count(name + ".OnEnable"), 1) << "the hook did switch it on";
                EXPECT_EQ(count(name + ".OnDisable"), 1) << "and it is off again";
                if (destroy) {
                    const auto disabled = std::find(journal().begin(), journal().end(), name + ".OnDisable");
                    const auto destroyed = std::find(journal().begin(), journal().end(), name + ".OnDestroy");
                    EXPECT_LT(disabled, destroyed) << "off before it went";
                }
            } else {
                EXPECT_EQ(std::count_if(journal().begin(), journal().end(),
                                        [](const std::string& s) { return s.ends_with(".OnEnable"); }),
                          0);
            }
            if (!destroy) {
                std::function<void(const GameObject&)> allOff = [&](const GameObject& g) {
                    EXPECT_FALSE(g.activeInHierarchy()) << g.path();
                    for (auto& comp : g.components()) EXPECT_FALSE(comp->isActiveAndEnabled()) << g.path();
                    for (auto& ch : g.children()) allOff(*ch);
                };
                allOff(*going);
                engine.frame(1.0f / 60.0f);
                for (const Recorder* r : going->GetComponentsInChildren<Recorder>(true)) {
                    EXPECT_EQ(r->updates, 0) << r->gameObject().path() << " updated under an object that is off";
                }
            }
        }
    }
}

}  // namespace switchoff
