#pragma once
// A persistent event: a list of calls bound in scene data to registered
// methods of components by name (a button's onClick, a slider's
// onValueChanged, a tween's completion). Bindings are checked when the
// scene loads; a bad binding is a load fault, never a silent no-op.
//
// Scene data: "onClick": [{"target": "/GameManager", "component":
// "GameManager", "method": "PausebtnClicked"}, {"target": ..., "method":
// "SetLevel", "arg": 3}]
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

struct EventCall {
    Handle<GameObject> target;
    std::string component;
    std::string method;
    MethodArg arg;
};

class Event {
public:
    std::vector<EventCall> calls;

    // Runtime listeners (not copied with the object).
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }

    // Runs every bound call and listener, each behind the error boundary.
    // `value` is passed to calls bound without an argument of their own
    // (a slider's new value, for instance).
    void Invoke(const MethodArg& value = {}) const;
    bool empty() const { return calls.empty() && listeners_.empty(); }

    Event() = default;
    Event(const Event& o) : calls(o.calls) {}
    Event& operator=(const Event& o) { calls = o.calls; return *this; }

private:
    std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldCodec<Event> {
    static bool read(const Json& j, Event& out, ReadContext& ctx);
    static std::string text(const Event& e);
    static void remap(Event& e, const RemapTable& table) {
        for (auto& c : e.calls) c.target.setId(table.map(c.target.id()));
    }
};

}  // namespace platform
