/*
 * Turns parsed JSON values into typed field values, checking type and range before anything is
 * stored. Each reader reports its fault through the ReadContext and returns false, leaving the
 * caller's output as it was. Scalar and list readers share a few helpers: floatValue decides what
 * fits a float, readFloats applies it to short lists, and the vector, rotation and list-form
 * colour codecs build on that. Integer codecs go through readInteger or readUnsigned, which word
 * their faults in integerFault.
 */
#include "platform/core/FieldCodec.h"

#include <cfloat>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"

namespace platform {

std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        // Signed and unsigned storage is a detail of the library, so both read as "an integer" in
        // messages.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unknown value";
    }
}

bool jsonIsNull(const Json& j) { return j.is_null(); }

bool jsonListSize(const Json& j, size_t& size, ReadContext& ctx) {
    if (!j.is_array()) { ctx.error("expected a list, got " + jsonTypeName(j)); return false; }
    size = j.size();
    return true;
}

// No bounds check: `list` must be an array and i below the size that jsonListSize gave.
const Json& jsonElement(const Json& list, size_t i) { return list[i]; }

bool readAssetPath(const Json& j, std::string& path, ReadContext& ctx) {
    if (!j.is_string()) { ctx.error("expected an asset path, got " + jsonTypeName(j)); return false; }
    path = j.get<std::string>();
    return true;
}

bool FieldCodec<bool>::read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) { ctx.error("expected true or false, got " + jsonTypeName(j)); return false; }
    out = j.get<bool>();
    return true;
}

bool FieldCodec<std::string>::read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) { ctx.error("expected a string, got " + jsonTypeName(j)); return false; }
    out = j.get<std::string>();
    return true;
}

namespace {

std::string rangeText(const std::string& min, const std::string& max) { return " (" + min + " to " + max + ")"; }

// A whole number written so large that the library kept it as a double.
bool isHugeWholeNumber(const Json& j) {
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    // 9.2e18 lies just below 2^63. So 1e20 counts as a huge integer, while 3.0 and 2.5 do not and
    // are reported as the wrong type.
    return std::isfinite(d) && std::floor(d) == d && std::fabs(d) >= 9.2e18;
}

// Tells a whole number that does not fit from a value that is no integer. For an 8-bit signed
// field, 300 gives "integer 300 is out of range (-128 to 127)", while 1.5 gives "expected an
// integer, got a number".
void integerFault(const Json& j, const std::string& range, ReadContext& ctx) {
    if (isHugeWholeNumber(j) || j.is_number_integer()) ctx.error("integer " + j.dump() + " is out of range" + range);
    else ctx.error("expected an integer, got " + jsonTypeName(j));
}

// A number as a float, or why it cannot be one.
bool floatValue(const Json& j, float& out, std::string& why) {
    if (!j.is_number()) { why = "expected a number, got " + jsonTypeName(j); return false; }
    const double d = j.get<double>();
    if (!std::isfinite(d)) { why = "number is not finite"; return false; }
    // Compared as a double, before the cast, because converting a double beyond float's range is
    // undefined behaviour.
    if (std::fabs(d) > FLT_MAX) { why = "number " + j.dump() + " is too large for a float (at most 3.4e38)"; return false; }
    out = static_cast<float>(d);
    return true;
}

}  // namespace

bool readInteger(const Json& j, std::int64_t min, std::int64_t max, std::int64_t& out, ReadContext& ctx) {
    const std::string range = rangeText(std::to_string(min), std::to_string(max));
    // Must come before the is_number_integer test, which is also true for unsigned values. Read as
    // int64, 18446744073709551615 would turn into -1 and could pass the range check.
    if (j.is_number_unsigned()) {
        const std::uint64_t v = j.get<std::uint64_t>();
        // A negative max would become a huge number in the cast and let everything through, so it
        // is tested first.
        if (max < 0 || v > static_cast<std::uint64_t>(max)) { integerFault(j, range, ctx); return false; }
        out = static_cast<std::int64_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const std::int64_t v = j.get<std::int64_t>();
        if (v < min || v > max) { integerFault(j, range, ctx); return false; }
        out = v;
        return true;
    }
    integerFault(j, range, ctx);
    return false;
}

