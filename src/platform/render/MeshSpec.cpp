/*
 * Reads a mesh description from scene data into a checked MeshSpec, and turns a spec into geometry
 * when asked. The codec's read fills a local spec and assigns it to the output only when every
 * check has passed, so a failed read leaves the caller's value as it was. build() then makes the
 * mesh, sharing kinds other than roads through a per-engine cache of weak pointers. The cache key
 * is text(), so what text() prints decides which specs count as the same mesh.
 */
#include "platform/render/MeshSpec.h"

#include <cmath>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/render/Primitives.h"
#include "platform/render/TerrainMesh.h"
#include "platform/render/ShapedPrimitives.h"

namespace platform {
namespace {

// An absent key succeeds and leaves the default already in `out`. `out` is written before the
// range check, so after a false return it may hold the refused value; callers here give up their
// local spec in that case.
bool readNumber(const Json& j, const char* key, float& out, ReadContext& ctx) {
    if (!j.contains(key)) return true;
    const Json& v = j.at(key);
    if (!v.is_number()) { ctx.error(std::string(key) + ": expected a number, got " + jsonTypeName(v)); return false; }
    out = v.get<float>();
    // Written as a negated comparison so that NaN is refused too.
    if (!(out > 0) || !std::isfinite(out)) { ctx.error(std::string(key) + ": must be a positive number"); return false; }
    return true;
}

// Every point, so two shapes that differ anywhere never share a cached mesh.
std::string pointsText(const std::vector<Vec2>& points) {
    std::string t = "[";
    for (const Vec2& p : points) t += toText(p.x) + "," + toText(p.y) + ";";
    return t + "]";
}

// Both bounds are inclusive, and an absent key keeps the default. The range is checked as long
// long before narrowing to int, so a huge number is refused instead of wrapping into range. A
// value written as 3.0 is not an integer to the JSON library and is refused.
bool readCount(const Json& j, const char* key, int& out, int lo, int hi, ReadContext& ctx) {
    if (!j.contains(key)) return true;
    const Json& v = j.at(key);
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
        ctx.error(std::string(key) + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return false;
    }
    out = v.get<int>();
    return true;
}

// Shape-specific keys of the shaped primitives; their faults name the key.
bool readShape(const Json& j, MeshSpec& s, ReadContext& ctx) {
    using K = MeshSpec::Kind;
    // Per-kind defaults go in before any key is read, so a key in the data still overrides them.
    if (s.kind == K::Tyre) { s.radius = 0.5f; s.width = 0.3f; s.innerRadius = 0.3f; }
    if (s.kind == K::Rim) { s.radius = 0.3f; s.width = 0.3f; s.count = 6; }
    // Not read with readNumber, which refuses 0; here 0 is a valid bevel.
    if (j.contains("bevel")) {
        const Json& v = j.at("bevel");
        if (!v.is_number() || !(v.get<float>() >= 0) || !std::isfinite(v.get<float>())) {
            ctx.error("bevel: must be a number of 0 or more");
            return false;
        }
        s.bevel = v.get<float>();
    }
    if (!readNumber(j, "width", s.width, ctx) || !readNumber(j, "innerRadius", s.innerRadius, ctx)) return false;
    if (!readCount(j, "segments", s.segments, 3, 128, ctx)) return false;
    // Both keys fill the same field, whatever the kind. If an object has both, `spokes` is read
    // last and wins.
    if (!readCount(j, "treads", s.count, 0, 128, ctx) || !readCount(j, "spokes", s.count, 0, 32, ctx)) return false;
    if (s.kind == K::Extrude || s.kind == K::Lathe) {
        const char* key = s.kind == K::Extrude ? "outline" : "profile";
        if (!j.contains(key)) { ctx.error(std::string("needs \"") + key + "\""); return false; }
        if (!FieldCodec<std::vector<Vec2>>::read(j.at(key), s.points, ctx)) return false;
        // Only an extrude needs a convex outline; the check has to follow the codec, which fills
        // the points.
        if (s.kind == K::Extrude && !primitives::convexOutline(s.points)) {
            ctx.error("outline: must be a convex outline of three or more points enclosing an area");
            return false;
        }
        if (s.kind == K::Lathe) {
            if (s.points.size() < 2) { ctx.error("profile: needs two or more points"); return false; }
            for (const Vec2& p : s.points) {
                // x is the distance from the axis. Zero is allowed, so a profile may touch the
                // axis.
                if (!(p.x >= 0)) { ctx.error("profile: a radius must be 0 or more"); return false; }
            }
        }
    }
    return true;
}

// Leaves `k` alone when the name is unknown. "cube" maps to Box, so both names give the same cache
// key and share a mesh. Road and Terrain are absent because they are chosen by their own object
// keys.
bool readKind(const std::string& s, MeshSpec::Kind& k) {
    static const std::map<std::string, MeshSpec::Kind> names = {
        {"box", MeshSpec::Kind::Box},       {"cube", MeshSpec::Kind::Box},    {"cylinder", MeshSpec::Kind::Cylinder},
        {"sphere", MeshSpec::Kind::Sphere}, {"plane", MeshSpec::Kind::Plane}, {"quad", MeshSpec::Kind::Quad},
        {"bevelBox", MeshSpec::Kind::BevelBox}, {"extrude", MeshSpec::Kind::Extrude}, {"lathe", MeshSpec::Kind::Lathe},
        {"tyre", MeshSpec::Kind::Tyre},     {"rim", MeshSpec::Kind::Rim}};
    auto it = names.find(s);
    if (it == names.end()) return false;
    k = it->second;
    return true;
}

// Round shapes many times over in a level (trees, wheels) get a coarse
// stand-in for when they are small on screen: a sphere past 12 radii
// (about 50 pixels across at 720 lines), a wheel past 30 (treads and spokes
// are a few pixels by then).
void addFarVersion(const MeshSpec& s, const MeshPtr& m) {
    if (!m) return;
    using K = MeshSpec::Kind;
    if (s.kind == K::Sphere) m->setFarVersion(primitives::sphere(s.radius, 12, 8), 12);
    if (s.kind == K::Tyre) {
        const float h = s.width / 2;
        // A plain band of 12 segments without treads. With radius 0.52, inner radius 0.31 and
        // width 0.36, h is 0.18 and the profile runs (0.31, -0.18), (0.52, -0.18), (0.52, 0.18),
        // (0.31, 0.18).
        m->setFarVersion(primitives::lathe({{s.innerRadius, -h}, {s.radius, -h}, {s.radius, h}, {s.innerRadius, h}}, 12), 30);
    }
    if (s.kind == K::Rim) m->setFarVersion(primitives::cylinder(s.radius, s.width, 10), 30);
}

}  // namespace

namespace {
// The weak pointers keep no mesh alive. An expired entry stays under its key until the next build
// with that key replaces it.
struct PrimitiveMeshCache {
    std::map<std::string, std::weak_ptr<Mesh>> meshes;
};
}  // namespace

// Kind None gives nullptr without touching `error`, so a null result alone does not mean failure.
// Only a road can set `error`.
MeshPtr MeshSpec::build(std::string& error) const {
    if (kind == Kind::None) return nullptr;
    // Roads must stay out of the cache: their text() holds just the point count and width, so two
    // different roads could have the same key.
    if (kind == Kind::Road) return buildRoadStrip(road, error);
    // Shared while anything of the current engine uses them; rebuilt after
    // the last user goes.
    auto& cache = currentService<PrimitiveMeshCache>().meshes;
    // Any field that shapes a cached mesh must appear in text(), or specs that differ in it would
    // share one mesh. Fields the kind ignores are left out on purpose of sharing: two boxes that
    // differ only in radius use the same mesh.
    const std::string key = text();
    if (auto it = cache.find(key); it != cache.end()) {
        if (MeshPtr m = it->second.lock()) return m;
    }
    MeshPtr m;
    switch (kind) {
        case Kind::Box: m = primitives::box(size); break;
        case Kind::Cylinder: m = primitives::cylinder(radius, height); break;
        case Kind::Sphere: m = primitives::sphere(radius); break;
        case Kind::Plane: m = primitives::plane(size.x, size.y, uvRepeat); break;
        case Kind::Quad: m = primitives::quad(); break;
        // `terrain` must be set by now. read() refuses a spec without it; code that fills a spec
        // by hand has to do the same.
        case Kind::Terrain: m = buildTerrainMesh(*terrain, uvSize); break;
        case Kind::BevelBox: m = primitives::bevelBox(size, bevel); break;
        case Kind::Extrude: m = primitives::extrude(points, width, bevel); break;
        case Kind::Lathe: m = primitives::lathe(points, segments); break;
        case Kind::Tyre: m = primitives::tyre(radius, width, innerRadius, count); break;
        case Kind::Rim: m = primitives::rim(radius, width, count); break;
        default: break;
    }
    // Attached before the mesh is cached and returned, so everyone who shares it gets the far
    // version as well.
    addFarVersion(*this, m);
    cache[key] = m;
    return m;
}

// Serves both as display text and as the cache key. Each primitive prints the values its builder
// receives. A terrain is known by its path, so two height maps with one path and uvSize share a
// mesh.
std::string MeshSpec::text() const {
    switch (kind) {
        case Kind::None: return "None";
        case Kind::Box: return "box" + toText(size);
        case Kind::Cylinder: return "cylinder(r=" + toText(radius) + ", h=" + toText(height) + ")";
        case Kind::Sphere: return "sphere(r=" + toText(radius) + ")";
        case Kind::Plane: return "plane(" + toText(size.x) + " x " + toText(size.y) + ", uv " + toText(uvRepeat.x) + " x " + toText(uvRepeat.y) + ")";
        case Kind::Quad: return "quad";
        case Kind::Road: return "road(" + std::to_string(road.points.size()) + " points, width " + toText(road.width) + ")";
        case Kind::Terrain: return "terrain(" + (terrain ? terrain->path : std::string("none")) + ", uv " + toText(uvSize) + ")";
        case Kind::BevelBox: return "bevelBox" + toText(size) + "(bevel " + toText(bevel) + ")";
        case Kind::Extrude: return "extrude(" + pointsText(points) + ", w=" + toText(width) + ", bevel " + toText(bevel) + ")";
        case Kind::Lathe: return "lathe(" + pointsText(points) + ", " + std::to_string(segments) + " segments)";
        case Kind::Tyre:
            return "tyre(r=" + toText(radius) + ", w=" + toText(width) + ", inner " + toText(innerRadius) + ", " + std::to_string(count) + " treads)";
        case Kind::Rim: return "rim(r=" + toText(radius) + ", w=" + toText(width) + ", " + std::to_string(count) + " spokes)";
    }
    return "None";
}

// Accepts null (an empty spec of kind None), a bare name, or an object. In an object "road" is
// looked for first, then "terrain", then "primitive", so the earlier key wins when several are
// present.
bool FieldCodec<MeshSpec>::read(const Json& j, MeshSpec& out, ReadContext& ctx) {
    MeshSpec s;
    if (j.is_null()) { out = s; return true; }
    if (j.is_string()) {
        if (!readKind(j.get<std::string>(), s.kind)) {
            ctx.error("unknown mesh \"" + j.get<std::string>() + "\" (box, cylinder, sphere, plane, quad, or {\"road\": ...} or {\"terrain\": ...})");
            return false;
        }
        // A bare name has no room for the points these two kinds are built from.
        if (s.kind == MeshSpec::Kind::Extrude || s.kind == MeshSpec::Kind::Lathe) {
            ctx.error("mesh \"" + j.get<std::string>() + "\" needs its outline: write it as {\"primitive\": ...}");
            return false;
        }
        out = s;
        return true;
    }
    if (!j.is_object()) { ctx.error("expected a mesh name or object, got " + jsonTypeName(j)); return false; }
    if (j.contains("road")) {
        const Json& r = j.at("road");
        if (!r.is_object()) { ctx.error("road: expected an object with points and width"); return false; }
        s.kind = MeshSpec::Kind::Road;
        if (!r.contains("points") || !FieldCodec<std::vector<Vec3>>::read(r.at("points"), s.road.points, ctx)) {
            // The codec never ran if the key is missing, so that case needs its own message.
            if (!r.contains("points")) ctx.error("road: needs \"points\"");
            return false;
        }
        if (r.contains("banking") && !FieldCodec<std::vector<float>>::read(r.at("banking"), s.road.banking, ctx)) return false;
        if (!readNumber(r, "width", s.road.width, ctx) || !readNumber(r, "uvLength", s.road.uvLength, ctx)) return false;
        std::string error;
        // Builds the road just to test it, so a bad one is reported while reading the data. The
        // mesh is dropped, and a later build() makes it again.
        if (!s.build(error)) { ctx.error("road: " + error); return false; }
        out = s;
        return true;
    }
    if (j.contains("terrain")) {
        s.kind = MeshSpec::Kind::Terrain;
        if (!FieldCodec<std::shared_ptr<Heightfield>>::read(j.at("terrain"), s.terrain, ctx)) return false;
        // The codec may succeed yet leave no height map; build() dereferences the pointer, so that
        // is refused here.
        if (!s.terrain) { ctx.error("terrain: needs a height map path"); return false; }
        if (!readNumber(j, "uvSize", s.uvSize, ctx)) return false;
        out = s;
        return true;
    }
    // The order matters: at() throws on a missing key and get() on a non-string, so both are ruled
    // out before the name is looked up.
    if (!j.contains("primitive") || !j.at("primitive").is_string() || !readKind(j.at("primitive").get<std::string>(), s.kind)) {
        ctx.error("expected \"primitive\": box, cylinder, sphere, plane, quad, bevelBox, extrude, lathe, tyre or rim (or a \"road\")");
        return false;
    }
    if (j.contains("size")) {
        const Json& v = j.at("size");
        // A plane takes two numbers, width and depth, kept in x and y. An object that gives no
        // size gets 10 by 10.
        if (s.kind == MeshSpec::Kind::Plane) {
            Vec2 p;
            if (!FieldCodec<Vec2>::read(v, p, ctx)) return false;
            s.size = {p.x, p.y, 0};
        } else if (!FieldCodec<Vec3>::read(v, s.size, ctx)) {
            return false;
        }
    } else if (s.kind == MeshSpec::Kind::Plane) {
        s.size = {10, 10, 0};
    }
    if (j.contains("uvRepeat") && !FieldCodec<Vec2>::read(j.at("uvRepeat"), s.uvRepeat, ctx)) return false;
    // Must run before radius is read, because it sets the tyre and rim default radius and would
    // overwrite a value from the data.
    if (!readShape(j, s, ctx)) return false;
    if (!readNumber(j, "radius", s.radius, ctx) || !readNumber(j, "height", s.height, ctx)) return false;
    // Waits until both radii are final. A tyre with radius 0.25 and no innerRadius is refused,
    // since the default 0.3 is not below 0.25; equal radii are refused too.
    if (s.kind == MeshSpec::Kind::Tyre && !(s.innerRadius < s.radius)) {
        ctx.error("innerRadius: must be less than radius");
        return false;
    }
    out = s;
    return true;
}

}  // namespace platform
