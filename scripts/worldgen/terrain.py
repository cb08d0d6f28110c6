"""A level's ground as a height map (data/terrain/LevelN.json) and the road's
climbs and descents on it.

The order: a landscape gives a base height everywhere (farmland rolls a few
metres, a mountain pass rises by a hundred); the road gets a profile along
its chainage that follows the base height, smoothed, held level where the
description says (stops, crossings, depots) and never steeper than its
grade limit; then every grid sample near a road takes the road's height
(a level strip wider than the road, so a cell's triangles never tilt under
the tarmac), the verges blend back to the landscape (cuttings where the
land is higher, embankments where it is lower), and lots are levelled.
Once the ground is made, everything the level stands on it is lifted to
the ground's height (`lift`).

The file: int16 steps of 2 cm between consecutive samples in row order,
deflated and base64-encoded (the engine's platform/scene/Heightfield.h).
Each cell is cut along the diagonal from (i+1, j) to (i, j+1), as the
engine's collider is, so `height_at` here is what a wheel meets there.
"""
import base64
import json
import math
import random
import struct
import zlib

from common import write_json

STEP = 0.02          # metres per stored unit
SPACING = 8.0        # metres between samples
MAX_GRADE = 0.06     # the steepest road: 6 %
ROAD_HALF = 4.0
# The level strip each side of a road's centre: the road, a shoulder, and
# one cell's diagonal, so no triangle under the road reaches a verge sample.
CORRIDOR = ROAD_HALF + 2.0 + SPACING * 1.415
VERGE = 26.0         # from the strip's edge back to the landscape
PAD_BLEND = 12.0


