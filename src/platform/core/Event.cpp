/*
 * Runs the calls bound to an event and reads, checks and prints those bindings. Reading resolves
 * each target and method while the JSON is parsed, but keeps only a handle and names. Invoke
 * therefore looks the component and method up again on every run, and logs and skips a call that
 * no longer resolves. Reading likewise carries on past a bad entry, so one pass can report several
 * faults.
 */
#include "platform/core/Event.h"

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace platform {

void Event::Invoke(const MethodArg& value) const {
    for (const EventCall& call : calls) {
        GameObject* g = call.target.get();
        if (!g) {
            Debug::LogError("Event: target of " + call.component + "." + call.method + " is missing");
            continue;
        }
        Component* c = g->componentOfType(call.component);
        const MethodInfo* m = c ? c->type().method(call.method) : nullptr;
        if (!m) {
            Debug::LogError("Event: " + g->path() + " has no " + call.component + "." + call.method);
            continue;
        }
        // An empty arg means none was bound. With Invoke(0.5f), a call bound with 3 still gets 3,
        // while one bound without an argument gets 0.5.
        const MethodArg& arg = std::holds_alternative<std::monostate>(call.arg) ? value : call.arg;
        Engine::guarded(c, m->name.c_str(), [&] { m->call(*c, arg); });
    }
    for (auto& fn : listeners_) Engine::guarded(nullptr, "event listener", [&] { fn(); });
}

// Int refuses 3.0, which JSON holds as a float, while Float accepts a plain 3. None refuses any
// argument, even null.
static bool argMatches(const Json& a, MethodSignature s) {
    switch (s) {
        case MethodSignature::None: return false;
        case MethodSignature::Int: return a.is_number_integer();
        case MethodSignature::Float: return a.is_number();
        case MethodSignature::Bool: return a.is_boolean();
        case MethodSignature::String: return a.is_string();
    }
    return false;
}

bool FieldCodec<Event>::read(const Json& j, Event& out, ReadContext& ctx) {
    if (!j.is_array()) { ctx.error("expected a list of calls, got " + jsonTypeName(j)); return false; }
    Event result;
    bool ok = true;
    for (const Json& c : j) {
        if (!c.is_object() || !c.contains("target") || !c.contains("method") || !c["method"].is_string()) {
            ctx.error("a call needs \"target\" and \"method\"");
            ok = false;
            continue;
        }
        GameObject* target = ctx.resolveObject(c["target"]);
        if (!target) { ok = false; continue; }
        const std::string method = c["method"].get<std::string>();
        std::string compName = c.contains("component") && c["component"].is_string() ? c["component"].get<std::string>() : "";
        Component* comp = nullptr;
        for (auto& k : target->components()) {
            // Without a component name, the first component in the object's order that has the
            // method wins.
            if ((compName.empty() || k->type().name == compName) && k->type().method(method)) { comp = k.get(); break; }
        }
        if (!comp) {
            ctx.error("no component " + (compName.empty() ? std::string("") : compName + " ") + "on " + target->path() +
                      " has a method \"" + method + "\"");
            ok = false;
            continue;
        }
        const MethodInfo* m = comp->type().method(method);
        // Stores the type name found, not compName, which may be empty and would give Invoke
        // nothing to look up.
        EventCall call{Handle<GameObject>(target), comp->type().name, method, {}};
        if (c.contains("arg")) {
            const Json& a = c["arg"];
            if (!argMatches(a, m->signature)) {
                ctx.error("method \"" + method + "\" takes " + signatureName(m->signature) + "; the argument does not fit");
                ok = false;
                continue;
            }
            switch (m->signature) {
                case MethodSignature::Int: call.arg = a.get<int>(); break;
                case MethodSignature::Float: call.arg = a.get<float>(); break;
                case MethodSignature::Bool: call.arg = a.get<bool>(); break;
                case MethodSignature::String: call.arg = a.get<std::string>(); break;
                default: break;
            }
        }
        result.calls.push_back(std::move(call));
    }
    // All or nothing: one bad entry leaves out as it was. Event's assignment copies only calls, so
    // listeners already added to out survive.
    if (ok) out = result;
    return ok;
}

// Gives, for example, [/GameManager GameManager.SetLevel], leaving out bound arguments and runtime
// listeners.
std::string FieldCodec<Event>::text(const Event& e) {
    std::string s;
    for (auto& c : e.calls) {
        if (!s.empty()) s += ", ";
        s += (c.target ? c.target->path() : std::string("None")) + " " + c.component + "." + c.method;
    }
    return "[" + s + "]";
}

}  // namespace platform
