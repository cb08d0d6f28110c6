#include "play/LevelManager.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/DataOutline.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

namespace {

std::string noSpawn(const std::string& level) { return "level " + level + " has no spawn point for the truck"; }
std::string noFinish(const std::string& level) {
    return "level " + level + " has no finish (a trigger volume tagged \"FinishTrigger\")";
}

// The same guarantee for a level the play scene builds only when it is
// chosen: checked on the outline of its data when the scene loads.
[[maybe_unused]] const bool kOutlineChecked = DataOutline::addCheck(
    "LevelManager", [](const DataOutline& tree, int self, const DataOutline::Component& c, const DataOutline::FaultFn& fault) {
        const std::string& level = tree.objects[size_t(self)].name;
        auto spawn = c.fields.find("truckSpawnPos");
        bool hasSpawn = false;
        if (spawn != c.fields.end() && spawn->second.is_string()) {
            const std::string& ref = spawn->second.get_ref<const std::string&>();
            if (ref.rfind("#", 0) == 0) {
                hasSpawn = true;  // by id: left to the full check when the level is built
            } else if (ref.rfind("/", 0) == 0) {
                const size_t second = ref.find('/', 1);  // past the file's root name
                hasSpawn = tree.find(0, second == std::string::npos ? std::string_view() : std::string_view(ref).substr(second + 1)) >= 0;
            } else {
                hasSpawn = tree.find(self, ref) >= 0;
            }
        }
        if (!hasSpawn) fault("truckSpawnPos", noSpawn(level));
        bool hasFinish = false;
        for (size_t i = 0; i < tree.objects.size() && !hasFinish; ++i) {
            const DataOutline::Object& o = tree.objects[i];
            if (o.tag != "FinishTrigger" || !tree.isWithin(int(i), self)) continue;
            for (const DataOutline::Component& oc : o.components) {
                auto trigger = oc.fields.find("isTrigger");
                if (trigger != oc.fields.end() && trigger->second == true) hasFinish = true;
            }
        }
        if (!hasFinish) fault("truckSpawnPos", noFinish(level));
    });

}  // namespace

TRUCK_REGISTER(LevelManager) {
    r.field("levelNum", &LevelManager::levelNum);
    r.field("levelTime", &LevelManager::levelTime);
    r.field("startTimer", &LevelManager::startTimer);
    r.field("truckSpawnPos", &LevelManager::truckSpawnPos);
    // A level the player cannot start or cannot finish is refused when its
    // scene loads, naming the level, rather than found out at the wheel.
    r.validate([](const LevelManager& m, ReadContext& ctx) {
        const GameObject& level = m.gameObject();
        if (!m.truckSpawnPos.get()) ctx.errorAt("truckSpawnPos", noSpawn(level.name()));
        if (!LevelManager::hasFinish(level)) ctx.errorAt("truckSpawnPos", noFinish(level.name()));
    });
    r.method("ChangeSkybox", &LevelManager::ChangeSkybox);
    // Routines bound by name so scenarios and scene bindings can start them.
    r.methodFn("LoadNextmap", MethodSignature::Float,
               [](LevelManager& m, const MethodArg& a) { m.StartCoroutine(m.LoadNextmap(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f)); });
    r.methodFn("SetRouteMap2Enable", MethodSignature::Float,
               [](LevelManager& m, const MethodArg& a) { m.StartCoroutine(m.SetRouteMap2Enable(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f)); });
}

bool LevelManager::hasFinish(const GameObject& level) {
    if (level.tag() == "FinishTrigger") {
        const Collider* c = level.GetComponent<Collider>();
        if (c && c->isTrigger) return true;
    }
    for (const auto& child : level.children()) {
        if (hasFinish(*child)) return true;
    }
    return false;
}

void LevelManager::Awake() { instance = this; }

std::string LevelManager::timerText(float secondsLeft) {
    const int minutes = int(secondsLeft / 60.0f);
    const int seconds = int(std::fmod(secondsLeft, 60.0f));
    char buf[32];
    std::snprintf(buf, sizeof buf, " %02d:%02d", minutes, seconds);
    return buf;
}

void LevelManager::Update() {
    if (!startTimer) return;
    levelTime -= Time::deltaTime();
    GameManager& gm = *GameManager::instance;
    if (levelTime > 0) {
        gm.timerText->text = timerText(levelTime);
        return;
    }
    // Time is up: held here every frame (the label keeps its last text)
    // until a continue gives more time or the player leaves the scene.
    GameManager::instance->truckBody().setKinematic(true);
    gm.prelFObj->SetActive(true);
}

Routine LevelManager::LoadNextmap(float) {
    co_await WaitForSeconds(0.1f);
    GameManager::instance->truckBody().setKinematic(true);
    ChangeSkybox();
    co_await WaitForSeconds(1.5f);
    GameManager::instance->truckBody().setKinematic(false);
}

Routine LevelManager::SetRouteMap2Enable(float) { co_await WaitForSeconds(0.1f); }

// The map stages share one sky: nothing to switch.
void LevelManager::ChangeSkybox() {}

}  // namespace game