def smoothstep(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


class Landscape:
    """The base height of a level's land: rolling bumps, a rim of hills at the
    world's edge and optional extras (a river's channel, a sea, a valley)."""

    def __init__(self, bounds, seed, relief=6.0, bumps=14, bump_size=(120, 320), rim=45.0, extras=()):
        self.bounds = bounds
        rng = random.Random(seed)
        x0, z0, x1, z1 = bounds
        self.bumps = []
        for _ in range(bumps):
            r = rng.uniform(*bump_size)
            self.bumps.append((rng.uniform(x0, x1), rng.uniform(z0, z1), r, rng.uniform(-1, 1) * relief))
        self.rim = rim
        self.rim_phase = rng.uniform(0, 6.28)
        self.extras = list(extras)

    def __call__(self, x, z):
        h = 0.0
        for bx_, bz_, r, a in self.bumps:
            d2 = (x - bx_) ** 2 + (z - bz_) ** 2
            if d2 < 9 * r * r:
                h += a * math.exp(-d2 / (2 * r * r))
        x0, z0, x1, z1 = self.bounds
        edge = min(x - x0, x1 - x, z - z0, z1 - z)
        if edge < 180:
            wave = 0.75 + 0.25 * math.sin((x + z) / 90.0 + self.rim_phase)
            h += self.rim * wave * smoothstep((180 - edge) / 180)
        for f in self.extras:
            h = f(x, z, h)
        return h


class Profile:
    """Heights of a road along its chainage, every `step` metres."""

    def __init__(self, cs, hs):
        self.cs, self.hs = cs, hs
        self.step = cs[1] - cs[0] if len(cs) > 1 else 1.0

    def at(self, c):
        if c <= 0:
            return self.hs[0]
        i = int(c / self.step)
        if i >= len(self.hs) - 1:
            return self.hs[-1]
        t = (c - self.cs[i]) / self.step
        return self.hs[i] + (self.hs[i + 1] - self.hs[i]) * t

    def max_grade(self):
        return max(abs(self.hs[i + 1] - self.hs[i]) / self.step for i in range(len(self.hs) - 1))


def flat_profile(route, height):
    n = int(route.length // 5.0) + 2
    return Profile([i * 5.0 for i in range(n)], [height] * n)


def road_profile(route, base, level_spans, max_grade=MAX_GRADE, smooth=160.0, step=5.0, name="road",
                 fixed_heights=()):
    """level_spans: (c0, c1) chainages held level; fixed_heights: (c0, c1, h)
    held at a given height (a bridge deck, the junction of a side road)."""
    n = int(route.length // step) + 2
    cs = [i * step for i in range(n)]
    raw = [base(*route.at(c)[:2]) for c in cs]
    w = max(1, int(smooth / step / 2))
    hs = []
    for i in range(n):
        a, b = max(0, i - w), min(n, i + w + 1)
        hs.append(sum(raw[a:b]) / (b - a))
    locks = {}
    spans = sorted([(a, b, None) for a, b in level_spans] + list(fixed_heights))
    last = None  # (chainage, height) of the previous lock, to keep locks reachable within the grade
    for a, b, h in spans:
        ia, ib = max(0, int(a / step)), min(n - 1, int(math.ceil(b / step)))
        if h is None:
            h = sum(hs[ia:ib + 1]) / (ib - ia + 1)
        if last is not None:
            reach = max_grade * 0.9 * max(0.0, cs[ia] - last[0])
            h = max(last[1] - reach, min(last[1] + reach, h))
        for i in range(ia, ib + 1):
            locks[i] = h
        last = (cs[ib], h)
    for i, h in locks.items():
        hs[i] = h
    g = max_grade * step * 0.92

    def limit(hs):
        for _ in range(3):
            for i in range(1, n):
                if i not in locks:
                    hs[i] = max(hs[i - 1] - g, min(hs[i - 1] + g, hs[i]))
            for i in range(n - 2, -1, -1):
                if i not in locks:
                    hs[i] = max(hs[i + 1] - g, min(hs[i + 1] + g, hs[i]))
        return hs

    limit(hs)
    # Round the grade changes into vertical curves, then hold the limit again.
    k = 4
    soft = []
    for i in range(n):
        a, b = max(0, i - k), min(n, i + k + 1)
        soft.append(locks.get(i, sum(hs[a:b]) / (b - a)))
    limit(soft)
    p = Profile(cs, soft)
    if p.max_grade() > max_grade + 0.004:
        raise ValueError("%s: the land is too steep for a road of at most %.0f %% (the profile needs %.1f %%)" % (
            name, max_grade * 100, p.max_grade() * 100))
    return p


class RoadSamples:
    """Points along the roads, every 2 m, with the road's height there; found by cell."""

    def __init__(self):
        self.points = []  # (x, z, h)
        self._cells = None

    def nearest(self, x, z, within):
        """(distance, height) of the nearest road point within `within` metres, or None."""
        if self._cells is None:
            self._cells = {}
            for p in self.points:
                self._cells.setdefault((int(p[0] // 20), int(p[1] // 20)), []).append(p)
        best = None
        ci, cj = int(x // 20), int(z // 20)
        r = int(within // 20) + 1
        for i in range(ci - r, ci + r + 1):
            for j in range(cj - r, cj + r + 1):
                for p in self._cells.get((i, j), ()):
                    d = math.hypot(p[0] - x, p[1] - z)
                    if d <= within and (best is None or d < best[0]):
                        best = (d, p[2])
        return best

    def add(self, route, profile, c0=0.0, c1=None, skip=()):
        c1 = route.length if c1 is None else c1
        c = c0
        while c <= c1 + 1e-6:
            if not any(a <= c <= b for a, b in skip):
                x, z, _ = route.at(c)
                self.points.append((x, z, profile.at(c)))
            c += 2.0


class Terrain:
    def __init__(self, bounds, spacing=SPACING):
        x0, z0, x1, z1 = bounds
        self.spacing = spacing
        self.x0 = math.floor(x0 / spacing) * spacing
        self.z0 = math.floor(z0 / spacing) * spacing
        self.columns = int(math.ceil((x1 - self.x0) / spacing)) + 1
        self.rows = int(math.ceil((z1 - self.z0) / spacing)) + 1
        self.h = [0.0] * (self.columns * self.rows)

    def point(self, i, j):
        return self.x0 + i * self.spacing, self.z0 + j * self.spacing

    def shape(self, base, roads, pads):
        """base(x, z); roads: RoadSamples; pads: (x0, z0, x1, z1, height) levelled lots."""
        cols, rows, s = self.columns, self.rows, self.spacing
        best = [1e9] * (cols * rows)
        road_h = [0.0] * (cols * rows)
        corridor = ROAD_HALF + 2.0 + s * 1.415  # as CORRIDOR, for this grid's spacing
        reach = corridor + VERGE
        r = int(math.ceil(reach / s))
        for x, z, hr in roads.points:
            ci, cj = int(round((x - self.x0) / s)), int(round((z - self.z0) / s))
            for j in range(max(0, cj - r), min(rows, cj + r + 1)):
                pz = self.z0 + j * s
                for i in range(max(0, ci - r), min(cols, ci + r + 1)):
                    d = math.hypot(self.x0 + i * s - x, pz - z)
                    k = j * cols + i
                    if d < best[k]:
                        best[k] = d
                        road_h[k] = hr
        hs = [0.0] * (cols * rows)
        for j in range(rows):
            for i in range(cols):
                k = j * cols + i
                x, z = self.point(i, j)
                h = base(x, z)
                d = best[k]
                if d < corridor:
                    h = road_h[k]
                elif d < reach:
                    h = road_h[k] + (h - road_h[k]) * smoothstep((d - corridor) / VERGE)
                hs[k] = h
        # Lots, each over its own cells only (a level has hundreds).
        for px0, pz0, px1, pz1, ph in pads:
            i0 = max(0, int((px0 - PAD_BLEND - self.x0) / s))
            i1 = min(cols - 1, int((px1 + PAD_BLEND - self.x0) / s) + 1)
            j0 = max(0, int((pz0 - PAD_BLEND - self.z0) / s))
            j1 = min(rows - 1, int((pz1 + PAD_BLEND - self.z0) / s) + 1)
            for j in range(j0, j1 + 1):
                z = self.z0 + j * s
                for i in range(i0, i1 + 1):
                    k = j * cols + i
                    if best[k] < corridor:
                        continue
                    x = self.x0 + i * s
                    dp = math.hypot(max(px0 - x, 0.0, x - px1), max(pz0 - z, 0.0, z - pz1))
                    if dp < PAD_BLEND:
                        hs[k] = ph + (hs[k] - ph) * smoothstep(dp / PAD_BLEND)
        self.h = [round(h / STEP) * STEP for h in hs]
        return self

    def at(self, i, j):
        return self.h[j * self.columns + i]

    def height_at(self, x, z):
        u = max(0.0, min(self.columns - 1.0, (x - self.x0) / self.spacing))
        v = max(0.0, min(self.rows - 1.0, (z - self.z0) / self.spacing))
        i, j = min(int(u), self.columns - 2), min(int(v), self.rows - 2)
        fu, fv = u - i, v - j
        if fu + fv <= 1.0:
            h00 = self.at(i, j)
            return h00 + fu * (self.at(i + 1, j) - h00) + fv * (self.at(i, j + 1) - h00)
        h11 = self.at(i + 1, j + 1)
        return h11 + (1 - fu) * (self.at(i, j + 1) - h11) + (1 - fv) * (self.at(i + 1, j) - h11)

    def min_height(self):
        return min(self.h)

    @classmethod
    def read(cls, path):
        """The ground a level was given, from its written file (for checks)."""
        with open(path) as f:
            d = json.loads("".join(line for line in f if not line.startswith("//")))
        t = cls.__new__(cls)
        t.spacing, t.columns, t.rows = d["spacing"], d["columns"], d["rows"]
        t.x0, t.z0 = d["origin"]
        q, t.h = 0, []
        for (step,) in struct.iter_unpack("<h", zlib.decompress(base64.b64decode(d["heights"]))):
            q += step
            t.h.append(d["baseHeight"] + q * d["heightStep"])
        return t

    def write(self, relpath):
        raw = bytearray()
        prev = 0
        for h in self.h:
            q = int(round(h / STEP))
            d = q - prev
            if not -32768 <= d <= 32767:
                raise ValueError("%s: the ground jumps %.1f m between two samples" % (relpath, d * STEP))
            raw += struct.pack("<h", d)
            prev = q
        packed = base64.b64encode(zlib.compress(bytes(raw), 9)).decode("ascii")
        write_json(relpath, {"columns": self.columns, "rows": self.rows, "spacing": self.spacing,
                             "origin": [self.x0, self.z0], "baseHeight": 0, "heightStep": STEP, "heights": packed},
                   "A level's ground (platform/scene/Heightfield.h), written by scripts/make-world.")


def lift(objects, height):
    """Stands the level's pieces on the ground: every placed object (one with a
    position, or a prefab copy) rises by the ground's height under it; groups
    at the origin pass it on to their children; road strips get it per point."""
    for o in objects:
        comps = o.get("components", [])
        for c in comps:
            mesh = c.get("mesh") if c.get("type") == "MeshRenderer" else None
            if isinstance(mesh, dict) and "road" in mesh:
                for p in mesh["road"]["points"]:
                    p[1] = round(p[1] + height(p[0], p[2]), 3)
        placed = "position" in o or "prefab" in o
        if placed:
            p = o.get("position", [0.0, 0.0, 0.0])
            o["position"] = [p[0], round(p[1] + height(p[0], p[2]), 3), p[2]]
        elif o.get("children") and "rotation" not in o and "scale" not in o:
            lift(o["children"], height)
