#include "platform/vehicle/VehicleHooks.h"

namespace platform {

VehicleHooks& VehicleHooks::get() {
    static VehicleHooks hooks;
    return hooks;
}

}  // namespace platform
