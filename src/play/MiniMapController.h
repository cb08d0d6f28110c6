#pragma once
// MiniMapController: the minimap panel of the play HUD. The panel's image
// shows what the map camera sees (scene data points the camera at a render
// texture and the image at the same texture, and moves the camera); this
// component does not move the camera.
//
// It keeps a class-wide registry of scene objects that appear on the map as
// icons (RegisterMapObject / RemoveMapObject; MinimapIcon does both for the
// object it sits on) and, every frame once it knows the truck, puts each
// icon where the map camera sees its object, pinned to the panel's border
// when the object is outside the camera's view. Icons of objects more than
// 20 m from the truck are hidden; the distance is taken over the ground (x
// and z), so a height difference never hides an icon.
//
// The registry outlives scenes. An entry whose object or icon has gone
// (destroyed without RemoveMapObject, or ended with a scene) is dropped at
// the next draw, with a warning.
//
// Scene data: {"type": "MiniMapController", "mapCamera": "/MapCameraRig/MapCamera"}
// on an object with a RectTransform (the panel).
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/render/Camera.h"
#include "play/MapObject.h"

namespace game {

class MiniMapController : public platform::Component {
    TRUCK_COMPONENT(MiniMapController)
public:
    // Icons farther than this from the truck (over the ground) are hidden.
    static constexpr float kIconRange = 20.0f;

    static inline platform::RunLocal<std::vector<MapObject>> mapObjects;

    platform::Handle<platform::GameObject> playerPos;  // the truck, set by SetPlayer
    platform::Handle<platform::Camera> mapCamera;
    platform::Handle<platform::GameObject> truckIcon;  // kept for scene data; the pointer stands for the truck
    bool setP = false;

    // Appends an entry for `o` with a copy of the icon image `i` (hidden
    // until the next draw places it). A missing object or image is an error
    // line and registers nothing.
    static void RegisterMapObject(platform::GameObject* o, const platform::Image* i);
    // Destroys the icons of every entry for `o` and removes those entries;
    // the others keep their order.
    static void RemoveMapObject(const platform::GameObject* o);

    void Start() override;
    void Update() override;
    void SetPlayer();
    void DrawMapIcons();

private:
    // Drops entries whose object or icon no longer exists.
    static void dropLostEntries();
    bool reportedNoCamera_ = false;
    std::vector<MapObject> snapshot_;  // this frame's entries, its storage kept from frame to frame
};

}  // namespace game
