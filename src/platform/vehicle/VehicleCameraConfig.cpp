/*
 * Registers the per-vehicle camera settings by text name, each bound to its public member.
 */
#include "platform/vehicle/VehicleCameraConfig.h"

namespace platform {

TRUCK_REGISTER(VehicleCameraConfig) {
    r.field("automatic", &VehicleCameraConfig::automatic);
    r.field("distance", &VehicleCameraConfig::distance);
    r.field("height", &VehicleCameraConfig::height);
}

}  // namespace platform
