"""Levels 2 to 5 (data/prefabs/Level2.json .. Level5.json), each from a short
description: its road as straights and arcs, whether it has the four-way
crossing (and so the crossing's traffic), which roadside stops it has in
which order, where it rains, where the second map stage and the finish are,
its time allowance and its trailer ("trailer": a kind of trailers.py,
the flatbed when absent). The pieces are built as level 1's are (level.py):
the same prefabs, volumes, markers and ground.

Every level starts at the same kind of depot, heading north from (0, -30),
with the trailer in a lay-by on the right of the start straight, and ends
heading north at a delivery depot. Stops stand on straights, clear of the
crossing; `check_layout` refuses a description whose road runs over itself
or whose stops do not fit.

Time allowances: level 1 needs about 250 s of its 360 s (2.1 km, four
stops, the crossing). A drive takes about the length at 45 km/h on average
(the hitched truck reaches 46 km/h 10 s after a standing start and is held
back in the bends and at the lots), 15 s per stop (turning in, the 3 s hold,
the page, the engine again), 20 s for the trailer and 10 s for the crossing's
signal: 260 s for level 1. Each later level gets that need times a margin
that shrinks from level 1's 1.44: 1.38, 1.34, 1.30, 1.26 (rounded to 5 s).

    level  length  stops  crossing  needed  allowed
      2    2.28 km   3      yes      257 s   355 s
      3    2.87 km   4      no       309 s   415 s
      4    3.15 km   4      yes      342 s   445 s
      5    3.40 km   4      yes      362 s   455 s
"""
import math
import random

from common import bx, obj, part, plane, prefab, r3, write_prefab
from route import LANE, ROAD_WIDTH, Route, right
import level
import trailers
import traffic
from roadpath import road_path
from level_times import allowance
from level import (GROUND_LAYER, MARK_Y, REST_Y, ROAD_Y, local_to_level, map_icon, roadside, volume,  # noqa: F401
                   yaw_facing)

HALF = ROAD_WIDTH / 2
CROSS_LEN = 176.0
START = (0.0, -30.0)
LAYBY_X = 8.5
WORLD_MARGIN = 320.0

# Each stop kind: the prefab, the volume's name and tag, where the volume sits
# in the building's frame (local z from the road edge), its size, its icon and
# the lot's extent (for keeping scatter off it).
STOP_KINDS = {
    "pump": ("PetrolStation", "PetrolPumpTrigger", "PetrolPumptrigger", 8, [12, 4, 5], "FuelIcon", (-40, 0, 40, 30)),
    "restaurant": ("Restaurant", "RestaurantTrigger", "RestaurantTrigger", 11, [12, 4, 8], "RestaurantIcon",
                   (-30, 0, 30, 38)),
    "hotel": ("Hotel", "HotelTrigger", "HotelTrigger", 11, [12, 4, 8], "HotelIcon", (-30, 0, 30, 38)),
}

