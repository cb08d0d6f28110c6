/*
 * Eight handlers without parameters, registered by name for scene events to call, each switch one
 * approach's box collider through setVolume. No state is kept here: the collider's enabled flag is
 * the only record, so repeating a handler changes nothing more. A handler touches its own approach
 * alone, so turning one green leaves the others as they were, and the caller must run their red
 * handlers too.
 */
#include "traffic/SignalBtnsHandler.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(SignalBtnsHandler) {
    r.field("SignalOne", &SignalBtnsHandler::SignalOne);
    r.field("SignalTwo", &SignalBtnsHandler::SignalTwo);
    r.field("SignalThree", &SignalBtnsHandler::SignalThree);
    r.field("SignalFour", &SignalBtnsHandler::SignalFour);
    r.method("signalonegreenbtn", &SignalBtnsHandler::signalonegreenbtn);
    r.method("signaloneredbtn", &SignalBtnsHandler::signaloneredbtn);
    r.method("signaltwogreenbtn", &SignalBtnsHandler::signaltwogreenbtn);
    r.method("signaltworedbtn", &SignalBtnsHandler::signaltworedbtn);
    r.method("signalthreegreenbtn", &SignalBtnsHandler::signalthreegreenbtn);
    r.method("signalthreeredbtn", &SignalBtnsHandler::signalthreeredbtn);
    r.method("signalfourgreenbtn", &SignalBtnsHandler::signalfourgreenbtn);
    r.method("signalfourrednbtn", &SignalBtnsHandler::signalfourrednbtn);
    // Checks in advance what setVolume relies on: an object behind each reference and a
    // BoxCollider on it.
    r.validate([](const SignalBtnsHandler& h, ReadContext& ctx) {
        const std::pair<const char*, const SignalBtnsHandler::ObjectRef*> volumes[] = {
            {"SignalOne", &h.SignalOne}, {"SignalTwo", &h.SignalTwo},
            {"SignalThree", &h.SignalThree}, {"SignalFour", &h.SignalFour}};
        for (auto& [field, ref] : volumes) {
            const GameObject* g = ref->get();
            if (!g) ctx.errorAt(field, "no stop volume");
            else if (!g->GetComponent<BoxCollider>()) ctx.errorAt(field, g->path() + " has no BoxCollider");
        }
    });
}

void SignalBtnsHandler::setVolume(const ObjectRef& signal, bool closed) {
    // Only the collider is switched; the object itself stays active. The reference is followed
    // before need sees anything, so need covers a missing collider and not an unset signal.
    need(signal->GetComponent<BoxCollider>(), "BoxCollider on a stop volume")->setEnabled(closed);
}

void SignalBtnsHandler::signalonegreenbtn() { setVolume(SignalOne, false); }
void SignalBtnsHandler::signaloneredbtn() { setVolume(SignalOne, true); }
void SignalBtnsHandler::signaltwogreenbtn() { setVolume(SignalTwo, false); }
void SignalBtnsHandler::signaltworedbtn() { setVolume(SignalTwo, true); }
void SignalBtnsHandler::signalthreegreenbtn() { setVolume(SignalThree, false); }
void SignalBtnsHandler::signalthreeredbtn() { setVolume(SignalThree, true); }
void SignalBtnsHandler::signalfourgreenbtn() { setVolume(SignalFour, false); }
void SignalBtnsHandler::signalfourrednbtn() { setVolume(SignalFour, true); }

}  // namespace game
