#include "platform/core/FieldCodec.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unknown value";
    }
}

bool readFloats(const Json& j, float* out, size_t n, ReadContext& ctx) {
    if (!j.is_array() || j.size() != n) {
        ctx.error("expected a list of " + std::to_string(n) + " numbers, got " + jsonTypeName(j));
        return false;
    }
    float tmp[4];
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) { ctx.error("expected a number at position " + std::to_string(i)); return false; }
        tmp[i] = j[i].get<float>();
        if (!std::isfinite(tmp[i])) { ctx.error("number at position " + std::to_string(i) + " is not finite"); return false; }
    }
    for (size_t i = 0; i < n; ++i) out[i] = tmp[i];
    return true;
}

bool FieldCodec<Quat>::read(const Json& j, Quat& q, ReadContext& ctx) {
    if (j.is_object() && j.contains("quat")) {
        float v[4];
        if (!readFloats(j["quat"], v, 4, ctx)) return false;
        Quat r(v[3], v[0], v[1], v[2]);
        if (glm::length(r) < 1e-6f) { ctx.error("quaternion has zero length"); return false; }
        q = glm::normalize(r);
        return true;
    }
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
        float v[4] = {1, 1, 1, 1};
        if (!readFloats(j, v, j.size(), ctx)) return false;
        c = {v[0], v[1], v[2], v[3]};
        return true;
    }
    ctx.error("expected a colour, got " + jsonTypeName(j));
    return false;
}

std::string objectText(const GameObject* go) { return go ? go->path() : "None"; }

std::string componentText(const Component* c) {
    return c ? c->gameObject().path() + " (" + c->type().name + ")" : "None";
}

}  // namespace platform
