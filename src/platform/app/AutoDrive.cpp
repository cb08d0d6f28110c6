#include "platform/app/AutoDrive.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/TreeWalk.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIAutomation.h"
#include "platform/physics/Collision.h"
#include "platform/vehicle/RoadPath.h"
#include "platform/vehicle/VehicleHooks.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {
namespace {

constexpr float kKmh = 3.6f;


std::string fixed1(float v) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(1);
    o << v;
    return o.str();
}

template <class T> bool readList(const Json& j, const char* key, std::vector<T>& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_array()) { error = std::string(key) + ": expected a list"; return false; }
    out.clear();
    for (const Json& e : j[key]) {
        if (!e.is_string()) { error = std::string(key) + ": expected texts"; return false; }
        out.push_back(e.get<std::string>());
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- settings

bool AutoDriveSettings::load(const std::string& path, AutoDriveSettings& out, std::string& error) {
    std::string text;
    if (!readTextFile(path, text)) { error = path + ": cannot be read"; return false; }
    Json j;
    try {
        j = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        error = path + ": " + e.what();
        return false;
    }
    if (!j.is_object()) { error = path + ": expected an object"; return false; }
    AutoDriveSettings s;
    try {
        auto str = [&](const char* key, std::string& v) { if (j.contains(key)) v = j.at(key).get<std::string>(); };
        auto num = [&](const char* key, float& v) { if (j.contains(key)) v = j.at(key).get<float>(); };
        str("couplingTag", s.couplingTag);
        str("finishTag", s.finishTag);
        str("signalTag", s.signalTag);
        str("startKey", s.startKey);
        num("cruiseKmh", s.cruiseKmh);
        num("lateralAccel", s.lateralAccel);
        num("startBraking", s.startBraking);
        num("brakingShare", s.brakingShare);
        num("reactionSeconds", s.reactionSeconds);
        num("stuckSeconds", s.stuckSeconds);
        num("logSeconds", s.logSeconds);
        num("amberSeconds", s.amberSeconds);
        if (!readList(j, "stopTags", s.stopTags, error) || !readList(j, "pages", s.pages, error) ||
            !readList(j, "buttons", s.buttons, error) || !readList(j, "failPages", s.failPages, error) ||
            !readList(j, "doneScenes", s.doneScenes, error) || !readList(j, "failScenes", s.failScenes, error)) {
            error = path + ": " + error;
            return false;
        }
        if (j.contains("trafficLayers")) {
            for (const Json& l : j.at("trafficLayers")) s.trafficLayers |= layerBit(l.get<int>());
        }
        if (j.contains("passableLayers")) {
            for (const Json& l : j.at("passableLayers")) s.passableLayers |= layerBit(l.get<int>());
        }
        if (j.contains("approaches")) {
            for (const Json& a : j.at("approaches")) {
                Approach ap;
                ap.tag = a.at("tag").get<std::string>();
                ap.before = a.value("before", ap.before);
                ap.inside = a.value("inside", ap.inside);
                ap.after = a.value("after", ap.after);
                ap.ramp = a.value("ramp", ap.ramp);
                ap.speed = a.value("speed", ap.speed);
                if (ap.ramp <= 0 || ap.speed <= 0) { error = path + ": approach " + ap.tag + ": ramp and speed must be above 0"; return false; }
                if (ap.inside < 0) { error = path + ": approach " + ap.tag + ": inside must not be below 0"; return false; }
                s.approaches.push_back(ap);
            }
        }
    } catch (const Json::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    if (!(s.cruiseKmh > 0) || !(s.lateralAccel > 0) || !(s.startBraking > 0) || !(s.brakingShare > 0)) {
        error = path + ": cruiseKmh, lateralAccel, startBraking and brakingShare must be above 0";
        return false;
    }
    out = std::move(s);
    return true;
}

const AutoDriveSettings::Approach* AutoDriveSettings::approachFor(const std::string& tag) const {
    for (const Approach& a : approaches) if (a.tag == tag) return &a;
    return nullptr;
}

// ---------------------------------------------------------------- the bot

AutoDrive::AutoDrive(Engine& engine, AutoDriveSettings settings, Mode mode)
    : engine_(engine), settings_(std::move(settings)), mode_(mode) {
    info(std::string("started (") + (mode_ == Mode::Keys ? "keys" : "pedals") + ")");
    // Every crash the truck counts is named in the log, with what it hit,
    // then handed on to whoever listened before.
    previousCrashHook_ = VehicleHooks::get().qualifyingCollision;
    auto before = previousCrashHook_;
    VehicleHooks::get().qualifyingCollision = [before](VehicleController& vc, const Collision& c) {
        Debug::LogWarning("autodrive: the truck hit " + (c.gameObject ? c.gameObject->path() : std::string("something")) +
                          " at " + fixed1(c.relativeSpeed * kKmh) + " km/h, at " + toText(vc.transform().position()));
        if (before) before(vc, c);
    };
}

AutoDrive::~AutoDrive() {
    release();
    VehicleHooks::get().qualifyingCollision = previousCrashHook_;
}

void AutoDrive::info(const std::string& text) const { Debug::Log("autodrive: " + text); }

void AutoDrive::setKey(const std::string& name, bool down) {
    auto it = std::find(held_.begin(), held_.end(), name);
    const bool isHeld = it != held_.end();
    if (down && !isHeld) {
        Input::state().pressKey(name);
        held_.push_back(name);
    } else if (!down && isHeld) {
        Input::state().releaseKey(name);
        held_.erase(it);
    }
}

void AutoDrive::release() {
    for (const std::string& k : held_) Input::state().releaseKey(k);
    held_.clear();
    if (startKeyHeld_) Input::state().releaseKey(settings_.startKey);
    startKeyHeld_ = false;
    Input::state().clearAxisOverride("Throttle");
    Input::state().clearAxisOverride("Brake");
    Input::state().clearAxisOverride("Horizontal");
}

void AutoDrive::fail(const std::string& why) {
    if (state_ != State::Running) return;
    state_ = State::Failed;
    failure_ = why;
    release();
    Debug::LogWarning("autodrive: gave up: " + why);
}

void AutoDrive::finish() {
    if (state_ != State::Running) return;
    state_ = State::Finished;
    release();
    info("finished in " + fixed1(driveTime_) + " s, stops " + std::to_string(stopsVisited()) + " of " +
         std::to_string(stopsTotal()));
}

int AutoDrive::stopsVisited() const {
    int n = 0;
    for (const Target& t : targets_) n += t.stop && t.done;
    return n;
}

int AutoDrive::stopsTotal() const {
    int n = 0;
    for (const Target& t : targets_) n += t.stop;
    return n;
}

std::vector<std::string> AutoDrive::stopsLeft() const {
    std::vector<std::string> out;
    GameObject* level = level_.get();
    if (!level) return out;
    forEachInTree(*level, [&](GameObject& g) {
        if (g.activeInHierarchy() &&
            std::find(settings_.stopTags.begin(), settings_.stopTags.end(), g.tag()) != settings_.stopTags.end()) {
            out.push_back(g.path());
        }
    });
    return out;
}

bool AutoDrive::setUp(VehicleController& vc) {
    // The level being played: the active object carrying a RoadPath.
    RoadPath* road = nullptr;
    engine_.forEachRoot([&](GameObject& root) {
        if (!road) road = root.GetComponentInChildren<RoadPath>();
    });
    if (!road) { fail("no RoadPath in the scene: the level has no road to follow"); return false; }
    level_ = &road->gameObject();

    std::vector<Vec2> centre;
    std::vector<float> heights;
    for (const Vec3& p : road->worldPoints()) {
        centre.push_back(flat(p));
        heights.push_back(p.y);
    }
    const DriveLine centreLine(centre);
    if (centreLine.empty()) { fail("the level's RoadPath has fewer than two points"); return false; }
    const float lane = road->laneOffset;

    // Everything to visit, where it lies beside the road.
    struct Found { Target t; float across = 0; };  // across: the volume's half width across the road
    std::vector<Found> found;
    forEachInTree(road->gameObject(), [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        Target t;
        t.tag = g.tag();
        t.coupling = g.tag() == settings_.couplingTag;
        t.finish = g.tag() == settings_.finishTag;
        t.stop = std::find(settings_.stopTags.begin(), settings_.stopTags.end(), g.tag()) != settings_.stopTags.end();
        BoxCollider* box = g.GetComponent<BoxCollider>();
        const Vec3 size = box ? box->size * g.transform().lossyScale() : Vec3(0);
        if (g.tag() == settings_.signalTag) {
            Signal sg;
            sg.object = &g;
            sg.collider = box;
            sg.halfDepth = std::fabs(size.z) / 2;
            signals_.push_back(sg);
        }
        if (!t.coupling && !t.finish && !t.stop) return;
        t.object = &g;
        const DriveLine::Projection p = centreLine.project(flat(g.transform().position()));
        t.s = p.s;
        t.lateral = p.lateral;
        const Vec2 across = rightOf(centreLine.direction(p.s));
        const float half = 0.5f * (std::fabs(size.x * glm::dot(flat(g.transform().right()), across)) +
                                   std::fabs(size.z * glm::dot(flat(g.transform().forward()), across)));
        found.push_back({t, half});
    });
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.t.s < b.t.s; });
    for (const Found& f : found) targets_.push_back(f.t);
    bool hasFinish = false;
    for (const Target& t : targets_) hasFinish |= t.finish;
    if (!hasFinish) { fail("the level has no finish volume (tag " + settings_.finishTag + ")"); return false; }

    // The lane, turned off the road for each place beside it: to a line a
    // little inside the volume's near edge, by a way in and a way out that
    // touch nothing solid (the first clear one of a few lengths).
    std::vector<Detour> detours;
    for (const Found& f : found) {
        const Target& t = f.t;
        const float near = std::fabs(t.lateral) - f.across;
        if (std::fabs(t.lateral - lane) < 2.0f || near < 4.0f) continue;  // on the road: driven through
        const AutoDriveSettings::Approach* a = settings_.approachFor(t.tag);
        if (!a) continue;
        const float side = t.lateral > 0 ? 1.0f : -1.0f;
        const float aim = side * std::min(std::fabs(t.lateral), near + a->inside);
        Detour d{t.s, aim, a->before, a->after, a->ramp, a->ramp};
        const float befores[] = {a->before, a->before + 8, a->before - 6, a->before + 16, a->before - 12};
        const float ramps[] = {a->ramp, a->ramp * 1.3f, a->ramp * 0.8f};
        bool inClear = false, outClear = false;
        for (float b : befores) {
            for (float r : ramps) {
                if (inClear || b < 6) continue;
                Detour c = d;
                c.before = b;
                c.rampIn = r;
                if (corridorClear(centreLine, heights, {c}, lane, t.s - b - r, t.s)) { d.before = b; d.rampIn = r; inClear = true; }
            }
        }
        for (float b : befores) {
            for (float r : ramps) {
                const float after = a->after + (b - a->before);
                if (outClear || after < 4) continue;
                Detour c = d;
                c.after = after;
                c.rampOut = r;
                if (corridorClear(centreLine, heights, {c}, lane, t.s, t.s + after + r)) { d.after = after; d.rampOut = r; outClear = true; }
            }
        }
        if (!inClear || !outClear) {
            Debug::LogWarning("autodrive: no clear way " + std::string(!inClear ? "in to" : "out of") + " " + t.object->path() +
                              "; trying the usual one");
        }
        detours.push_back(d);
    }
    line_ = centreLine.shifted([&](float s) { return laneOffsetAt(detours, lane, s); }, 2.0f).smoothed(2);
    for (Target& t : targets_) {
        t.s = line_.project(flat(t.object->transform().position())).s;
    }
    for (Signal& sg : signals_) sg.s = line_.project(flat(sg.object->transform().position())).s;
    // A junction's far side: the furthest of its other stop volumes a little
    // way on along the line (the one of the approach from ahead).
    for (Signal& sg : signals_) {
        sg.boxEnd = sg.s + sg.halfDepth;
        for (const Signal& other : signals_) {
            if (other.s > sg.s && other.s < sg.s + 40) sg.boxEnd = std::max(sg.boxEnd, other.s + other.halfDepth);
        }
    }

    // The truck's axles from its wheels.
    float front = 0, rear = 0;
    int nf = 0, nr = 0;
    for (VehicleWheel* w : vc.wheels()) {
        const float z = vc.transform().InverseTransformPoint(w->transform().position()).z;
        if (w->canSteer) { front += z; ++nf; } else { rear += z; ++nr; }
    }
    if (nf && nr) {
        front /= nf;
        rear /= nr;
        wheelbase_ = std::max(1.0f, front - rear);
        rearOffset_ = rear;
        frontOffset_ = front + 1.5f;
    }
    measureTail(vc);
    lastS_ = line_.project(flat(vc.transform().position()) + flat(vc.transform().forward()) * rearOffset_).s;
    info("following " + level_->name() + "'s road: " + std::to_string(int(line_.length())) + " m, " +
         std::to_string(stopsTotal()) + " stops, " + std::to_string(signals_.size()) + " signal volumes");
    ready_ = true;
    return true;
}

