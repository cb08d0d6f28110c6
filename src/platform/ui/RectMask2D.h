#pragma once
// RectMask2D: what lies below this object is drawn, and takes the pointer,
// only inside this object's rectangle (a scroll view's viewport, a
// minimap panel). Masks inside masks clip to both.
#include "platform/core/Engine.h"

namespace platform {

class RectMask2D : public Component {
    TRUCK_COMPONENT(RectMask2D)
};

}  // namespace platform
