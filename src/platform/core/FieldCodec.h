#pragma once
// How a field's value is read from scene data, written as text (for
// scenario queries and logs) and re-pointed when an object tree is copied.
//
// FieldCodec<T> is specialised for every field type the scene data knows:
// bool, int, float, double, std::string, Vec2/3/4, Quat, Color, enums (see
// TypeBuilder::enumField), weak handles to objects and components, assets
// (std::shared_ptr<A> for A derived from Asset), events and std::vector of
// any of these. Modules add their own structs by specialising it.
//
// Only the JSON library's declarations are included here: every codec that
// looks inside a value is defined in a .cpp file (include
// "platform/core/Json.h" there), so the templates below reach values only
// through the small helpers declared with them.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

using Json = nlohmann::json;

class GameObject;
class Component;

// Maps ids of a template tree to the ids of its copy.
struct RemapTable {
    std::unordered_map<ObjectId, ObjectId, ObjectIdHash> ids;
    ObjectId map(ObjectId id) const {
        auto it = ids.find(id);
        return it == ids.end() ? id : it->second;
    }
};

// What a codec may ask of the loader while reading one field.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Reports a fault in the field being read (the loader adds file, object
    // path, component and field).
    virtual void error(const std::string& message) = 0;
    // Reports a fault of a named field (load-time checks of a whole component).
    virtual void errorAt(const std::string& field, const std::string& message) { error(field + ": " + message); }
    // Resolves a reference: "/A/B" from the file's root, "./B" below the
    // component's object, "#id" by id, {"prefab": "Prefabs/X"} a template.
    // Returns nullptr after reporting an error; a JSON null gives nullptr
    // with no error.
    virtual GameObject* resolveObject(const Json& ref) = 0;
    // Resolves a reference to a component: the object as above, then the
    // first component accepted by `accepts`.
    virtual Component* resolveComponent(const Json& ref, const std::function<bool(Component*)>& accepts,
                                        const std::string& typeName) = 0;
    // Loads an asset (material, clip, texture …) by path through its type's
    // loader; reports and returns nullptr on failure.
    virtual std::shared_ptr<void> loadAsset(const std::string& kind, const std::string& path,
                                            const std::function<std::shared_ptr<void>(const std::string&, std::string&)>& loader) = 0;
};

// Base of every asset type a field can name by path.
struct Asset {
    std::string path;
    virtual ~Asset() = default;
};

// Loader of an asset type: modules specialise AssetTraits<A> with
//   static constexpr const char* kind = "material";
//   static std::shared_ptr<A> load(const std::string& path, std::string& error);
template <class A>
struct AssetTraits;

template <class T, class Enable = void>
struct FieldCodec;

std::string jsonTypeName(const Json& j);

// What the templates need to know of a value without the library's full
// definition.
bool jsonIsNull(const Json& j);
// The length of a list, or an error (and false) if `j` is not one.
bool jsonListSize(const Json& j, size_t& size, ReadContext& ctx);
const Json& jsonElement(const Json& list, size_t i);
// An asset path: false with an error unless `j` is a string.
bool readAssetPath(const Json& j, std::string& path, ReadContext& ctx);

// Whole numbers in [min, max]; anything else (a fraction, a number out of
// the range the field can hold) is a fault rather than a silently cut value.
bool readInteger(const Json& j, std::int64_t min, std::int64_t max, std::int64_t& out, ReadContext& ctx);
bool readUnsigned(const Json& j, std::uint64_t max, std::uint64_t& out, ReadContext& ctx);

template <>
struct FieldCodec<bool> {
    static bool read(const Json& j, bool& out, ReadContext& ctx);
    static std::string text(bool v) { return toText(v); }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static bool read(const Json& j, I& out, ReadContext& ctx) {
        if constexpr (std::is_signed_v<I>) {
            std::int64_t v = 0;
            if (!readInteger(j, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), v, ctx)) return false;
            out = static_cast<I>(v);
        } else {
            std::uint64_t v = 0;
            if (!readUnsigned(j, std::numeric_limits<I>::max(), v, ctx)) return false;
            out = static_cast<I>(v);
        }
        return true;
    }
    static std::string text(I v) { return std::to_string(v); }
};

