// A body and the colliders on it, made, destroyed, moved between bodies and
// ended by a scene switch in the orders a frame allows. After every frame the
// physics system's bookkeeping must match the scene: each registered
// collider is a live, enabled one riding the nearest body in its parents (or
// static without one), and each body's colliders belong to live components.
// A stale entry here is what a release build later writes through (a
// collider added to a body that was freed); the sanitizer build stops at the
// first read of one.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

using namespace platform;

namespace bodytest {

// Runs its hooks: once in the next Update, and at every OnDisable.
class Hook : public Component {
    TRUCK_COMPONENT(Hook)
public:
    std::function<void()> onUpdate, onDisable;
    void Update() override {
        if (!onUpdate) return;
        auto f = std::move(onUpdate);
        onUpdate = nullptr;
        f();
    }
    void OnDisable() override {
        if (onDisable) onDisable();
    }
};

TRUCK_REGISTER(Hook) {}

// The body a collider or wheel on `g` should ride: the nearest Rigidbody in
// its parents that has a body (one switched off or going does not count).
Rigidbody* nearestBody(const GameObject& g) {
    for (const GameObject* o = &g; o; o = o->parent()) {
        for (Rigidbody* b : o->GetComponents<Rigidbody>()) {
            if (b->body()) return b;
        }
    }
    return nullptr;
}

void collect(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (auto& c : g.children()) collect(*c, out);
}

// Every disagreement between the scene and the physics system, one line each.
std::vector<std::string> audit(Engine& engine) {
    std::vector<std::string> faults;
    PhysicsSystem& sys = PhysicsSystem::get();
    std::vector<GameObject*> all;
    engine.forEachRoot([&](GameObject& r) { collect(r, all); });
    std::set<const Collider*> inScene;
    std::set<const WheelCollider*> wheelsInScene;
    std::set<const Rigidbody*> bodiesInScene;
    for (GameObject* g : all) {
        for (Collider* c : g->GetComponents<Collider>()) inScene.insert(c);
        for (WheelCollider* w : g->GetComponents<WheelCollider>()) wheelsInScene.insert(w);
        for (Rigidbody* b : g->GetComponents<Rigidbody>()) bodiesInScene.insert(b);
    }
    std::set<const PhysicsCollider*> owned;
    for (Collider* c : sys.colliders()) {
        if (!inScene.count(c)) {
            faults.push_back("a registered collider is not in the scene (freed?)");
            continue;  // reading it would be the use after free itself
        }
        const std::string at = c->gameObject().path();
        if (!c->isActiveAndEnabled()) faults.push_back(at + ": registered while inactive");
        if (!c->physics()) {
            faults.push_back(at + ": registered without a physics collider");
            continue;
        }
        owned.insert(c->physics());
        Rigidbody* want = nearestBody(c->gameObject());
        if (c->attachedRigidbody() != want) {
            faults.push_back(at + ": rides " +
                             (c->attachedRigidbody() ? c->attachedRigidbody()->gameObject().path() : "nothing") +
                             ", its nearest body is " + (want ? want->gameObject().path() : "none"));
        }
        if (c->physics()->body() != (want ? want->body() : nullptr)) {
            faults.push_back(at + ": its physics collider is on another body");
        }
    }
    for (const Collider* c : inScene) {
        if (c->physics() && !std::count(sys.colliders().begin(), sys.colliders().end(), c)) {
            faults.push_back(c->gameObject().path() + ": has a physics collider but is not registered");
        }
    }
    for (WheelCollider* w : sys.wheels()) {
        if (!wheelsInScene.count(w)) {
            faults.push_back("a registered wheel is not in the scene (freed?)");
            continue;
        }
        Rigidbody* want = nearestBody(w->gameObject());
        if (w->attachedRigidbody() != want) {
            faults.push_back(w->gameObject().path() + ": wheel rides " +
                             (w->attachedRigidbody() ? w->attachedRigidbody()->gameObject().path() : "nothing") +
                             ", its nearest body is " + (want ? want->gameObject().path() : "none"));
        }
    }
    for (Rigidbody* b : sys.bodies()) {
        if (!bodiesInScene.count(b)) {
            faults.push_back("a registered body is not in the scene (freed?)");
            continue;
        }
        if (!b->body()) {
            faults.push_back(b->gameObject().path() + ": registered without a body");
            continue;
        }
        for (PhysicsCollider* pc : b->body()->colliders()) {
            if (!owned.count(pc)) faults.push_back(b->gameObject().path() + ": holds a collider no component owns");
        }
    }
    return faults;
}

// The truck (a body with a box and a cab child with its own box and a
// wheel), the trailer (a body with a box), a static ground and a prefab of a
// crate with its own body; all still in the air, out of each other's way.
struct Rig {
    GameObject *truck, *cab, *wheel, *trailer, *ground;
    Rigidbody *truckBody, *trailerBody;
    BoxCollider *cabBox;
    std::unique_ptr<GameObject> cratePrefab;

