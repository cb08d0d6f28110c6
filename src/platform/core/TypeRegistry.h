#pragma once
// The component registry: one registration per component type names the
// type, its fields (for scene data, copies, the inspector and scenario
// queries) and its named methods (for delayed calls, buttons and tween
// handlers). Lookups by string happen at load and bind time, never in a
// per-frame loop.
//
// Usage, in the component's header:
//     class FuelManager : public platform::Component {
//         TRUCK_COMPONENT(FuelManager)
//     public:
//         float FullTankCost = 100;
//         void CancelBtnClicked();
//     };
// and in its .cpp:
//     TRUCK_REGISTER(FuelManager) {
//         r.field("FullTankCost", &FuelManager::FullTankCost);
//         r.method("CancelBtnClicked", &FuelManager::CancelBtnClicked);
//     }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace platform {

class Component;

// Argument of a bound method call: none, int, float, bool or string.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class MethodSignature { None, Int, Float, Bool, String };
const char* signatureName(MethodSignature s);

struct MethodInfo {
    std::string name;
    MethodSignature signature = MethodSignature::None;
    std::function<void(Component&, const MethodArg&)> call;
};

struct FieldInfo {
    std::string name;
    virtual ~FieldInfo() = default;
    virtual bool read(Component& c, const Json& value, ReadContext& ctx) const = 0;
    virtual std::string text(const Component& c) const = 0;
    virtual void remap(Component& c, const RemapTable& table) const = 0;
};

struct ComponentType {
    std::string name;
    std::function<Component*()> create;
    std::function<Component*(const Component&)> clone;
    std::vector<std::shared_ptr<FieldInfo>> fields;
    std::unordered_map<std::string, MethodInfo> methods;
    // Checks that need the whole loaded tree (a vehicle without wheels, a
    // body without mass); run by the scene loader after every field is read,
    // reporting through ReadContext::error, so a fault stops the load.
    std::function<void(const Component&, ReadContext&)> validate;
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;

    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

class TypeRegistry {
public:
    static const ComponentType* find(const std::string& name);
    static std::vector<const ComponentType*> all();
    static ComponentType& add(const std::string& name);
};

template <class T, class C, class F>
struct MemberField final : FieldInfo {
    F C::*member;
    bool read(Component& c, const Json& value, ReadContext& ctx) const override {
        return FieldCodec<F>::read(value, static_cast<T&>(c).*member, ctx);
    }
    std::string text(const Component& c) const override {
        return FieldCodec<F>::text(static_cast<const T&>(c).*member);
    }
    void remap(Component& c, const RemapTable& table) const override {
        if constexpr (requires(F& v) { FieldCodec<F>::remap(v, table); }) {
            FieldCodec<F>::remap(static_cast<T&>(c).*member, table);
        }
    }
};

// Reads an enum field's value: one of `names` (its index in `index`) or an
// integer (in `number`, `byName` false); reports the names it knows.
bool readEnumValue(const Json& value, const std::vector<std::string>& names, size_t& index, int& number, bool& byName,
                   ReadContext& ctx);

template <class T, class C, class E>
struct EnumField final : FieldInfo {
    E C::*member;
    std::vector<std::pair<std::string, E>> names;
    std::vector<std::string> nameList;
    bool read(Component& c, const Json& value, ReadContext& ctx) const override {
        size_t index = 0;
        int number = 0;
        bool byName = false;
        if (!readEnumValue(value, nameList, index, number, byName, ctx)) return false;
        static_cast<T&>(c).*member = byName ? names[index].second : static_cast<E>(number);
        return true;
    }
    std::string text(const Component& c) const override {
        E v = static_cast<const T&>(c).*member;
        for (auto& [n, e] : names) if (e == v) return n;
        return std::to_string(static_cast<int>(v));
    }
    void remap(Component&, const RemapTable&) const override {}
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}