float AutoDrive::laneOffsetAt(const std::vector<Detour>& detours, float lane, float s) {
    float best = 0, lateral = lane;
    for (const Detour& d : detours) {
        float w = 0;
        if (s >= d.s - d.before && s <= d.s + d.after) w = 1;
        else if (s < d.s - d.before) w = 1 - (d.s - d.before - s) / d.rampIn;
        else w = 1 - (s - d.s - d.after) / d.rampOut;
        w = std::clamp(w, 0.0f, 1.0f);
        w = w * w * (3 - 2 * w);  // eased in and out
        if (w > best) { best = w; lateral = lane + (d.lateral - lane) * w; }
    }
    return lateral;
}

bool AutoDrive::corridorClear(const DriveLine& centre, const std::vector<float>& heights,
                              const std::vector<Detour>& one, float lane, float s0, float s1) const {
    const uint32_t mask = ~settings_.passableLayers & kDefaultRaycastLayers;
    const float step = 1.5f;
    auto point = [&](float s) {
        const Vec2 p = centre.at(s) + rightOf(centre.direction(s)) * laneOffsetAt(one, lane, s);
        return p;
    };
    // The road's height where it is nearest (the centre line's points are
    // a few metres apart).
    auto height = [&](float s) {
        const Vec2 c = centre.at(s);
        float best = 1e9f, y = 0;
        const auto& pts = centre.points();
        for (size_t i = 0; i < pts.size() && i < heights.size(); ++i) {
            const float d = glm::distance(pts[i], c);
            if (d < best) { best = d; y = heights[i]; }
        }
        return y;
    };
    for (float s = std::max(0.0f, s0); s < s1; s += step) {
        const Vec2 a = point(s), b = point(std::min(s + step, s1));
        const Vec2 dir = b - a;
        const float len = glm::length(dir);
        if (len < 1e-3f) continue;
        const Vec2 side = rightOf(dir / len);
        const float y = height(s);
        // Rays 0.38 m apart across the truck's width and a margin: a sign's
        // post is thin.
        for (float o = -1.9f; o <= 1.91f; o += 0.38f) {
            for (float h : {0.6f, 2.0f}) {
                const Vec2 from = a + side * o;
                const Vec3 origin(from.x, y + h, from.y);
                RaycastHit hit;
                if (Physics::Raycast(origin, Vec3(dir.x, 0, dir.y) / len, hit, len, mask, TriggerHits::Ignore)) {
                    return false;
                }
            }
        }
    }
    return true;
}

