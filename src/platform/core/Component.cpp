/*
 * Connects a component to the engine's services: switching it on or off reaches the engine's
 * lists, while coroutines and delayed calls go to the engine's schedulers with this component as
 * their owner. Most of these calls use Engine::get(), which throws when no engine is current; the
 * destructor asks for the current engine instead and copes with none.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

// The two lists are tested first so that a component with nothing scheduled costs no scheduler
// call.
Component::~Component() {
    if (Engine* e = Engine::current()) {
        if (!routines_.empty()) e->routines().stopAllOf(*this);
        if (!calls_.empty()) e->delayedCalls().cancelAll(*this);
    }
    ObjectTable::remove(id_);
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

// On an inactive object only the flag changes and no callback runs.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_ || !owner_->activeInHierarchy()) return;
    Engine& e = Engine::get();
    if (on) e.componentActivated(*this);
    else e.componentDeactivated(*this);
}

// Only the object's activity counts here; a disabled component may still start a routine. A
// refusal returns an empty handle.
RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (owner_ ? owner_->name() : std::string("?")) + "' is inactive (" + type().name + ")");
        return {};
    }
    return Engine::get().routines().start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::get().routines().stop(handle); }

void Component::StopAllCoroutines() { Engine::get().routines().stopAllOf(*this); }

static const MethodInfo* invokable(const Component& c, std::string_view name) {
    const MethodInfo* m = c.type().method(std::string(name));
    if (m && m->signature == MethodSignature::None) return m;
    // Only a refused call pays for naming where it came from.
    const std::string where = c.type().name + " on " + c.gameObject().path();
    if (!m) Debug::LogError("Invoke: " + where + " has no method \"" + std::string(name) + "\"");
    else Debug::LogError("Invoke: " + where + " method \"" + std::string(name) + "\" takes an argument");
    return nullptr;
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    if (const MethodInfo* m = invokable(*this, method)) {
        // The final 0 means no repeat. InvokeRepeating passes the same for an interval of zero or
        // less, so it then acts like Invoke.
        Engine::get().delayedCalls().schedule(*this, *m, delaySeconds, 0);
    }
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    if (const MethodInfo* m = invokable(*this, method)) {
        Engine::get().delayedCalls().schedule(*this, *m, delaySeconds, repeatSeconds > 0 ? repeatSeconds : 0);
    }
}

void Component::CancelInvoke(std::string_view method) { Engine::get().delayedCalls().cancel(*this, method); }

void Component::CancelInvoke() { Engine::get().delayedCalls().cancelAll(*this); }

bool Component::IsInvoking(std::string_view method) const {
    return Engine::get().delayedCalls().isInvoking(*this, method);
}

// Reads the component's own list, so unlike the named form it needs no engine.
bool Component::IsInvoking() const { return !calls_.empty(); }

}  // namespace platform