    template <class F, class C>
    TypeBuilder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        auto f = std::make_shared<MemberField<T, C, F>>();
        f->name = std::string(name);  // a move: GCC 12 misreads the copy from a literal (-Wrestrict)
        f->member = member;
        t_.fields.push_back(f);
        return *this;
    }

    template <class E, class C>
    TypeBuilder& enumField(const char* name, E C::*member, std::vector<std::pair<std::string, E>> names) {
        auto f = std::make_shared<EnumField<T, C, E>>();
        f->name = std::string(name);  // a move: GCC 12 misreads the copy from a literal (-Wrestrict)
        f->member = member;
        f->names = std::move(names);
        for (auto& n : f->names) f->nameList.push_back(n.first);
        t_.fields.push_back(f);
        return *this;
    }

    template <class C>
    TypeBuilder& method(const char* name, void (C::*fn)()) {
        return add(name, MethodSignature::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class C>
    TypeBuilder& method(const char* name, void (C::*fn)(int)) {
        return add(name, MethodSignature::Int, [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        });
    }
    template <class C>
    TypeBuilder& method(const char* name, void (C::*fn)(float)) {
        return add(name, MethodSignature::Float, [fn](Component& c, const MethodArg& a) {
            float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                    : std::holds_alternative<int>(a) ? static_cast<float>(std::get<int>(a)) : 0.0f;
            (static_cast<T&>(c).*fn)(v);
        });
    }
    template <class C>
    TypeBuilder& method(const char* name, void (C::*fn)(bool)) {
        return add(name, MethodSignature::Bool, [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<bool>(a) && std::get<bool>(a));
        });
    }
    template <class C>
    TypeBuilder& method(const char* name, void (C::*fn)(const std::string&)) {
        return add(name, MethodSignature::String, [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string());
        });
    }
    // A method bound to any callable taking the component (for wrappers).
    TypeBuilder& methodFn(const char* name, MethodSignature sig, std::function<void(T&, const MethodArg&)> fn) {
        return add(name, sig, [fn](Component& c, const MethodArg& a) { fn(static_cast<T&>(c), a); });
    }

    // A load-time check of the component in its loaded (dormant) tree.
    TypeBuilder& validate(std::function<void(const T&, ReadContext&)> fn) {
        t_.validate = [fn](const Component& c, ReadContext& ctx) { fn(static_cast<const T&>(c), ctx); };
        return *this;
    }

    // Take the fields and methods registered for a base component type.
    template <class B>
    TypeBuilder& inherit() {
        static_assert(std::is_base_of_v<B, T>);
        const ComponentType& b = B::staticType();
        t_.fields.insert(t_.fields.begin(), b.fields.begin(), b.fields.end());
        for (auto& [n, m] : b.methods) t_.methods.emplace(n, m);
        return *this;
    }

private:
    TypeBuilder& add(const char* name, MethodSignature sig, std::function<void(Component&, const MethodArg&)> fn) {
        t_.methods[name] = MethodInfo{name, sig, std::move(fn)};
        return *this;
    }
    ComponentType& t_;
};

template <class T>
ComponentType* defineComponentType(const char* name, void (*registerFn)(TypeBuilder<T>&)) {
    ComponentType& t = TypeRegistry::add(name);
    t.name = name;
    if constexpr (std::is_default_constructible_v<T>) t.create = [] { return static_cast<Component*>(new T()); };
    if constexpr (std::is_copy_constructible_v<T>) {
        t.clone = [](const Component& c) { return static_cast<Component*>(new T(static_cast<const T&>(c))); };
    }
    t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    TypeBuilder<T> b(t);
    registerFn(b);
    return &t;
}

}  // namespace platform

// In the class body of a component.
#define TRUCK_COMPONENT(T)                                                            \
public:                                                                               \
    static const ::platform::ComponentType& staticType();                            \
    const ::platform::ComponentType& type() const override { return staticType(); } \
                                                                                      \
private:

// In the component's .cpp file, in the component's namespace, followed by a
// block that registers fields and methods through `r`.
#define TRUCK_REGISTER(T)                                                                    \
    static void truckRegister_##T(::platform::TypeBuilder<T>& r);                            \
    const ::platform::ComponentType& T::staticType() {                                       \
        static ::platform::ComponentType* t = ::platform::defineComponentType<T>(#T, &truckRegister_##T); \
        return *t;                                                                           \
    }                                                                                        \
    [[maybe_unused]] static const bool truckRegistered_##T = (T::staticType(), true);        \
    static void truckRegister_##T([[maybe_unused]] ::platform::TypeBuilder<T>& r)