void AutoDrive::measureTail(VehicleController& vc) {
    // The rearmost part of everything the truck carries (the trailer is its
    // child once coupled), from the truck's origin along its heading.
    float tail = rearOffset_;
    forEachInTree(vc.gameObject(), [&](GameObject& g) {
        if (g.activeInHierarchy()) tail = std::min(tail, vc.transform().InverseTransformPoint(g.transform().position()).z);
    });
    tailOffset_ = tail;
}

bool AutoDrive::hitched(VehicleController& vc) const {
    // The coupling puts the trailer under the truck: a jointed child.
    for (auto& c : vc.gameObject().children()) {
        if (c->GetComponentInChildren<ConfigurableJoint>(true)) return true;
    }
    return false;
}

bool AutoDrive::handlePages(float dt) {
    for (const std::string& p : settings_.failPages) {
        GameObject* g = engine_.findByPath(p);
        if (g && g->activeInHierarchy()) { fail("the page " + p + " opened"); return true; }
    }
    // The first button of the list that a player could tap now.
    std::string shown;
    for (const std::string& b : settings_.buttons) {
        GameObject* g = engine_.findByPath(b);
        if (!g || !g->activeInHierarchy()) continue;
        Button* btn = g->GetComponent<Button>();
        if (btn && btn->enabled() && btn->interactable()) { shown = b; break; }
    }
    if (shown != buttonWaiting_) { buttonWaiting_ = shown; buttonSeen_ = 0; }
    if (!shown.empty()) {
        buttonSeen_ += dt;
        if (buttonSeen_ >= settings_.reactionSeconds) {
            std::string error;
            info("taps " + shown);
            if (!UIAutomation::pressButton(engine_, shown, error)) Debug::LogWarning("autodrive: " + error);
            buttonWaiting_.clear();
            buttonSeen_ = 0;
        }
    }
    for (const std::string& p : settings_.pages) {
        GameObject* g = engine_.findByPath(p);
        if (g && g->activeInHierarchy()) return true;
    }
    return !shown.empty();
}

