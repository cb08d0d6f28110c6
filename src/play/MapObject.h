#pragma once
// One entry of the minimap's registry: a scene object and the copy of an
// icon image that stands for it on the panel. The entry owns the icon: the
// icon is destroyed when the entry is removed.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace game {

struct MapObject {
    platform::Handle<platform::Image> icon;
    platform::Handle<platform::GameObject> owner;
};

}  // namespace game