LEVELS = [
    # Level 2: a wide right-hand bend to the crossing, a lazy S past the
    # restaurant's fields, the police on the way in. No hotel.
    {"num": 2, "trailer": "box", "seed": 2002, "time": 355, "spawn": 24.0, "layby": (40.0, 140.0),
     "road": [("S", 320), ("R", 140, 90), ("S", 340), ("L", 200, 50), ("S", 220), ("R", 200, 50), ("S", 200),
              ("L", 160, 90), ("S", 380)],
     "junction": (2, 170),
     "stops": [("restaurant", 0, 240, 1), ("pump", 2, 280, 1), ("police", 6, 110)],
     "rain": (4, 60), "nextmap": (8, 120), "finish": (8, 330)},
    # Level 3: no crossing, a winding road: two S-bends and a long sweep
    # east; petrol, hotel, police and the restaurant last.
    {"num": 3, "trailer": "tanker", "seed": 2003, "time": 415, "spawn": 34.0, "layby": (56.0, 150.0),
     "road": [("S", 260), ("R", 120, 60), ("S", 200), ("L", 140, 60), ("S", 300), ("R", 160, 90), ("S", 260),
              ("R", 180, 45), ("S", 240), ("L", 180, 45), ("S", 220), ("L", 140, 90), ("S", 360)],
     "junction": None,
     "stops": [("pump", 0, 215, 1), ("hotel", 4, 150, -1), ("police", 6, 170), ("restaurant", 10, 120, 1)],
     "rain": (8, 90), "nextmap": (12, 120), "finish": (12, 310)},
    # Level 4: the police check straight after the depot, then the crossing
    # with the pump behind it, two tight bends, restaurant and hotel.
    {"num": 4, "trailer": "flatbed", "seed": 2004, "time": 445, "spawn": 28.0, "layby": (46.0, 140.0),
     "road": [("S", 380), ("R", 180, 90), ("S", 420), ("L", 110, 70), ("S", 240), ("R", 110, 70), ("S", 300),
              ("R", 200, 60), ("L", 200, 60), ("S", 200), ("L", 150, 90), ("S", 400)],
     "junction": (2, 200),
     "stops": [("police", 0, 300), ("pump", 2, 330, 1), ("restaurant", 4, 130, 1), ("hotel", 6, 170, -1)],
     "rain": (6, 40), "nextmap": (11, 120), "finish": (11, 350)},
    # Level 5: the longest: a kink left and a long right sweep to the
    # crossing, hotel first, every stop, the rain early and the tightest clock.
    {"num": 5, "trailer": "box", "seed": 2005, "time": 455, "spawn": 30.0, "layby": (44.0, 134.0),
     "road": [("S", 300), ("L", 150, 45), ("R", 150, 135), ("S", 380), ("L", 180, 90), ("S", 260), ("R", 140, 90),
              ("S", 280), ("L", 200, 45), ("R", 200, 45), ("S", 240), ("L", 160, 90), ("S", 400)],
     "junction": (3, 150),
     "stops": [("hotel", 0, 225, -1), ("pump", 3, 290, 1), ("police", 5, 150), ("restaurant", 7, 150, 1)],
     "rain": (5, 40), "nextmap": (12, 100), "finish": (12, 350)},
]


def trailer_kind(d):
    """The trailer a description names ("trailer": a kind of trailers.py), the flatbed by default."""
    kind = d.get("trailer", trailers.DEFAULT)
    trailers.check_kind(kind, "level %d" % d["num"])
    return kind


class Level:
    """One level's road and what stands on it, worked out from its description."""

    def __init__(self, d):
        self.d = d
        self.main = Route(START, 0.0, d["road"])
        self.p = [piece[1] for piece in self.main.pieces] + [self.main.length]
        self.exclusions = []
        self.junction = None
        self.cross = []
        if d["junction"]:
            k, along = d["junction"]
            self.c_junction = self.p[k] + along
            jx, jz, h = self.main.at(self.c_junction)
            assert self.main.pieces[k][0] == "S" and abs(h - 90) < 1e-6, "the crossing needs an eastward straight"
            self.junction = (jx, jz)
            self.cross = [Route((jx, jz - HALF - CROSS_LEN), 0.0, [("S", CROSS_LEN)]),
                          Route((jx, jz + HALF), 0.0, [("S", CROSS_LEN)])]
        self.c = lambda where: self.p[where[0]] + where[1]

    def excluded(self, x, z):
        return any(a <= x <= c and b <= z <= e for a, b, c, e in self.exclusions)

    def exclude_local(self, origin, yaw, x0, z0, x1, z1, margin=4.0):
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        pts = [(origin[0] + lx * c + lz * s, origin[1] - lx * s + lz * c) for lx, lz in ((x0, z0), (x1, z0), (x0, z1),
                                                                                          (x1, z1))]
        xs, zs = [q[0] for q in pts], [q[1] for q in pts]
        self.exclusions.append((min(xs) - margin, min(zs) - margin, max(xs) + margin, max(zs) + margin))

    def roads(self):
        return [self.main] + self.cross

    def samples(self, step=3.0):
        out = []
        for route in self.roads():
            c = 0.0
            while c <= route.length:
                out.append(route.at(c)[:2])
                c += step
        return out

    def bounds(self):
        pts = self.samples(20.0)
        xs, zs = [q[0] for q in pts], [q[1] for q in pts]
        m = WORLD_MARGIN
        return (min(xs) - m, min(zs) - m, max(xs) + m, max(zs) + m)


