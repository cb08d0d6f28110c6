#include "play/RouteGuide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/TreeWalk.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/RoadPath.h"
#include "play/LevelManager.h"
#include "truck/TrailerTrigger.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(RouteGuide) {
    r.validate([](const RouteGuide& g, ReadContext& ctx) {
        if (g.tags.size() != g.names.size()) ctx.errorAt("names", "needs one name for each of the tags");
    });
    r.field("panel", &RouteGuide::panel);
    r.field("arrow", &RouteGuide::arrow);
    r.field("label", &RouteGuide::label);
    r.field("tags", &RouteGuide::tags);
    r.field("names", &RouteGuide::names);
    r.field("finishTag", &RouteGuide::finishTag);
    r.field("finishName", &RouteGuide::finishName);
    r.field("passedMetres", &RouteGuide::passedMetres);
    r.field("offRoadMetres", &RouteGuide::offRoadMetres);
}

std::string RouteGuide::distanceText(float metres) {
    char buf[32];
    if (metres < 19.5f) std::snprintf(buf, sizeof buf, "%d m", int(std::lround(std::max(0.0f, metres))));
    else if (metres < 995) std::snprintf(buf, sizeof buf, "%d m", int(std::lround(std::max(0.0f, metres) / 10)) * 10);
    else std::snprintf(buf, sizeof buf, "%.1f km", metres / 1000);
    return buf;
}

float RouteGuide::arrowDegrees(const Vec2& heading, const Vec2& toPlace) {
    // A place to the right (x) of the heading turns the arrow clockwise,
    // which is a negative turn about the screen's z axis.
    const float cross = heading.x * toPlace.y - heading.y * toPlace.x;
    const float dot = heading.x * toPlace.x + heading.y * toPlace.y;
    return glm::degrees(std::atan2(cross, dot));
}

RouteGuide::Reading RouteGuide::read(const Transform& truck, const std::vector<GroundBox>& body, const GroundBox& volume) {
    const Vec2 at = flat(truck.position());
    // From inside the volume's outline (the page is on its way) the arrow
    // points at its middle rather than at the truck itself.
    const Vec2 aim = volume.contains(at) ? volume.centre : volume.nearest(at);
    Reading r;
    r.metres = body.empty() ? glm::length(aim - at) : gapBetween(body, volume);
    r.arrowDegrees = arrowDegrees(flat(truck.forward()), aim - at);
    return r;
}

std::vector<GroundBox> RouteGuide::truckBody(GameObject& truck) {
    if (&truck != truck_.get()) {
        truck_ = &truck;
        truckBoxes_.clear();
        forEachInTree(truck, [&](GameObject& g) {
            for (BoxCollider* b : g.GetComponents<BoxCollider>()) {
                if (!b->isTrigger) truckBoxes_.push_back(b);
            }
        });
    }
    std::vector<GroundBox> body;
    for (const Handle<BoxCollider>& h : truckBoxes_) {
        const BoxCollider* b = h.get();
        if (b && b->enabled() && b->gameObject().activeInHierarchy()) body.push_back(GroundBox::of(*b));
    }
    return body;
}

static GroundBox volumeBox(GameObject& volume) {
    if (const BoxCollider* b = volume.GetComponent<BoxCollider>()) return GroundBox::of(*b);
    GroundBox point;
    point.centre = flat(volume.transform().position());
    return point;
}

bool RouteGuide::collect(GameObject& level) {
    places_.clear();
    road_ = DriveLine();
    truckS_ = -1;
    RoadPath* road = level.GetComponentInChildren<RoadPath>();
    if (!road) return false;
    road_ = road->groundLine();
    if (road_.empty()) return false;
    Place finish;
    forEachInTree(level, [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        const std::string& tag = g.tag();
        const float s = road_.project(flat(g.transform().position())).s;
        if (tag == finishTag) {
            if (!finish.volume.get()) finish = {&g, finishName, s, true};
            return;
        }
        const auto it = std::find(tags.begin(), tags.end(), tag);
        if (it != tags.end()) places_.push_back({&g, names[size_t(it - tags.begin())], s});
    });
    std::sort(places_.begin(), places_.end(), [](const Place& a, const Place& b) { return a.s < b.s; });
    // The finish comes last whatever lies beyond it, and is never passed.
    if (finish.volume.get()) places_.push_back(finish);
    return !places_.empty();
}

const RouteGuide::Place* RouteGuide::next(float truckS) const {
    for (const Place& p : places_) {
        GameObject* v = p.volume.get();
        if (!v) continue;
        if (!p.finish && (!v->activeInHierarchy() || truckS > p.s + passedMetres)) continue;
        return &p;
    }
    return nullptr;
}

void RouteGuide::Update() {
    GameObject* shown = panel.get();
    if (!shown) return;
    TrailerTrigger* coupling = TrailerTrigger::_instance.get();
    if (coupling && coupling->trailerAttached) hitched_ = true;
    LevelManager* lm = LevelManager::instance.get();
    GameObject* level = lm ? &lm->gameObject() : nullptr;
    if (level != level_.get()) {
        level_ = level;
        places_.clear();
        if (level) collect(*level);
    }
    const Place* place = nullptr;
    if (hitched_ && coupling && !places_.empty()) {
        const Transform& truck = coupling->gameObject().transform();
        // Near the last place found along the road, so a winding road's
        // other leg does not steal it; far from there (the truck was put
        // back at a spawn, or left the road across a bend) the nearest.
        DriveLine::Projection here = road_.project(flat(truck.position()), truckS_);
        if (here.distance > 25) here = road_.project(flat(truck.position()));
        // Out in the fields the nearest point of the road says little about
        // how far along the rig has come (going round a stop's building it
        // jumps past the stop), so progress counts only on or beside the road.
        if (here.distance <= offRoadMetres || truckS_ < 0) truckS_ = here.s;
        place = next(truckS_);
        if (place) {
            const Reading r = read(truck, truckBody(coupling->gameObject()), volumeBox(*place->volume));
            if (GameObject* a = arrow.get()) a->transform().setLocalEulerAngles({0, 0, r.arrowDegrees});
            if (Text* t = label.get()) t->text = place->name + "  " + distanceText(r.metres);
        }
    }
    const bool show = place != nullptr;
    if (shown->activeSelf() != show) shown->SetActive(show);
}

}  // namespace game
