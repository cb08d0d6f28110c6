/*
 * Registers the names under which scene files set the shared test components' fields, and under
 * which methods can be called; a field left out here is an unknown field to the loader.
 */
#include "TestComponents.h"

namespace coretest {

TRUCK_REGISTER(Recorder) {
    r.field("value", &Recorder::value);
    r.method("Ping", &Recorder::Ping);
    r.method("Boom", &Recorder::Boom);
}

TRUCK_REGISTER(RefHolder) {
    r.field("target", &RefHolder::target);
    r.field("recorder", &RefHolder::recorder);
    r.field("list", &RefHolder::list);
    r.field("speed", &RefHolder::speed);
    r.field("label", &RefHolder::label);
}

TRUCK_REGISTER(Faulty) { r.field("nothing", &Faulty::nothing); }
TRUCK_REGISTER(Killer) { r.field("victim", &Killer::victim); }

}  // namespace coretest
