/*
 * Looks the hooks up in the current engine at every call.
 */
#include "platform/vehicle/VehicleHooks.h"

#include "platform/core/Engine.h"

namespace platform {

VehicleHooks& VehicleHooks::get() { return currentService<VehicleHooks>(); }

}  // namespace platform