void AutoDrive::beforeFrame(float dt) {
    if (state_ != State::Running) return;
    const std::string& scene = engine_.scene().name;
    if (std::find(settings_.doneScenes.begin(), settings_.doneScenes.end(), scene) != settings_.doneScenes.end()) {
        finish();
        return;
    }
    if (std::find(settings_.failScenes.begin(), settings_.failScenes.end(), scene) != settings_.failScenes.end()) {
        fail("the scene " + scene + " was loaded");
        return;
    }
    if (startKeyHeld_) {
        Input::state().releaseKey(settings_.startKey);
        startKeyHeld_ = false;
    }
    time_ += dt;
    if (engineEverStarted_ && !atFinish_) driveTime_ += dt;

    VehicleController* vc = VehicleController::activePlayerVehicle();
    if (!vc) {
        release();
        noTruckTime_ += dt;
        if (noTruckTime_ > 10) fail("no player truck in the scene");
        return;
    }
    noTruckTime_ = 0;
    if (!ready_ && !setUp(*vc)) return;
    if (!level_) { fail("the level went away"); return; }

    if (handlePages(dt)) {
        applyPedals(*vc, 0, 0, 0, false);
        stuckTime_ = 0;
        return;
    }
    if (state_ != State::Running) return;
    if (!vc->engineRunning) {
        applyPedals(*vc, 0, 0, 0, false);
        if (!vc->engineStarting) {
            Input::state().pressKey(settings_.startKey);
            startKeyHeld_ = true;
            if (!engineEverStarted_) info("starts the engine");
            engineEverStarted_ = true;
        }
        return;
    }
    drive(*vc, dt);
}

