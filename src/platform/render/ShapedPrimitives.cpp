/*
 * Builds meshes from 2D outlines in two ways: extrude pushes a convex outline along x, and
 * appendLathe revolves a profile about y. Both rely on counter-clockwise order, because outward
 * takes the right-hand side of an edge as the outside, so the callers first drop repeated points
 * where needed and reverse outlines that turn the other way. bevelBox is an extrusion, while tyre
 * and rim are revolved bodies with appendBox pieces added to the same builder. Input that cannot
 * make a shape in extrude or lathe gives an empty mesh, not a null pointer.
 */
#include "platform/render/ShapedPrimitives.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace platform::primitives {
namespace {

constexpr float kTiny = 1e-6f;

// Twice the signed area of a closed outline (positive when it turns
// counter-clockwise, first coordinate across, second up).
float twiceArea(const std::vector<Vec2>& p) {
    // The shoelace sum: a unit square listed counter-clockwise gives 2, the same square listed
    // clockwise gives -2.
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

// The outward normal of the edge a -> b of a counter-clockwise outline.
Vec2 outward(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // The edge turned a quarter clockwise: (0, 0) to (1, 0), the bottom of a counter-clockwise
    // square, gives (0, -1). An edge too short to have a direction gives zero rather than a
    // division by nearly nothing.
    return len > kTiny ? Vec2{d.y / len, -d.x / len} : Vec2{0, 0};
}

// Drops points that repeat their predecessor (the outline's edges must all
// have a length for their normals).
std::vector<Vec2> withoutRepeats(const std::vector<Vec2>& in, bool closed) {
    std::vector<Vec2> out;
    for (const Vec2& p : in) {
        if (!out.empty() && glm::length(p - out.back()) < kTiny) continue;
        out.push_back(p);
    }
    // In a closed outline the last point also neighbours the first, a pair the loop above does not
    // compare.
    if (closed && out.size() > 1 && glm::length(out.front() - out.back()) < kTiny) out.pop_back();
    return out;
}

// The outline moved `d` inwards along every edge (a convex outline, turning
// counter-clockwise): each corner moves to where its two offset edges meet.
std::vector<Vec2> inset(const std::vector<Vec2>& p, float d) {
    std::vector<Vec2> out(p.size());
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 n1 = outward(p[(i + n - 1) % n], p[i]);
        const Vec2 n2 = outward(p[i], p[(i + 1) % n]);
        // k is 1 plus the cosine of the angle between the two normals. Dividing their sum by it
        // makes the move exactly d along each one: at a right angle k is 1, so the corner moves d
        // in from both edges. The floor of 0.05 limits how far a needle-sharp corner can travel.
        const float k = 1.0f + n1.x * n2.x + n1.y * n2.y;
        out[i] = p[i] - (n1 + n2) * (d / std::max(k, 0.05f));
    }
    return out;
}

// Outline points are (z, y), so the second coordinate becomes the height and the first the depth.
// Normals built by hand must use the same order.
Vec3 side(Vec2 zy, float x) { return {x, zy.y, zy.x}; }

// A closed box with arbitrary axes: `u`, `v`, `w` are its half extents as
// vectors (at right angles to each other).
void appendBox(MeshBuilder& b, Vec3 centre, Vec3 u, Vec3 v, Vec3 w) {
    const Vec3 axes[3] = {u, v, w};
    for (int a = 0; a < 3; ++a) {
        // Each axis in turn is the face direction and the other two span the face. The four
        // vertices are not shared with other faces, which keeps the edges hard.
        const Vec3 n = axes[a], p = axes[(a + 1) % 3], q = axes[(a + 2) % 3];
        for (float s : {1.0f, -1.0f}) {
            const Vec3 c = centre + n * s;
            // The axes are half extents, not unit vectors, so each needs a length above zero to
            // give a normal.
            const Vec3 nn = glm::normalize(n) * s;
            const uint32_t i0 = b.vertex(c - p - q, nn, {0, 0});
            const uint32_t i1 = b.vertex(c + p - q, nn, {1, 0});
            const uint32_t i2 = b.vertex(c + p + q, nn, {1, 1});
            const uint32_t i3 = b.vertex(c - p + q, nn, {0, 1});
            b.quad(i0, i1, i2, i3);
        }
    }
}

// Revolves `profile` (already counter-clockwise with the axis, see lathe)
// about y into `b`.
void appendLathe(MeshBuilder& b, const std::vector<Vec2>& profile, int segments) {
    float along = 0;
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vec2 p0 = profile[k], p1 = profile[k + 1];
        // One normal serves the whole segment: its x part points away from the axis and its y part
        // along it. The ring is smooth, while the corner between two segments stays sharp.
        const Vec2 n = outward(p0, p1);
        const float len = glm::length(p1 - p0);
        if (len < kTiny) continue;
        const uint32_t first = uint32_t(b.vertices().size());
        // Runs one column past the last segment, so the seam has its own vertices with u = 1.
        // Sharing the first column would squeeze the whole texture backwards into the last quad.
        for (int j = 0; j <= segments; ++j) {
            const float t = float(j) / float(segments);
            const float a = t * glm::two_pi<float>();
            const Vec3 radial{std::sin(a), 0, std::cos(a)};
            const Vec3 normal = glm::normalize(radial * n.x + Vec3{0, n.y, 0});
            b.vertex(radial * p0.x + Vec3{0, p0.y, 0}, normal, {t, along});
            b.vertex(radial * p1.x + Vec3{0, p1.y, 0}, normal, {t, along + len});
        }
        for (int j = 0; j < segments; ++j) {
            // Each column adds a pair, the p0 vertex then the p1 vertex, so a + 2 and a + 3 are
            // the same two in the next column.
            const uint32_t a = first + uint32_t(2 * j);
            b.quad(a, a + 2, a + 3, a + 1);
        }
        along += len;
    }
}