// Finite numbers the field's type can hold (a float field refuses 1e39
// rather than reading it as infinity).
template <>
struct FieldCodec<float> {
    static bool read(const Json& j, float& out, ReadContext& ctx);
    static std::string text(float v) { return toText(v); }
};
template <>
struct FieldCodec<double> {
    static bool read(const Json& j, double& out, ReadContext& ctx);
    static std::string text(double v) { return toText(v); }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const Json& j, std::string& out, ReadContext& ctx);
    static std::string text(const std::string& v) { return v; }
};

bool readFloats(const Json& j, float* out, size_t n, ReadContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static bool read(const Json& j, Vec2& v, ReadContext& ctx) { return readFloats(j, &v.x, 2, ctx); }
    static std::string text(const Vec2& v) {
        std::string s = "(";
        s += toText(v.x);
        s += ", ";
        s += toText(v.y);
        s += ")";
        return s;
    }
};
template <>
struct FieldCodec<Vec3> {
    static bool read(const Json& j, Vec3& v, ReadContext& ctx) { return readFloats(j, &v.x, 3, ctx); }
    static std::string text(const Vec3& v) { return toText(v); }
};
template <>
struct FieldCodec<Vec4> {
    static bool read(const Json& j, Vec4& v, ReadContext& ctx) { return readFloats(j, &v.x, 4, ctx); }
    static std::string text(const Vec4& v) {
        std::string s = "(";
        for (int i = 0; i < 4; ++i) {
            if (i) s += ", ";
            s += toText(v[i]);
        }
        s += ")";
        return s;
    }
};
// A rotation: three Euler angles in degrees, or {"quat": [x, y, z, w]}.
template <>
struct FieldCodec<Quat> {
    static bool read(const Json& j, Quat& q, ReadContext& ctx);
    static std::string text(const Quat& q) { return toText(q); }
};
// A colour: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static bool read(const Json& j, Color& c, ReadContext& ctx);
    static std::string text(const Color& c) { return toText(c); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        size_t n = 0;
        if (!jsonListSize(j, n, ctx)) return false;
        std::vector<T> result(n);
        bool ok = true;
        for (size_t i = 0; i < n; ++i) ok = FieldCodec<T>::read(jsonElement(j, i), result[i], ctx) && ok;
        if (ok) out = std::move(result);
        return ok;
    }
    static std::string text(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + FieldCodec<T>::text(v[i]);
        return s + "]";
    }
    static void remap(std::vector<T>& v, const RemapTable& table) {
        if constexpr (requires(T& e) { FieldCodec<T>::remap(e, table); }) {
            for (auto& e : v) FieldCodec<T>::remap(e, table);
        }
    }
};

std::string objectText(const GameObject* go);
std::string componentText(const Component* c);

template <class T>
struct FieldCodec<Handle<T>> {
    static bool read(const Json& j, Handle<T>& out, ReadContext& ctx) {
        if (jsonIsNull(j)) { out.reset(); return true; }
        if constexpr (std::is_same_v<T, GameObject>) {
            GameObject* go = ctx.resolveObject(j);
            if (!go) return false;
            out = Handle<T>(go);
        } else {
            Component* c = ctx.resolveComponent(j, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; },
                                                T::staticType().name);
            if (!c) return false;
            out = Handle<T>(dynamic_cast<T*>(c));
        }
        return true;
    }
    static std::string text(const Handle<T>& h) {
        if constexpr (std::is_same_v<T, GameObject>) return objectText(h.get());
        else return componentText(h.get());
    }
    static void remap(Handle<T>& h, const RemapTable& table) { h.setId(table.map(h.id())); }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static bool read(const Json& j, std::shared_ptr<A>& out, ReadContext& ctx) {
        if (jsonIsNull(j)) { out.reset(); return true; }
        std::string path;
        if (!readAssetPath(j, path, ctx)) return false;
        auto p = ctx.loadAsset(AssetTraits<A>::kind, path,
                               [](const std::string& path, std::string& err) -> std::shared_ptr<void> {
                                   return AssetTraits<A>::load(path, err);
                               });
        if (!p) return false;
        out = std::static_pointer_cast<A>(p);
        return true;
    }
    static std::string text(const std::shared_ptr<A>& a) { return a ? a->path : "None"; }
};

}  // namespace platform