void AutoDrive::updateTargets(VehicleController& vc, float frontS) {
    for (Target& t : targets_) {
        if (t.finish && !atFinish_ && frontS >= t.s - 2) {
            atFinish_ = true;
            info("reached the finish in " + fixed1(driveTime_) + " s, stops " + std::to_string(stopsVisited()) + " of " +
                 std::to_string(stopsTotal()) + ", " + (hitched(vc) ? "with" : "without") + " the trailer");
        }
        if (t.done || t.finish) continue;
        if (t.coupling && hitched(vc)) {
            t.done = true;
            measureTail(vc);
            info("hitched the trailer; the rig is " + fixed1(frontOffset_ - tailOffset_) + " m long");
        } else if (t.stop && (!t.object || !t.object->activeInHierarchy())) {
            t.done = true;
            info("visited the " + t.tag + " stop (" + std::to_string(stopsVisited()) + " of " +
                 std::to_string(stopsTotal()) + ")");
        } else if (frontS > t.s + 25) {
            fail("missed the " + t.tag + " volume at " + std::to_string(int(t.s)) + " m along the road");
            return;
        }
    }
}

float AutoDrive::trafficGap(VehicleController& vc) const {
    if (!settings_.trafficLayers) return 1e9f;
    const Transform& tr = vc.transform();
    const Vec3 fwd = glm::normalize(Vec3(tr.forward().x, 0, tr.forward().z));
    const Vec3 right(fwd.z, 0, -fwd.x);
    const float reach = std::max(18.0f, brakingDistance(std::fabs(vc.speed) / kKmh, settings_.startBraking) + 18.0f);
    float best = 1e9f;
    for (float side : {-0.9f, 0.0f, 0.9f}) {
        const Vec3 origin = tr.position() + fwd * frontOffset_ + right * side + Vec3(0, 1.1f, 0);
        RaycastHit hit;
        if (Physics::Raycast(origin, fwd, hit, reach, settings_.trafficLayers, TriggerHits::Ignore)) {
            best = std::min(best, hit.distance);
        }
    }
    return best;
}

