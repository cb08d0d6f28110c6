#pragma once
// RouteGuide: once the trailer is hitched, a small panel at the top of the
// HUD names the next place of the level ("Petrol station 240 m") and turns
// an arrow towards it, so a player who missed a turn or left the road can
// find the way again; the minimap alone shows too little for that.
//
// The places are the level's volumes with one of `tags` (named by the same
// index of `names`), taken in the order the level's road meets them, and
// the finish last. A place counts as done once the game has switched its
// volume off (a stop that has been used) or once the truck is more than
// `passedMetres` along the road beyond it (a stop driven past is not
// pointed back at); away from the road, by more than `offRoadMetres`, the
// rig's progress along it is held where it was. Before the hitch the hitch
// hint guides instead.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/vehicle/RouteFollower.h"
#include "play/GroundBox.h"

namespace platform {
class BoxCollider;
class Text;
class Transform;
}  // namespace platform

namespace game {

class RouteGuide : public platform::Component {
    TRUCK_COMPONENT(RouteGuide)
public:
    platform::Handle<platform::GameObject> panel;  // shown while there is a place to point at
    platform::Handle<platform::GameObject> arrow;  // turned about its z axis; points up at rest
    platform::Handle<platform::Text> label;
    std::vector<std::string> tags;
    std::vector<std::string> names;
    std::string finishTag = "FinishTrigger";
    std::string finishName = "Finish";
    float passedMetres = 60;
    float offRoadMetres = 25;  // further from the road than this, progress along it is not counted

    void Update() override;

    // "7 m" close by (to the metre, where a driver lines up), "240 m"
    // below a kilometre (to 10 m), "1.2 km" from there.
    static std::string distanceText(float metres);
    // What the guide shows for a place: the gap from the truck's body to the
    // place's volume as it lies (0 once they touch), and the arrow's turn
    // towards the volume's nearest point from the truck's middle.
    struct Reading {
        float metres = 0;
        float arrowDegrees = 0;
    };
    static Reading read(const platform::Transform& truck, const std::vector<GroundBox>& body, const GroundBox& volume);
    // The arrow's turn on screen, in degrees counter-clockwise, for a place
    // seen from a heading (both in the ground plane, x right, z forward).
    static float arrowDegrees(const platform::Vec2& heading, const platform::Vec2& toPlace);

private:
    struct Place {
        platform::Handle<platform::GameObject> volume;
        std::string name;
        float s = 0;
        bool finish = false;
    };
    bool collect(platform::GameObject& level);
    const Place* next(float truckS) const;
    std::vector<GroundBox> truckBody(platform::GameObject& truck);

    platform::Handle<platform::GameObject> level_;
    std::vector<Place> places_;
    platform::DriveLine road_;
    platform::Handle<platform::GameObject> truck_;
    std::vector<platform::Handle<platform::BoxCollider>> truckBoxes_;
    float truckS_ = -1;
    bool hitched_ = false;
};

}  // namespace game
