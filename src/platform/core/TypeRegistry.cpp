/*
 * Keeps the process-wide table of component types by name and turns enum values from scene data
 * into an index or a number. TRUCK_REGISTER blocks fill the table through add() during static
 * initialisation; later, find() and all() hand out pointers to the entries, which stay valid
 * because no entry is removed here.
 */
#include "platform/core/TypeRegistry.h"

#include <climits>
#include <map>

#include "platform/core/Json.h"

namespace platform {
namespace {
// A function-local static is built on first use, so registrations running in other .cpp files
// before main() find it ready whatever their order.
std::map<std::string, std::unique_ptr<ComponentType>>& types() {
    static std::map<std::string, std::unique_ptr<ComponentType>> t;
    return t;
}
}  // namespace

const char* signatureName(MethodSignature s) {
    switch (s) {
        case MethodSignature::None: return "()";
        case MethodSignature::Int: return "(int)";
        case MethodSignature::Float: return "(float)";
        case MethodSignature::Bool: return "(bool)";
        case MethodSignature::String: return "(string)";
    }
    return "()";
}

const FieldInfo* ComponentType::field(const std::string& n) const {
    for (auto& f : fields) if (f->name == n) return f.get();
    return nullptr;
}

const MethodInfo* ComponentType::method(const std::string& n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::find(const std::string& name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : it->second.get();
}

std::vector<const ComponentType*> TypeRegistry::all() {
    std::vector<const ComponentType*> out;
    for (auto& [n, t] : types()) out.push_back(t.get());
    return out;
}

bool readEnumValue(const Json& value, const std::vector<std::string>& names, size_t& index, int& number, bool& byName,
                   ReadContext& ctx) {
    if (value.is_string()) {
        const std::string& given = value.get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == given) { index = i; byName = true; return true; }
        }
        std::string known;
        for (auto& n : names) known += (known.empty() ? "" : ", ") + n;
        ctx.error("unknown value \"" + given + "\" (one of: " + known + ")");
        return false;
    }
    if (value.is_number_integer()) {
        std::int64_t v = 0;
        // The bounds are those of int, so a value accepted within them survives the cast below. It
        // is not checked against `names`.
        if (!readInteger(value, INT_MIN, INT_MAX, v, ctx)) return false;
        number = static_cast<int>(v);
        byName = false;
        return true;
    }
    ctx.error("expected a name or an integer");
    return false;
}

ComponentType& TypeRegistry::add(const std::string& name) {
    // operator[] makes an empty slot for a new name; a known name gets its existing object back,
    // so earlier pointers to it stay good.
    auto& slot = types()[name];
    if (!slot) slot = std::make_unique<ComponentType>();
    return *slot;
}

}  // namespace platform
