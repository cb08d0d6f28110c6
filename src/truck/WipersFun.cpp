/*
 * Registers speed as a named field and raises a flag at start.
 */
#include "truck/WipersFun.h"

namespace game {

TRUCK_REGISTER(WipersFun) { r.field("speed", &WipersFun::speed); }

void WipersFun::Start() { wipersActivated = true; }

}  // namespace game
