/*
 * Registers the mask component, which has no fields of its own.
 */
#include "platform/ui/RectMask2D.h"

namespace platform {

TRUCK_REGISTER(RectMask2D) {}

}  // namespace platform