void AutoDrive::measureBraking(float speed, float dt) {
    // Stretches of braking above walking pace give the truck's real
    // deceleration, whatever its mass and brakes are today: the speed lost
    // over the pedal held, scaled to a full pedal (the brakes' torque is in
    // proportion to the pedal).
    const bool braking = lastBrakeCommand_ >= 0.25f && speed > 3.0f;
    if (braking) {
        brakeWindowDv_ += lastSpeed_ - speed;
        brakeWindowDt_ += dt;
        brakePedalTime_ += lastBrakeCommand_ * dt;
        if (brakeWindowDt_ >= 0.5f) {
            const float a = brakeWindowDv_ / std::max(1e-3f, brakePedalTime_);
            if (a > 0.3f && a < 15.0f) {
                measuredBraking_ = measuredBraking_ > 0 ? measuredBraking_ * 0.6f + a * 0.4f : a;
            }
            brakeWindowDv_ = brakeWindowDt_ = brakePedalTime_ = 0;
        }
    } else {
        brakeWindowDv_ = brakeWindowDt_ = brakePedalTime_ = 0;
    }
    lastSpeed_ = speed;
}

void AutoDrive::drive(VehicleController& vc, float dt) {
    Rigidbody* rb = vc.rigidbody();
    const float v = vc.speed / kKmh;  // m/s, negative backwards
    if (rb && rb->kinematic()) {
        // Held at a stop: nothing to do until it lets go.
        applyPedals(vc, 0, 0, 0, false);
        lastSpeed_ = 0;
        return;
    }
    measureBraking(v, dt);
    const Transform& tr = vc.transform();
    const Vec2 heading = glm::normalize(flat(tr.forward()));
    const Vec2 rear = flat(tr.position()) + heading * rearOffset_;
    const DriveLine::Projection here = line_.project(rear, lastS_, 40);
    lastS_ = here.s;
    const float frontS = here.s + (frontOffset_ - rearOffset_);
    updateTargets(vc, frontS);
    if (state_ != State::Running) return;

    // Steering: pure pursuit on a point ahead on the line.
    const float ld = lookAhead(v);
    const Vec2 aim = line_.at(here.s + ld);
    const float angle = pursuitSteerAngle(rear, heading, aim, wheelbase_);
    const float limit = vc.steerAngle + (vc.highspeedsteerAngle - vc.steerAngle) *
                                            std::clamp(std::fabs(vc.speed) / std::max(1.0f, vc.highspeedsteerAngleAtspeed), 0.0f, 1.0f);
    const float steer = std::clamp(glm::degrees(angle) / std::max(1.0f, limit), -1.0f, 1.0f);

    // Speed: bends, the places to visit, red signals, traffic ahead.
    SpeedPlanSettings plan;
    plan.cruise = settings_.cruiseKmh / kKmh;
    plan.lateralAccel = settings_.lateralAccel;
    plan.braking = settings_.brakingShare * (measuredBraking_ > 0 ? measuredBraking_ : settings_.startBraking);
    std::vector<SpeedLimitPoint> limits, stopPoints;
    for (const Target& t : targets_) {
        const AutoDriveSettings::Approach* a = settings_.approachFor(t.tag);
        if (!a || t.finish) continue;
        // Slow from the turn off the road until back on it; the line is
        // measured at the rear axle, the place at the truck's nose.
        const float from = t.s - a->before - a->ramp, to = t.s + a->after + a->ramp * 0.5f;
        for (float x = from; x <= to; x += 4) limits.push_back({x - (frontOffset_ - rearOffset_), a->speed / kKmh});
    }
    for (Signal& sg : signals_) {
        GameObject* g = sg.object.get();
        if (!g || !g->activeInHierarchy() || !sg.collider) continue;
        const Vec2 faces = glm::normalize(flat(g->transform().forward()));
        const Vec2 at = flat(g->transform().position());
        // Only the volume across this lane, turned towards it.
        if (glm::dot(faces, line_.direction(sg.s)) > -0.7f) continue;
        if (glm::distance(line_.at(sg.s), at) > 2.5f) continue;
        const float stopAt = sg.s - sg.halfDepth - 2.0f - (frontOffset_ - rearOffset_);
        const float gap = stopAt - here.s;
        if (gap < -3 || gap > 150) { sg.goingThrough = sg.redSeen = sg.lineCrossed = false; continue; }
        // The nose at the stop line: said once, and loudly if the light was
        // already red at an earlier look (a light that turns red in this
        // very moment is the amber choice below).
        if (gap <= -2 && !sg.lineCrossed) {
            sg.lineCrossed = true;
            if (sg.collider->enabled() && sg.redSeen && !sg.goingThrough) {
                Debug::LogWarning("autodrive: crossed the stop line of the signal " + std::to_string(int(sg.s)) +
                                  " m along the road on red, at " + fixed1(v * kKmh) + " km/h");
            } else if (sg.collider->enabled()) {
                info("crossed the stop line of the signal " + std::to_string(int(sg.s)) + " m along the road as it turned red");
            }
        }
        if (!sg.collider->enabled()) {
            sg.redSeen = false;
            if (sg.goingThrough || gap > 10) {
                sg.goingThrough = false;
                continue;
            }
            if (!sg.greenSeen) {
                sg.greenSeen = true;
                info("has green at the signal " + std::to_string(int(sg.s)) + " m along the road");
            }
            continue;
        }
        // Too close to stop comfortably in the moment it turned red: go on
        // through (the junction holds the crossing traffic a few seconds).
        // A red seen before is stopped for, however hard the brakes must
        // work: by now the crossing traffic may be moving.
        if (!sg.goingThrough && !sg.redSeen) {
            AmberMoment m;
            m.toStop = gap;
            m.toLine = gap + 2.0f;
            m.speed = v;
            m.across = sg.boxEnd - (here.s + (frontOffset_ - rearOffset_)) + (frontOffset_ - tailOffset_);
            m.comfortBraking = plan.braking * 1.6f;
            m.fullBraking = plan.braking / settings_.brakingShare;
            m.clearSeconds = settings_.amberSeconds;
            m.brakeDelay = vc.brakeBuildUpTime;
            if (goesThroughAmber(m)) {
                sg.goingThrough = true;
                info("goes through the amber moment at " + std::to_string(int(sg.s)) + " m, across in " +
                     fixed1(m.across / v) + " s");
            } else if (m.speed > 3 && gap < brakingDistance(v, m.comfortBraking)) {
                info("stops hard for the light turning red at " + std::to_string(int(sg.s)) + " m: across would take " +
                     fixed1(m.across / v) + " s");
            }
        }
        sg.redSeen = true;
        if (sg.goingThrough) continue;
        // Braked too late and past the stop point, but short of the line:
        // it stops where it is. Dropping the stop there would have it
        // accelerate across the junction on a long-standing red.
        limits.push_back({std::max(stopAt, here.s), 0});
        stopPoints.push_back(limits.back());
        if (std::fabs(v) < 0.3f && gap < 8 && !sg.waitedAt) {
            sg.waitedAt = true;
            info("waits at a red signal " + std::to_string(int(sg.s)) + " m along the road");
        }
    }
    const float gap = trafficGap(vc);
    // Stop 9 m (from the nose) behind the car ahead, as if it stood; a car
    // already closer than that (cut in, or braked) is a stop right here,
    // not a point behind the truck that the plan would leave out and let
    // the truck run on into its tail.
    if (gap < 1e8f) limits.push_back({std::max(here.s, here.s + gap - 9.0f), 0});
    limits.push_back({line_.length() - 5, 0});
    stopPoints.push_back(limits.back());
    const float target = plannedSpeed(line_, here.s, limits, plan);
    // The deceleration the nearest stop ahead needs from here (a red's
    // line, the end of the road): the pedal below follows the speed error,
    // which trails a falling target by a couple of m/s, so on its own it
    // arrives at the line still rolling.
    float stopDecel = 0;
    for (const SpeedLimitPoint& lp : stopPoints) {
        const float d = lp.s - here.s;
        if (d < 0 || d > plan.horizon || v <= 0) continue;
        stopDecel = std::max(stopDecel, v * v / (2.0f * std::max(d, 0.5f)));
    }

    // Pedals.
    const float err = target - v;
    float gas = 0, brake = 0;
    bool handbrake = false;
    if (target < 0.3f && v < 0.8f) {
        handbrake = true;
    } else if (err > 0.2f) {
        gas = std::clamp(0.35f + 0.3f * err, 0.0f, 1.0f);
    } else if (err < -0.6f) {
        brake = std::clamp(-0.35f * err, 0.0f, 1.0f);
        if (err < -2.0f) brake = 1;
    }
    if (stopDecel > plan.braking * 0.9f) {
        // On the plan's braking curve or beyond it: brake as hard as that
        // stop takes, from what a full pedal has been measured to give.
        gas = 0;
        brake = std::max(brake, std::clamp(stopDecel / (plan.braking / settings_.brakingShare), 0.0f, 1.0f));
    }
    if (brake > 0 && v < 1.0f) { brake = 0; handbrake = true; }  // the brake at a standstill would reverse

    // A truck that wants to move and does not: stuck against something.
    if (target > 2 && std::fabs(v) < 0.3f) stuckTime_ += dt; else stuckTime_ = 0;
    if (stuckTime_ > settings_.stuckSeconds) {
        fail("stuck at " + std::to_string(int(here.s)) + " m along the road");
        return;
    }
    logTimer_ += dt;
    if (logTimer_ >= settings_.logSeconds) {
        logTimer_ = 0;
        info("at " + std::to_string(int(here.s)) + " m, " + fixed1(vc.speed) + " km/h (plan " + fixed1(target * kKmh) +
             "), off the line " + fixed1(here.lateral) + " m, braking " + fixed1(plan.braking) + " m/s2, gas " +
             fixed1(gas) + " brake " + fixed1(brake) + (handbrake ? " handbrake" : "") +
             (gap < 1e8f ? ", car ahead at " + fixed1(gap) + " m" : ""));
    }
    applyPedals(vc, gas, brake, steer, handbrake);
}