    explicit Rig(Engine& e) {
        ground = e.createObject("Ground");
        ground->transform().setPosition({0, -1, 0});
        ground->AddComponent<BoxCollider>()->size = Vec3(200, 2, 200);
        truck = e.createObject("Truck");
        truck->transform().setPosition({0, 5, 0});
        truckBody = freeBody(*truck);
        truck->AddComponent<BoxCollider>()->size = Vec3(2, 1, 4);
        cab = e.createObject("Cab", truck);
        cab->transform().setLocalPosition({0, 1.5f, 1});
        cabBox = cab->AddComponent<BoxCollider>();
        wheel = e.createObject("Wheel", truck);
        wheel->transform().setLocalPosition({1, -0.5f, 1.5f});
        wheel->AddComponent<WheelCollider>();
        trailer = e.createObject("Trailer");
        trailer->transform().setPosition({0, 5, -20});
        trailerBody = freeBody(*trailer);
        trailer->AddComponent<BoxCollider>()->size = Vec3(2.5f, 1, 10);

        cratePrefab = Engine::createTemplateObject("Crate");
        cratePrefab->AddComponent<Rigidbody>()->useGravity = false;
        GameObject* lid = cratePrefab->addChild(Engine::createTemplateObject("Lid"));
        lid->AddComponent<SphereCollider>();
        cratePrefab->AddComponent<BoxCollider>();
    }
    static Rigidbody* freeBody(GameObject& g) {
        auto* b = g.AddComponent<Rigidbody>();
        b->setMass(1000);
        b->setUseGravity(false);
        return b;
    }
};

struct Case {
    const char* name;
    // Runs inside a frame (in an Update), as game code does.
    std::function<void(Engine&, Rig&)> act;
};

class BodyLifetime : public ::testing::Test {
protected:
    void SetUp() override { PhysicsLayers::resetAll(); }

    // The rig, one frame to settle, the act in the next frame's Update, then
    // frames with the bodies pushed about, auditing after each frame.
    static void run(const Case& c) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Rig rig(engine);
        engine.frame(1.0f / 60.0f);
        ASSERT_EQ(audit(engine), std::vector<std::string>{}) << "the rig itself";
        GameObject* runner = engine.createObject("Runner");
        runner->AddComponent<Hook>()->onUpdate = [&] { c.act(engine, rig); };
        for (int i = 0; i < 6; ++i) {
            engine.frame(1.0f / 60.0f);
            for (Rigidbody* b : PhysicsSystem::get().bodies()) b->setVelocity({0, 0, 3});
            const std::vector<std::string> faults = audit(engine);
            ASSERT_EQ(faults, std::vector<std::string>{}) << "after frame " << i + 1;
        }
    }
};

TEST_F(BodyLifetime, CollidersMadeOrEditedAsTheirBodyGoesInTheSameFrame) {
    const Case cases[] = {
        {"body destroyed, then a collider added to its object",
         [](Engine& e, Rig& r) {
             e.Destroy(r.truckBody);
             r.truck->AddComponent<SphereCollider>();
         }},
        {"collider added, then its body destroyed",
         [](Engine& e, Rig& r) {
             r.cab->AddComponent<SphereCollider>();
             e.Destroy(r.truckBody);
         }},
        {"body destroyed, then a collider's size and trigger edited",
         [](Engine& e, Rig& r) {
             e.Destroy(r.truckBody);
             r.cabBox->size = Vec3(3);
             r.cabBox->setTrigger(true);
         }},
        {"body switched off and on again",
         [](Engine&, Rig& r) {
             r.truckBody->setEnabled(false);
             r.cabBox->size = Vec3(2);
             r.truckBody->setEnabled(true);
         }},
        {"body destroyed and a new one added once it is gone",
         [](Engine& e, Rig& r) {
             e.Destroy(r.truckBody);
             e.atEndOfFrame([&r] { Rig::freeBody(*r.truck); });
         }},
        {"body's object destroyed, then a child with a collider made under it",
         [](Engine& e, Rig& r) {
             e.Destroy(r.truck);
             e.createObject("Late", r.truck)->AddComponent<CapsuleCollider>();
         }},
        {"body's object switched off, a collider added, switched on",
         [](Engine&, Rig& r) {
             r.truck->SetActive(false);
             r.cab->AddComponent<SphereCollider>();
             r.truck->SetActive(true);
         }},
    };
    for (const Case& c : cases) run(c);
}