// The profile turned so that, closed along the axis, it runs
// counter-clockwise: the side its normals face is then the outside.
std::vector<Vec2> facingOut(std::vector<Vec2> profile) {
    // The profile must not be empty. For a cylinder side (1, 0), (1, 2), the added points (0, 2)
    // and (0, 0) close a rectangle with a doubled area of 4, so the order stays and the normal is
    // (1, 0), away from the axis.
    std::vector<Vec2> closed = profile;
    closed.push_back({0, profile.back().y});
    closed.push_back({0, profile.front().y});
    if (twiceArea(closed) < 0) std::reverse(profile.begin(), profile.end());
    return profile;
}

}  // namespace

bool convexOutline(const std::vector<Vec2>& outline) {
    const std::vector<Vec2> p = withoutRepeats(outline, true);
    if (p.size() < 3 || std::fabs(twiceArea(p)) < kTiny) return false;
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // A point on a straight edge turns neither way, so it is allowed and leaves the sign
        // alone.
        if (std::fabs(cross) < kTiny) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

MeshPtr extrude(const std::vector<Vec2>& outline, float width, float bevel) {
    MeshBuilder b;
    if (!convexOutline(outline) || !(width > 0)) return b.build("Extrusion");
    std::vector<Vec2> p = withoutRepeats(outline, true);
    if (twiceArea(p) < 0) std::reverse(p.begin(), p.end());
    // The bevel may not eat the outline or the width.
    float shortest = width / 2.5f;
    for (size_t i = 0; i < p.size(); ++i) shortest = std::min(shortest, glm::length(p[(i + 1) % p.size()] - p[i]) * 1.2f);
    const float bev = std::clamp(bevel, 0.0f, shortest);
    // s is the outline of the end caps and p that of the side walls. They must keep matching
    // indices, as each bevel strip joins edge i of one to edge i of the other.
    const std::vector<Vec2> s = bev > 0 ? inset(p, bev) : p;
    // With width 1 and a bevel of 0.1, the walls end at x = 0.4 and the caps sit at x = 0.5.
    const float hx = width / 2, x0 = hx - bev;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vec2 e = outward(p[i], p[j]);
        const Vec3 nrm{0, e.y, e.x};
        const uint32_t a = b.vertex(side(p[i], -x0), nrm, {0, 0});
        const uint32_t c = b.vertex(side(p[j], -x0), nrm, {1, 0});
        const uint32_t d = b.vertex(side(p[j], x0), nrm, {1, 1});
        const uint32_t f = b.vertex(side(p[i], x0), nrm, {0, 1});
        b.quad(a, c, d, f);
        // Without a bevel the walls already reach the caps, and the strips would have no area.
        if (bev <= 0) continue;
        for (float sx : {-1.0f, 1.0f}) {
            // The bevel goes equally far in from the wall and from the cap, so its normal lies
            // halfway between theirs.
            const Vec3 cn = glm::normalize(nrm + Vec3{sx, 0, 0});
            const uint32_t q0 = b.vertex(side(p[i], sx * x0), cn, {0, 0});
            const uint32_t q1 = b.vertex(side(p[j], sx * x0), cn, {1, 0});
            const uint32_t q2 = b.vertex(side(s[j], sx * hx), cn, {1, 1});
            const uint32_t q3 = b.vertex(side(s[i], sx * hx), cn, {0, 1});
            b.quad(q0, q1, q2, q3);
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        const Vec3 cn{sx, 0, 0};
        const uint32_t first = uint32_t(b.vertices().size());
        for (const Vec2& q : s) b.vertex(side(q, sx * hx), cn, {q.x, q.y});
        // A fan from the first vertex fills the cap without crossing its border only because the
        // outline is convex.
        for (size_t i = 1; i + 1 < n; ++i) b.triangle(first, first + uint32_t(i), first + uint32_t(i + 1));
    }
    return b.build("Extrusion");
}

MeshPtr bevelBox(Vec3 size, float bevel) {
    const float hz = size.z / 2, hy = size.y / 2;
    const float bev = std::clamp(bevel, 0.0f, std::min({size.x, size.y, size.z}) / 3.5f);
    std::vector<Vec2> outline;
    if (bev > 0) {
        // Cutting the four corners of the outline bevels the edges that run along x; extrude
        // bevels the other eight, round the two caps. The points run counter-clockwise.
        outline = {{hz, hy - bev},   {hz - bev, hy},   {-hz + bev, hy},  {-hz, hy - bev},
                   {-hz, -hy + bev}, {-hz + bev, -hy}, {hz - bev, -hy},  {hz, -hy + bev}};
    } else {
        outline = {{hz, hy}, {-hz, hy}, {-hz, -hy}, {hz, -hy}};
    }
    MeshPtr m = extrude(outline, size.x, bev);
    // extrude names its mesh "Extrusion", so the same geometry goes into a new mesh with this
    // shape's name.
    return std::make_shared<Mesh>("BevelBox", m->vertices(), m->indices());
}

MeshPtr lathe(const std::vector<Vec2>& profileIn, int segments) {
    MeshBuilder b;
    std::vector<Vec2> profile = withoutRepeats(profileIn, false);
    if (profile.size() >= 2) appendLathe(b, facingOut(profile), std::max(segments, 3));
    return b.build("Lathe");
}

MeshPtr tyre(float radius, float width, float innerRadius, int treads) {
    MeshBuilder b;
    const float R = radius, h = width / 2;
    const float ri = std::clamp(innerRadius, 0.0f, R * 0.95f);
    // The width term keeps s at or below 0.6 h, so the flat tread between the shoulders never
    // vanishes. With radius 0.5, inner radius 0.25 and width 0.3, s is the smaller of 0.0875 and
    // 0.09.
    const float s = std::min(0.35f * (R - ri), 0.3f * width);
    // Sidewall, rounded shoulder, tread, shoulder, sidewall, and the inside
    // where the rim sits.
    const std::vector<Vec2> profile = {
        {ri, -h}, {R - s, -h}, {R - 0.3f * s, -h + 0.3f * s}, {R, -h + s}, {R, h - s},
        {R - 0.3f * s, h - 0.3f * s}, {R - s, h}, {ri, h}, {ri, -h}};
    // The profile ends where it began, so the inner wall is revolved as well and the ring is
    // closed.
    appendLathe(b, facingOut(profile), 32);
    if (treads > 0) {
        const float depth = std::max(0.012f, 0.045f * R);
        const float pitch = glm::two_pi<float>() * R / float(treads);
        for (int i = 0; i < treads; ++i) {
            const float a = (float(i) + 0.5f) / float(treads) * glm::two_pi<float>();
            const Vec3 radial{std::sin(a), 0, std::cos(a)};
            const Vec3 tangent{std::cos(a), 0, -std::sin(a)};
            // Lugs alternate from one shoulder, then the other, as a block tread does.
            const float off = (i % 2 ? 1.0f : -1.0f) * 0.12f * width;
            // Radially a lug runs from 0.1 depth below the tread to 0.9 above it, so it is rooted
            // in the surface and reaches beyond `radius`. Its half length shrinks by the offset,
            // which puts the outer end at h - s / 2 on either side. Round the tyre it covers 44%
            // of the pitch, leaving gaps between lugs.
            appendBox(b, radial * (R + depth * 0.4f) + Vec3{0, off, 0}, radial * (depth * 0.5f),
                      Vec3{0, h - s * 0.5f - std::fabs(off), 0}, tangent * (pitch * 0.22f));
        }
    }
    return b.build("Tyre");
}

MeshPtr rim(float radius, float width, int spokes) {
    MeshBuilder b;
    const float r = radius, h = width / 2;
    // Starts and ends on the axis, so both faces are closed. The hub face lies at 0.5 h, the dish
    // at 0.35 h, and the barrel's edges reach the full h.
    const std::vector<Vec2> profile = {
        {0, -0.5f * h},         {0.25f * r, -0.5f * h}, {0.3f * r, -0.35f * h}, {0.82f * r, -0.35f * h},
        {0.9f * r, -h},         {r, -h},                {r, h},                 {0.9f * r, h},
        {0.82f * r, 0.35f * h}, {0.3f * r, 0.35f * h},  {0.25f * r, 0.5f * h},  {0, 0.5f * h}};
    appendLathe(b, facingOut(profile), 28);
    const int n = std::max(spokes, 0);
    for (int i = 0; i < n; ++i) {
        const float a = float(i) / float(n) * glm::two_pi<float>();
        const Vec3 radial{std::sin(a), 0, std::cos(a)};
        const Vec3 tangent{std::cos(a), 0, -std::sin(a)};
        // A spoke spans 0.29 r to 0.83 r, overlapping both hub and barrel, and 0.34 h to 0.48 h,
        // so its base is just sunk into the dish.
        for (float sy : {-1.0f, 1.0f}) {
            // A spoke across the dish, and a wheel nut on the hub.
            appendBox(b, radial * (0.56f * r) + Vec3{0, sy * 0.41f * h, 0}, radial * (0.27f * r),
                      Vec3{0, 0.07f * h, 0}, tangent * (0.07f * r));
            // The nut starts at 0.49 h, slightly inside the hub face, and stands out to 0.63 h.
            appendBox(b, radial * (0.16f * r) + Vec3{0, sy * 0.56f * h, 0}, radial * (0.035f * r),
                      Vec3{0, 0.07f * h, 0}, tangent * (0.035f * r));
        }
    }
    return b.build("Rim");
}

}  // namespace platform::primitives