bool readUnsigned(const Json& j, std::uint64_t max, std::uint64_t& out, ReadContext& ctx) {
    const std::string range = rangeText("0", std::to_string(max));
    if (j.is_number_unsigned()) {
        const std::uint64_t v = j.get<std::uint64_t>();
        if (v > max) { integerFault(j, range, ctx); return false; }
        out = v;
        return true;
    }
    integerFault(j, range, ctx);  // negative integers land here too
    return false;
}

bool FieldCodec<float>::read(const Json& j, float& out, ReadContext& ctx) {
    std::string why;
    if (!floatValue(j, out, why)) { ctx.error(why); return false; }
    return true;
}

bool FieldCodec<double>::read(const Json& j, double& out, ReadContext& ctx) {
    if (!j.is_number()) { ctx.error("expected a number, got " + jsonTypeName(j)); return false; }
    const double d = j.get<double>();
    if (!std::isfinite(d)) { ctx.error("number is not finite"); return false; }
    out = d;
    return true;
}

// Reads exactly n numbers; n may be at most 4, the size of tmp. `out` must point to n floats in a
// row, as callers passing &v.x rely on.
bool readFloats(const Json& j, float* out, size_t n, ReadContext& ctx) {
    if (!j.is_array() || j.size() != n) {
        ctx.error("expected a list of " + std::to_string(n) + " numbers, got " + jsonTypeName(j));
        return false;
    }
    float tmp[4];
    for (size_t i = 0; i < n; ++i) {
        std::string why;
        if (!floatValue(j[i], tmp[i], why)) { ctx.error("at position " + std::to_string(i) + ": " + why); return false; }
    }
    // Copied only once all elements have passed, so a fault at position 2 does not leave the first
    // two changed.
    for (size_t i = 0; i < n; ++i) out[i] = tmp[i];
    return true;
}

bool FieldCodec<Quat>::read(const Json& j, Quat& q, ReadContext& ctx) {
    if (j.is_object() && j.contains("quat")) {
        float v[4];
        if (!readFloats(j["quat"], v, 4, ctx)) return false;
        // The data lists x, y, z, w but the constructor takes w first, so [0, 0, 0, 1] becomes the
        // identity rotation.
        Quat r(v[3], v[0], v[1], v[2]);
        // A length this close to zero gives no usable direction to normalise.
        if (glm::length(r) < 1e-6f) { ctx.error("quaternion has zero length"); return false; }
        q = glm::normalize(r);
        return true;
    }
    // Everything else is taken as Euler angles, so an object without "quat" is reported as not
    // being a list of 3 numbers.
    Vec3 e;
    if (!readFloats(j, &e.x, 3, ctx)) return false;
    q = eulerDegrees(e);
    return true;
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool FieldCodec<Color>::read(const Json& j, Color& c, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float v[4] = {1, 1, 1, 1};
            // Runs three times for 7 characters and four times for 9. "#FF8000" gives 1, 128/255
            // (about 0.502) and 0, and alpha keeps its preset 1.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
                if (hi < 0 || lo < 0) { ctx.error("bad colour \"" + s + "\""); return false; }
                v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            c = {v[0], v[1], v[2], v[3]};
            return true;
        }
        ctx.error("bad colour \"" + s + "\" (use #RRGGBB, #RRGGBBAA or [r, g, b, a])");
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // With three elements readFloats leaves v[3] alone, so the colour is opaque.
        float v[4] = {1, 1, 1, 1};
        if (!readFloats(j, v, j.size(), ctx)) return false;
        c = {v[0], v[1], v[2], v[3]};
        return true;
    }
    ctx.error("expected a colour, got " + jsonTypeName(j));
    return false;
}

// Gives the scene path, or "None" for a null pointer, such as an empty handle.
std::string objectText(const GameObject* go) { return go ? go->path() : "None"; }

std::string componentText(const Component* c) {
    return c ? c->gameObject().path() + " (" + c->type().name + ")" : "None";
}

}  // namespace platform
