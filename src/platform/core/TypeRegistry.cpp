#include "platform/core/TypeRegistry.h"

#include <map>

namespace platform {
namespace {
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

ComponentType& TypeRegistry::add(const std::string& name) {
    auto& slot = types()[name];
    if (!slot) slot = std::make_unique<ComponentType>();
    return *slot;
}

}  // namespace platform