def check_layout(lv):
    """Refuses a road that runs over itself or a stop that does not fit on its straight."""
    main = lv.main
    step = 10.0
    pts = [(c, main.at(c)[:2]) for c in [i * step for i in range(int(main.length // step) + 1)]]
    for i, (ca, a) in enumerate(pts):
        for cb, b in pts[i + 1:]:
            if cb - ca > 120 and math.hypot(a[0] - b[0], a[1] - b[1]) < 60:
                raise ValueError("level %d: the road at %.0f m comes back to itself at %.0f m" % (lv.d["num"], ca, cb))
    for route in lv.cross:
        for c in range(0, int(route.length) + 1, 10):
            x, z, _ = route.at(c)
            for cm, (mx, mz) in pts:
                if abs(cm - lv.c_junction) > 60 and math.hypot(x - mx, z - mz) < 40:
                    raise ValueError("level %d: the side road meets the main road at %.0f m" % (lv.d["num"], cm))
    for stop in lv.d["stops"]:
        k, along = stop[1], stop[2]
        kind, c0, length = main.pieces[k][0], main.pieces[k][1], main.pieces[k][2]
        if kind != "S" or along < 35 or along > length - 35:
            raise ValueError("level %d: the %s stop needs 35 m of straight on both sides" % (lv.d["num"], stop[0]))
        if lv.junction and abs(c0 + along - lv.c_junction) < 70:
            raise ValueError("level %d: the %s stop is too close to the crossing" % (lv.d["num"], stop[0]))


# ---------------------------------------------------------------- road

def road(lv):
    main = lv.main
    ch = []
    if lv.junction:
        jx, jz = lv.junction
        ch += [level.strip("MainRoadA", main, 0, lv.c_junction - HALF),
               level.strip("MainRoadB", main, lv.c_junction + HALF, main.length),
               level.strip("CrossRoadSouth", lv.cross[0], 0, CROSS_LEN),
               level.strip("CrossRoadNorth", lv.cross[1], 0, CROSS_LEN),
               part("Junction", [jx, ROAD_Y, jz], plane(ROAD_WIDTH, ROAD_WIDTH, [2, 2]), "asphalt_plain",
                    shadows=False)]
    else:
        ch.append(level.strip("MainRoad", main, 0, main.length))
    marks = crossing_marks(lv.junction) if lv.junction else []
    for stop in lv.d["stops"]:
        if stop[0] == "police":
            px, pz, ph = main.offset(lv.c(stop[1:3]) - 3, LANE)
            marks.append(bx("PoliceLine", [px, MARK_Y, pz], [3.4, 0.02, 0.5], "line_white", rot=[0, ph, 0],
                            shadows=False))
    ch.append(obj("Markings", children=marks))
    ends = [prefab("Prefabs/scenery/RoadEndBarrier", "BarrierStart", [START[0], 0, START[1] - 0.5])]
    for name, route, at_start in (("South", lv.cross[0], True), ("North", lv.cross[1], False)) if lv.junction else ():
        x, z, _ = route.at(0 if at_start else route.length)
        dz = -1 if at_start else 1
        ends.append(part("TurnPatch" + name, [x, ROAD_Y, z + dz * 10], plane(20, 20, [4, 4]), "asphalt_plain",
                         shadows=False))
        ends.append(prefab("Prefabs/scenery/RoadEndBarrier", "Barrier" + name, [x, 0, z + dz * 20.5]))
    ch.append(obj("RoadEnds", children=ends))
    return obj("Road", children=ch)


def crossing_marks(junction):
    """Zebra crossings, stop lines and stop signs on the four approaches, as on level 1."""
    jx, jz = junction
    marks = []
    for name, (ax, az) in {"West": (-1, 0), "East": (1, 0), "South": (0, -1), "North": (0, 1)}.items():
        along_x = ax != 0
        for i in range(7):
            across = -3.0 + i
            d = HALF + 2.0
            px = jx + ax * d + (0 if along_x else across)
            pz = jz + az * d + (across if along_x else 0)
            size = [3.0, 0.02, 0.5] if along_x else [0.5, 0.02, 3.0]
            marks.append(bx("Zebra%s%d" % (name, i), [px, MARK_Y, pz], size, "line_white", shadows=False))
        heading = math.degrees(math.atan2(-ax, -az))
        r = right(heading)
        d = HALF + 4.2
        size = [0.4, 0.02, 3.4] if along_x else [3.4, 0.02, 0.4]
        marks.append(bx("StopLine" + name, [jx + ax * d + r[0] * LANE, MARK_Y, jz + az * d + r[1] * LANE], size,
                        "line_white", shadows=False))
        sx = jx + ax * (d + 1.0) + r[0] * (HALF + 1.5)
        sz = jz + az * (d + 1.0) + r[1] * (HALF + 1.5)
        marks.append(prefab("Prefabs/scenery/SignStop", "StopSign" + name, [sx, 0, sz], [0, heading, 0]))
    return marks


# ---------------------------------------------------------------- places

def depots(lv):
    lo, hi = lv.d["layby"]
    z0, z1 = lv.main.at(lo)[1], lv.main.at(hi)[1]
    start = [
        part("Yard", [-24, ROAD_Y, 0], plane(40, 80, [8, 16]), "concrete", shadows=False),
        prefab("Prefabs/scenery/Warehouse", "Warehouse", [-30, 0, -4], [0, -90, 0]),
        prefab("Prefabs/scenery/ContainerBlue", "ContainerA", [-12, 0, 26]),
        prefab("Prefabs/scenery/ContainerOrange", "ContainerB", [-15, 0, 26]),
        part("LayBy", [LAYBY_X, ROAD_Y, (z0 + z1) / 2], plane(9, z1 - z0, [2, 20]), "concrete", shadows=False),
    ]
    lv.exclusions += [(-48, -46, -2, 44), (3, z0 - 5, 15, z1 + 5)]
    x, z, h = lv.main.at(lv.main.length)
    assert abs(h) < 1e-6, "the road ends heading north, into the delivery yard"
    end = [
        part("Yard", [x, ROAD_Y, z + 10], plane(52, 20, [10, 4]), "concrete", shadows=False),
        prefab("Prefabs/scenery/Warehouse", "Warehouse", [x, 0, z + 30]),
        prefab("Prefabs/scenery/ContainerBlue", "Container", [x - 22, 0, z + 8], [0, 90, 0]),
    ]
    lv.exclusions.append((x - 30, z - 2, x + 30, z + 45))
    return [obj("StartDepot", children=start), obj("EndDepot", children=end)]


def stops(lv):
    """The stop buildings, their volumes (with their minimap icons) and a bay
    on the lane before each, where a driver sets off to turn in."""
    places, volumes, bays = [], [], []
    for stop in lv.d["stops"]:
        kind, c = stop[0], lv.c(stop[1:3])
        if kind == "police":
            o, yaw = roadside(lv.main, c, 1, HALF)
            lv.exclude_local(o, yaw, -15, 0, 15, 12)
            places.append(prefab("Prefabs/scenery/PoliceCheckpoint", "PoliceCheckpoint", [o[0], 0, o[1]], [0, yaw, 0]))
            x, z, h = lv.main.at(c)
            volumes.append(volume("PoliceCheckingTrigger", "PoliceCheckingTrigger", [x, 2, z], h,
                                  [ROAD_WIDTH + 1, 4, 4], "PoliceIcon"))
            continue
        path, vname, tag, vz, size, icon, lot = STOP_KINDS[kind]
        side = stop[3]
        o, yaw = roadside(lv.main, c, side, HALF)
        lv.exclude_local(o, yaw, *lot)
        name = vname.replace("Trigger", "")
        places.append(prefab("Prefabs/scenery/" + path, path if kind == "pump" else name, [o[0], 0, o[1]], [0, yaw, 0]))
        vx, vzz = local_to_level(o, yaw, 0, vz)
        volumes.append(volume(vname, tag, [vx, 2, vzz], yaw, size, icon))
        bx_, bz_, bh = lv.main.offset(c - 55, LANE)
        bays.append(obj({"pump": "PumpBay", "restaurant": "RestaurantBay", "hotel": "HotelBay"}[kind],
                        [bx_, REST_Y, bz_], [0, bh, 0]))
    return places, volumes, bays


def markers(lv):
    """Route markers on the player's lane: every piece's ends, the middle of
    every bend, either side of the crossing and of each stop, and the finish."""
    cs = [lv.d["spawn"]]
    for i, piece in enumerate(lv.main.pieces):
        cs.append(piece[1])
        if piece[0] == "A":
            cs.append(piece[1] + piece[2] / 2)
    if lv.junction:
        cs += [lv.c_junction - 18, lv.c_junction + 22]
    cs += [lv.c(s[1:3]) - 34 for s in lv.d["stops"] if s[0] == "police"]
    cs += [lv.c(lv.d["nextmap"]) + 50, lv.c(lv.d["finish"])]
    cs = sorted(c for c in set(round(c, 3) for c in cs) if c >= lv.d["spawn"])
    return obj("Route", comps=[{"type": "Disableit", "Timervalue": 3}],
               children=[level.marker("M%02d" % i, lv.main, c) for i, c in enumerate(cs)])


# ---------------------------------------------------------------- scatter

class Scatter:
    def __init__(self, lv, seed):
        self.lv = lv
        self.rng = random.Random(seed)
        self.road = lv.samples()
        self.placed = []

    def free(self, x, z, clear_road, spacing):
        if self.lv.excluded(x, z) or min(math.hypot(x - a, z - b) for a, b in self.road) < clear_road:
            return False
        return all(math.hypot(x - a, z - b) >= spacing for a, b in self.placed)


def trees(sc):
    """A loose verge of trees along the road and a few woods further out,
    thinner than level 1's so the play scene stays quick to load."""
    lv, rng = sc.lv, sc.rng
    out = []

    def tree(x, z, pine_share, lo, hi):
        kind = "Pine" if rng.random() < pine_share else "Tree"
        s = rng.uniform(lo, hi)
        out.append(prefab("Prefabs/scenery/" + kind, "%s%03d" % (kind, len(out)), [x, 0, z],
                          [0, rng.uniform(0, 360), 0], [s, s, s]))
        sc.placed.append((x, z))

    c = 0.0
    while c < lv.main.length:
        for side in (-1, 1):
            if rng.random() < 0.3:
                x, z, _ = lv.main.offset(c + rng.uniform(-3, 3), side * rng.uniform(12, 48))
                if sc.free(x, z, 11.0, 5.0):
                    tree(x, z, 0.38, 0.85, 1.3)
        c += 11.0
    for k in range(8):
        cx, cz, _ = lv.main.offset(rng.uniform(0, lv.main.length), rng.choice((-1, 1)) * rng.uniform(90, 200))
        for _ in range(12):
            a, d = rng.uniform(0, 2 * math.pi), 60 * math.sqrt(rng.random())
            x, z = cx + d * math.cos(a), cz + d * math.sin(a)
            if sc.free(x, z, 14.0, 6.0):
                tree(x, z, 0.55, 0.9, 1.5)
    return obj("Trees", children=out)


def houses(sc):
    """Houses facing the road on the longer straights, and a hamlet on the
    crossing's north road."""
    lv, rng = sc.lv, sc.rng
    kinds = ["House", "HouseBrick", "HouseBlue"]
    out = []

    def place(route, c, side, dist):
        x, z, h = route.offset(c, side * dist)
        if sc.lv.excluded(x, z):
            return
        r = right(h)
        n = len([o for o in out if o.get("prefab", "").split("/")[-1] in kinds])
        out.append(prefab("Prefabs/scenery/" + kinds[n % 3], "House%02d" % n, [x, 0, z],
                          [0, yaw_facing(-side * r[0], -side * r[1]), 0]))
        for k in range(2):
            bx_, bz_, _ = route.offset(c + (-3.5 if k == 0 else 3.5), side * (dist - 5.5))
            out.append(prefab("Prefabs/scenery/Bush", "House%02dBush%d" % (n, k), [bx_, 0, bz_]))
        lv.exclusions.append((x - 8, z - 8, x + 8, z + 8))

    for piece in lv.main.pieces[1:-1]:
        if piece[0] == "S" and piece[2] >= 200:
            side = rng.choice((-1, 1))
            for c in (piece[1] + 50, piece[1] + 75):
                place(lv.main, c, side, 26)
    if lv.junction:
        for c, side in ((60, -1), (95, -1), (130, -1), (80, 1), (120, 1)):
            place(lv.cross[1], c, side, 20)
    return obj("Houses", children=out)


def lamps_and_signs(lv):
    out = []
    n = 0
    for piece in lv.main.pieces:
        if piece[0] != "S":
            continue
        c = piece[1] + 10
        while c < piece[1] + piece[2] - 5:
            x, z, h = lv.main.offset(c, -6.0)
            if not lv.excluded(x, z) and (not lv.junction or abs(c - lv.c_junction) > 14):
                out.append(prefab("Prefabs/scenery/LampPost", "Lamp%02d" % n, [x, 0, z], [0, h + 90, 0]))
                n += 1
            c += 60

    def sign(name, path, c, side=HALF + 1.6):
        x, z, h = lv.main.offset(c, side)
        out.append(prefab("Prefabs/scenery/" + path, name, [x, 0, z], [0, h, 0]))

    sign("SignTrailer", "SignTrailer", lv.d["spawn"] + 12, -(HALF + 1.6))
    for s in lv.d["stops"]:
        c = lv.c(s[1:3])
        if s[0] == "pump" and c - 68 > lv.d["layby"][1] + 10:
            sign("SignFuel", "SignFuel", c - 68)
        if s[0] == "police" and c - 120 > lv.d["layby"][1] + 10:
            sign("SignPoliceAhead", "SignPoliceCheck", c - 120)
    if lv.junction:
        sign("SignJunctionAhead", "SignJunction", lv.c_junction - 110)
        sign("SignSpeedJunction", "SignSpeed60", lv.c_junction + 40)
    x, z, h = lv.main.offset(lv.c(lv.d["nextmap"]) - 6, HALF + 4)
    out.append(prefab("Prefabs/scenery/BillboardArea2", "BillboardArea2", [x, 0, z], [0, h, 0]))
    return obj("LampsAndSigns", children=out)


# ---------------------------------------------------------------- the level

def build(d):
    lv = Level(d)
    check_layout(lv)
    main = lv.main
    children = []
    x, z, h = main.offset(d["spawn"], LANE)
    children.append(obj("SpawnPoint", [x, 0.4, z], [0, h, 0]))
    bounds = lv.bounds()
    children += level.ground(bounds)
    places = depots(lv)
    stop_places, stop_volumes, bays = stops(lv)
    fx, fz, fh = main.at(lv.c(d["finish"]))
    places += stop_places + [prefab("Prefabs/scenery/FinishGate", "FinishGate", [fx, 0, fz], [0, fh, 0])]
    lv.exclusions.append((fx - 10, fz - 6, fx + 10, fz + 6))
    children.append(road(lv))
    children.append(markers(lv))
    children.append(obj("Places", children=places))

    lo, hi = d["layby"]
    c_trailer, c_coupling = hi - 28, hi - 48
    cz = main.at(c_coupling)[1]
    rainx, rainz, rainh = main.at(lv.c(d["rain"]))
    nx, nz, nh = main.at(lv.c(d["nextmap"]))
    children += stop_volumes + [
        volume("RainTrigger", "RainTrigger", [rainx, 3, rainz], rainh, [ROAD_WIDTH + 2, 6, 4]),
        volume("LoadNextMapTrigger", "LoadNextMapTrigger", [nx, 3, nz], nh, [ROAD_WIDTH + 2, 6, 4]),
        volume("FinishTrigger", "FinishTrigger", [fx, 3, fz], fh, [ROAD_WIDTH + 1, 6, 3], "FinishIcon"),
        volume("TrailerCouplingVolume", "TrailerTrigger", [LAYBY_X, 2, cz], 0.0, [6, 4, 3]),
        prefab("Prefabs/scenery/GuideArrow", "GuideArrow", [LAYBY_X, 6.5, cz]),
        level.coupling_bay(LAYBY_X, cz),
        level.trailer((LAYBY_X, main.at(c_trailer)[1]), trailer_kind(d)),
    ]
    children.append(obj("Stops", children=[obj("TrailerBay", [LAYBY_X, REST_Y, cz - 30])] + bays))
    if lv.junction:
        k = d["junction"][0]
        jx = lv.junction[0]
        children.append(traffic.level_objects(
            lv.junction, ((jx, lv.cross[0].at(0)[1] - 6), (jx, lv.cross[1].at(CROSS_LEN)[1] + 6)),
            (main.at(lv.p[k] + 25)[:2], main.at(lv.p[k + 1] - 25)[:2]), lv.exclusions))
    sc = Scatter(lv, d["seed"])
    children.append(houses(sc))
    children.append(lamps_and_signs(lv))
    children.append(trees(sc))
    children.append(level.hills(random.Random(d["seed"]), bounds))

    name = "Level%d" % d["num"]
    root = obj(name, comps=[{"type": "LevelManager", "levelNum": d["num"], "levelTime": allowance(d["num"], d["time"]),
                             "startTimer": False, "truckSpawnPos": "./SpawnPoint"}, level.trailer_link(trailer_kind(d)),
                             road_path(main)],
               children=children)
    summary = "Level %d: %.2f km, %s, stops: %s; %d s allowed." % (
        d["num"], main.length / 1000, "with the crossing" if lv.junction else "no crossing",
        ", ".join(s[0] for s in d["stops"]), allowance(d["num"], d["time"]))
    write_prefab("prefabs/%s.json" % name, root, summary + "\n" + level.GEN)
    return root


def make_all():
    for d in LEVELS:
        build(d)
