#pragma once
// Shapes with more form than the built-in primitives, each built as one
// mesh so a vehicle is a few well-shaped pieces rather than many boxes:
// bevelled boxes and extruded side profiles for bodies and cabs, solids of
// revolution for tanks, stacks and lamps, and tyres and rims whose tread
// lugs and spokes show the wheel turning.
//
// All are centred on the origin. Faces are flat-shaded across hard edges
// (each face has its own vertices) and smooth around revolved surfaces.
#include <vector>

#include "platform/render/Mesh.h"

namespace platform::primitives {

// A box of the given full size whose twelve edges are cut at 45 degrees,
// `bevel` metres in from each face (clamped to a third of the smallest side).
MeshPtr bevelBox(Vec3 size, float bevel);

// A convex outline in the side plane (points as (z, y)) pushed out `width`
// along x, centred; the edges round both outlines are cut by `bevel`. The
// outline may be given in either turning direction. Empty with a non-convex
// or degenerate outline (see convexOutline).
MeshPtr extrude(const std::vector<Vec2>& outline, float width, float bevel);

// True when the outline has at least three points, turns one way only and
// encloses an area: what extrude accepts.
bool convexOutline(const std::vector<Vec2>& outline);

// A solid of revolution about y: the profile runs (radius, y) from the
// bottom, up the outside, to the top. Each profile segment is its own band,
// so corners in the profile stay sharp.
MeshPtr lathe(const std::vector<Vec2>& profile, int segments = 24);

// A tyre about the y axis (turn it to the axle): `width` wide, from
// `innerRadius` (where the rim sits) to `radius`, with rounded shoulders
// and `treads` raised lugs round the tread (0: slick).
MeshPtr tyre(float radius, float width, float innerRadius, int treads);

// A wheel rim about the y axis that fills a tyre's inner radius: a barrel,
// dished faces on both sides with a hub, `spokes` raised spokes and a bolt
// at the root of each.
MeshPtr rim(float radius, float width, int spokes);

}  // namespace platform::primitives