void AutoDrive::applyPedals(VehicleController& vc, float gas, float brake, float steer, bool handbrake) {
    lastBrakeCommand_ = brake;
    setKey("space", handbrake);
    if (mode_ == Mode::Pedals) {
        Input::state().setAxisOverride("Throttle", gas);
        Input::state().setAxisOverride("Brake", brake);
        Input::state().setAxisOverride("Horizontal", steer);
        return;
    }
    // Keys: each pedal on or off; the steering in pulses, a key held while
    // the wheels are short of where they should be. Both are measured in
    // the lock the speed allows, as a driver watches the truck turn: at
    // speed that lock is a small part of the whole, and pulses judged on
    // the key's own travel steered in steps of it.
    setKey("w", gas > 0.3f);
    setKey("s", brake > 0.3f && !(gas > 0.3f));
    if (brake > 0.3f) lastBrakeCommand_ = 1;
    const float lock = vc.steerAngle + (vc.highspeedsteerAngle - vc.steerAngle) *
                                           std::clamp(std::fabs(vc.speed) / std::max(1.0f, vc.highspeedsteerAngleAtspeed), 0.0f, 1.0f);
    const float range = std::max(0.5f, vc.steerRange());
    const float wanted = std::clamp(steer * lock / range, -1.0f, 1.0f);
    const float wheel = vc.steerAngleNow / range;
    const float band = 0.04f;
    const bool right = wanted > wheel + band || (wanted > 0.95f);
    const bool left = wanted < wheel - band || (wanted < -0.95f);
    setKey("d", right && !left);
    setKey("a", left && !right);
}

}  // namespace platform
