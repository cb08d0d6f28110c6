// Scenario verbs for the player's truck (the active player vehicle):
//
//   truck print                          speed, position, engine, fuel as a log line
//   truck place PATH                     put it at an object's position and rotation, at rest
//   truck hold gas|brake|steer|handbrake VALUE [for SECONDS]
//                                        hold an input (until released, or for a time)
//   truck release                        let go of every held input
//   truck expect speed above|below KMH
//   truck expect near PATH METRES        within that distance of an object
//   truck expect engine on|off
//   truck autodrive [keys]               the driving bot takes the wheel (keys: as a keyboard player)
//   truck autodrive stop                 and lets go
//   truck autodrive wait SECONDS [until "TEXT"]
//                                        runs until the bot reaches the finish, or until a new
//                                        log line holds TEXT ("A|B": either); fails if the bot
//                                        gives up or the time is up
//   truck autodrive expect stops visited every stop volume of the level has been used
//   truck camera side|front|chase        the chase camera (/VehicleCamera) held beside the
//                                        truck, in front of it, or back behind it
// Held inputs are written before every frame, as a player's hands would.
#include <charconv>
#include <cmath>
#include <map>

#include <memory>

#include "platform/app/AutoDrive.h"
#include "platform/app/Scenario.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/TrailerController.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {
namespace {

// "2", "2s" or "2.5s".
bool seconds(std::string s, float& out) {
    if (!s.empty() && s.back() == 's') s.pop_back();
    return scriptNumber(s, out) && out >= 0;
}

// The runner's held vehicle inputs and its driving bot belong to the
// engine they drive.
struct HeldVehicleInputs {
    std::map<std::string, float> inputs;
};
std::map<std::string, float>& held() { return currentService<HeldVehicleInputs>().inputs; }

// The vehicle's input by its script name (checked before the run).
float& inputOf(VehicleController& vc, const std::string& name) {
    if (name == "gas") return vc.gasInput;
    if (name == "brake") return vc.brakeInput;
    if (name == "steer") return vc.steerInput;
    return vc.handbrakeInput;
}

void applyHeld(VehicleController& vc) {
    for (auto& [input, v] : held()) inputOf(vc, input) = v;
}

struct DrivingBot {
    std::unique_ptr<AutoDrive> bot;
};
std::unique_ptr<AutoDrive>& bot() { return currentService<DrivingBot>().bot; }

std::string checkAutodrive(const std::vector<std::string>& w) {
    float v;
    if (w.size() == 2) return {};
    if (w.size() == 3 && (w[2] == "keys" || w[2] == "stop")) return {};
    if ((w.size() == 4 || (w.size() == 6 && w[4] == "until")) && w[2] == "wait" && seconds(w[3], v)) return {};
    if (w.size() == 5 && w[2] == "expect" && w[3] == "stops" && w[4] == "visited") return {};
    return "autodrive [keys] | autodrive stop | autodrive wait SECONDS [until \"TEXT\"] | autodrive expect stops visited";
}

void runAutodrive(ScenarioRunner& r, const std::vector<std::string>& w) {
    const std::string sub = w.size() > 2 ? w[2] : "";
    if (sub.empty() || sub == "keys") {
        AutoDriveSettings settings;
        std::string error;
        if (!AutoDriveSettings::load(dataPath("config/autodrive.json"), settings, error)) {
            r.fail("autodrive settings", "a readable data/config/autodrive.json", error);
            return;
        }
        r.clearBeforeFrame("autodrive");
        bot() = std::make_unique<AutoDrive>(r.engine(), std::move(settings),
                                            sub == "keys" ? AutoDrive::Mode::Keys : AutoDrive::Mode::Pedals);
        const float dt = r.frameTime();
        r.setBeforeFrame("autodrive", [dt] { if (bot()) bot()->beforeFrame(dt); });
        return;
    }
    if (sub == "stop") {
        r.clearBeforeFrame("autodrive");
        bot().reset();
        return;
    }
    AutoDrive* b = bot().get();
    if (!b) { r.fail("autodrive", "a bot started with truck autodrive", "none"); return; }
    if (sub == "wait") {
        float secs = 0;
        seconds(w[3], secs);
        const long long frames = static_cast<long long>(std::ceil(secs / r.frameTime()));
        // "A|B": a line with either text.
        const std::string until = w.size() == 6 ? w[5] : "";
        std::vector<std::string> texts;
        for (size_t at = 0; !until.empty() && at <= until.size();) {
            const size_t bar = std::min(until.find('|', at), until.size());
            texts.push_back(until.substr(at, bar - at));
            at = bar + 1;
        }
        auto heardCount = [&] {
            int n = 0;
            for (const std::string& x : texts) n += r.log().count(x);
            return n;
        };
        const int seen = heardCount();
        bool heard = until.empty() && b->atFinish();
        for (long long i = 0; i < frames && !heard && b->state() == AutoDrive::State::Running; ++i) {
            r.advanceFrames(1);
            if (until.empty() ? b->atFinish() : (i % 6 == 0 && heardCount() > seen)) {
                heard = true;
                break;
            }
        }
        const std::string goal = until.empty() ? "the finish" : "a log line with \"" + until + "\"";
        if (b->state() == AutoDrive::State::Failed) r.fail("autodrive", goal, "gave up: " + b->failure());
        else if (!heard && !(until.empty() && b->state() == AutoDrive::State::Finished)) {
            r.fail("autodrive", goal + " within " + w[3] + " s", "still driving");
        }
        return;
    }
    // expect stops visited: no stop volume of the level is left in play.
    std::vector<std::string> left = b->stopsLeft();
    if (!left.empty()) {
        std::string names;
        for (const std::string& n : left) names += (names.empty() ? "" : ", ") + n;
        r.fail("stops visited", "every stop volume used", "still in play: " + names);
    } else if (b->stopsTotal() == 0) {
        r.fail("stops visited", "a level with stops", "no stop volumes found");
    }
}

VehicleController* truck(ScenarioRunner& r) {
    VehicleController* vc = VehicleController::activePlayerVehicle();
    if (!vc) r.fail("no player truck in the scene", "an active player vehicle", "none");
    return vc;
}

std::string checkTruck(const std::vector<std::string>& w) {
    if (w.size() < 2) return "truck needs a sub-command";
    const std::string& s = w[1];
    float v;
    if (s == "print" || s == "release") return w.size() == 2 ? "" : "takes no more words";
    if (s == "autodrive") return checkAutodrive(w);
    if (s == "place") return w.size() == 3 ? "" : "place takes a path";
    if (s == "camera") return w.size() == 3 && (w[2] == "side" || w[2] == "front" || w[2] == "chase") ? "" : "camera side|front|chase";
    if (s == "hold") {
        if (w.size() != 4 && w.size() != 6) return "hold INPUT VALUE [for SECONDS]";
        if (w[2] != "gas" && w[2] != "brake" && w[2] != "steer" && w[2] != "handbrake") return "input is gas, brake, steer or handbrake";
        if (!scriptNumber(w[3], v) || v < -1 || v > 1) return "value must be -1..1";
        if (w.size() == 6 && (w[4] != "for" || !seconds(w[5], v))) return "for SECONDS";
        return {};
    }
    if (s == "expect" && w.size() >= 3) {
        if (w[2] == "speed") return w.size() == 5 && (w[3] == "above" || w[3] == "below") && scriptNumber(w[4], v) ? "" : "speed above|below KMH";
        if (w[2] == "near") return w.size() == 5 && scriptNumber(w[4], v) ? "" : "near PATH METRES";
        if (w[2] == "engine") return w.size() == 4 && (w[3] == "on" || w[3] == "off") ? "" : "engine on|off";
    }
    return "unknown truck sub-command";
}

// The trailer the truck pulls (a live coupling), or null.
const TrailerController* towedTrailer(VehicleController& vc) {
    for (TrailerController* t : vc.gameObject().GetComponentsInChildren<TrailerController>()) {
        if (t->enabled() && t->towingVehicle() == &vc) return t;
    }
    return nullptr;
}

// Pictures of the truck's lean and dive: the chase view turned about the
// truck (low, at the lowest pitch it takes) and kept there every frame.
void runCamera(ScenarioRunner& r, const std::vector<std::string>& w) {
    GameObject* g = r.engine().findByPath("/VehicleCamera");
    VehicleCamera* cam = g ? g->GetComponent<VehicleCamera>() : nullptr;
    if (!cam) { r.fail("no chase camera", "a VehicleCamera at /VehicleCamera", "none"); return; }
    const float yaw = w[2] == "side" ? 90.0f : w[2] == "front" ? 180.0f : 0.0f;
    const float pitch = w[2] == "chase" ? 0.0f : -10.0f;
    cam->cameraMode = VehicleCamera::CameraMode::TPS;
    cam->useOrbitInTPSCameraMode = true;
    Handle<VehicleCamera> held(cam);
    auto hold = [held, yaw, pitch] {
        if (VehicleCamera* c = held.get()) c->Orbit(yaw - c->orbitYaw(), pitch - c->orbitPitch());
    };
    hold();
    if (w[2] == "chase") r.clearBeforeFrame("camera");
    else r.setBeforeFrame("camera", hold);
}

void runTruck(ScenarioRunner& r, const std::vector<std::string>& w) {
    const std::string& s = w[1];
    if (s == "autodrive") { runAutodrive(r, w); return; }
    if (s == "camera") { runCamera(r, w); return; }
    if (s == "release") {
        held().clear();
        r.clearBeforeFrame("truck");
        if (VehicleController* vc = VehicleController::activePlayerVehicle()) {
            vc->gasInput = vc->brakeInput = vc->steerInput = vc->handbrakeInput = 0;
        }
        return;
    }
    VehicleController* vc = truck(r);
    if (!vc) return;
    const Vec3 pos = vc->transform().position();
    if (s == "print") {
        const TrailerController* trailer = towedTrailer(*vc);
        r.info("truck speed " + toText(vc->speed) + " km/h at " + toText(pos) + ", engine " +
               (vc->engineRunning ? "on" : "off") + ", fuel " + toText(vc->fuelTank) + ", gear " +
               std::to_string(vc->direction < 0 ? -1 : vc->currentGear) + ", " + toText(std::round(vc->engineRPM)) +
               " rpm, clutch " + toText(std::round(vc->clutch * 100) / 100) +
               (trailer ? ", trailer at " + toText(std::round(trailer->articulation() * 10) / 10) + " deg" : ""));
    } else if (s == "place") {
        GameObject* target = r.engine().findByPath(w[2]);
        if (!target) { r.fail("no object at this path", w[2], "nothing"); return; }
        vc->transform().setPosition(target->transform().position());
        vc->transform().setRotation(target->transform().rotation());
        if (auto* rb = vc->GetComponent<Rigidbody>()) {
            rb->setVelocity(Vec3(0));
            rb->setAngularVelocity(Vec3(0));
        }
    } else if (s == "hold") {
        float v = 0;
        scriptNumber(w[3], v);
        held()[w[2]] = v;
        r.setBeforeFrame("truck", [] {
            if (VehicleController* t = VehicleController::activePlayerVehicle()) applyHeld(*t);
        });
        if (w.size() == 6) {
            float secs = 0;
            seconds(w[5], secs);
            r.advanceSeconds(secs);
            held().erase(w[2]);
            inputOf(*vc, w[2]) = 0;
        }
    } else if (s == "expect") {
        float v = 0;
        if (w[2] == "speed") {
            scriptNumber(w[4], v);
            const bool ok = w[3] == "above" ? vc->speed > v : vc->speed < v;
            if (!ok) r.fail("truck speed", w[3] + " " + w[4] + " km/h", toText(vc->speed) + " km/h");
        } else if (w[2] == "near") {
            GameObject* target = r.engine().findByPath(w[3]);
            if (!target) { r.fail("no object at this path", w[3], "nothing"); return; }
            scriptNumber(w[4], v);
            const float d = glm::distance(pos, target->transform().position());
            if (d > v) r.fail("truck distance to " + w[3], "at most " + w[4] + " m", toText(d) + " m");
        } else if (w[2] == "engine") {
            const bool want = w[3] == "on";
            if (vc->engineRunning != want) r.fail("truck engine", w[3], vc->engineRunning ? "on" : "off");
        }
    }
}

const bool registeredTruck = [] {
    ScenarioCommands::add("truck", {"truck print|place|hold|release|expect|autodrive ...", checkTruck, runTruck});
    return true;
}();

}  // namespace
}  // namespace platform