TEST_F(BodyLifetime, PrefabsInstantiatedUnderADyingParent) {
    const Case cases[] = {
        {"parent destroyed, then a crate instantiated under it",
         [](Engine& e, Rig& r) {
             e.Destroy(r.truck);
             e.Instantiate(*r.cratePrefab, r.cab);
         }},
        {"crate instantiated under the parent, then the parent destroyed",
         [](Engine& e, Rig& r) {
             e.Instantiate(*r.cratePrefab, {0, 3, 0}, Quat(1, 0, 0, 0), r.truck);
             e.Destroy(r.truck);
         }},
        {"crate instantiated under the parent as the parent switches off",
         [](Engine& e, Rig& r) {
             r.truck->AddComponent<Hook>()->onDisable = [&e, &r] { e.Instantiate(*r.cratePrefab, r.truck); };
             r.truck->SetActive(false);
         }},
        {"crate instantiated under the parent as the parent is destroyed",
         [](Engine& e, Rig& r) {
             r.truck->AddComponent<Hook>()->onDisable = [&e, &r] { e.Instantiate(*r.cratePrefab, r.truck); };
             e.Destroy(r.truck);
         }},
        {"a child switched on as its parent is destroyed",
         [](Engine& e, Rig& r) {
             GameObject* spare = e.createObject("Spare", r.truck);
             spare->SetActive(false);
             spare->AddComponent<SphereCollider>();
             // The parent's components switch off after its children.
             r.truck->AddComponent<Hook>()->onDisable = [spare] { spare->SetActive(true); };
             e.Destroy(r.truck);
         }},
        {"a collider switched on as its object is destroyed",
         [](Engine& e, Rig& r) {
             GameObject* lamp = e.createObject("Lamp", r.truck);
             Hook* hook = lamp->AddComponent<Hook>();
             auto* box = lamp->AddComponent<BoxCollider>();
             box->setEnabled(false);
             // Components switch off last to first: the hook's runs after the collider's turn.
             hook->onDisable = [box] { box->setEnabled(true); };
             e.Destroy(lamp);
         }},
    };
    for (const Case& c : cases) run(c);
}

TEST_F(BodyLifetime, CollidersMovedToAnotherBody) {
    const Case cases[] = {
        {"cab moved to the trailer", [](Engine&, Rig& r) { r.cab->setParent(r.trailer); }},
        {"wheel moved to the trailer", [](Engine&, Rig& r) { r.wheel->setParent(r.trailer); }},
        {"cab moved to the trailer, then the truck destroyed",
         [](Engine& e, Rig& r) {
             r.cab->setParent(r.trailer);
             r.wheel->setParent(r.trailer);
             e.Destroy(r.truck);
         }},
        {"cab moved to the trailer, then the trailer destroyed",
         [](Engine& e, Rig& r) {
             r.cab->setParent(r.trailer);
             e.Destroy(r.trailer);
         }},
        {"cab moved to the trailer, then the truck's body destroyed",
         [](Engine& e, Rig& r) {
             r.cab->setParent(r.trailer);
             e.Destroy(r.truckBody);
         }},
        {"cab moved off any body", [](Engine&, Rig& r) { r.cab->setParent(nullptr); }},
        {"cab moved off and back", [](Engine&, Rig& r) {
             r.cab->setParent(nullptr);
             r.cab->setParent(r.truck);
         }},
        {"trailer hitched under the truck, then the truck destroyed",
         [](Engine& e, Rig& r) {
             r.trailer->setParent(r.truck);
             e.Destroy(r.truck);
         }},
        {"trailer hitched under the truck and its body destroyed",
         [](Engine& e, Rig& r) {
             r.trailer->setParent(r.truck);
             e.Destroy(r.trailerBody);
         }},
    };
    for (const Case& c : cases) run(c);
}

TEST_F(BodyLifetime, SceneEndsWhileCollidersWaitToBeLookedAt) {
    const Case cases[] = {
        {"scene unloaded at the end of the frame the truck moved in",
         [](Engine& e, Rig& r) {
             r.truck->transform().setPosition({5, 5, 5});
             r.cabBox->size = Vec3(2);
             e.atEndOfFrame([&e] {
                 e.unloadScene();
                 Rig again(e);  // the next scene's
                 again.cratePrefab.reset();
             });
         }},
        {"run ended at the end of the frame the truck moved in, a persistent body kept",
         [](Engine& e, Rig& r) {
             e.DontDestroyOnLoad(r.trailer);
             r.trailer->transform().setPosition({5, 5, 5});
             r.cab->setParent(r.trailer);
             e.atEndOfFrame([&e] {
                 e.endRun();
                 Rig again(e);
             });
         }},
        {"persistent trailer kept, the truck's cab moved onto it, the scene unloaded",
         [](Engine& e, Rig& r) {
             e.DontDestroyOnLoad(r.trailer);
             r.cab->setParent(r.trailer);
             e.atEndOfFrame([&e] { e.unloadScene(); });
         }},
    };
    for (const Case& c : cases) run(c);
}

}  // namespace bodytest
