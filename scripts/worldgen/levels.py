"""Levels 2 to 15 (data/prefabs/Level2.json .. Level15.json and their
ground, data/terrain/LevelN.json), each from a short description (LEVELS
below): its name and landscape, its road as straights and arcs, the
crossing with its signals and traffic, which roadside stops it has in which
order, where it rains, where the second map stage and the finish are, a
river crossed on a bridge, the provisional time allowance and the trailer.
The pieces are built as level 1's are (level.py): the same prefabs,
volumes, markers and trailer, on a height map of the level's own landscape
(terrain.py): farmland, forest, hills, a river, a town, a mountain pass,
the coast, the desert, snow.

Every level's road starts heading north from (0, -30), with the trailer in
a lay-by on the right of the start straight, and ends heading north; the
level's own depot stands at the start and its delivery site at the end
(`depot` and `delivery`: a layout and a side, depots.py). Stops stand on straights, clear of the crossing;
`check_layout` refuses a description that does not fit: a road that runs
over itself, a stop (or the crossing, a bridge, the finish) off the road, a
river the road meets twice, fewer than two stops, or a route longer than
the map.

Time allowances: `time` is provisional (the road at 30 km/h, 30 s a stop
and a minute for the hitch and the crossing); scripts/level-times replaces
it with the driving bot's time (level_times.json, read by level_times.py).
"""
import math
import random

from common import bx, obj, part, plane, prefab, r3, write_prefab
from route import LANE, ROAD_WIDTH, Route, right
import depots as sites
import level
import terrain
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
LAYBY_HALF = 4.5  # the lay-by's half-width
WORLD_MARGIN = 320.0

# Each stop kind: the prefab, the volume's name and tag, where the volume sits
# in the building's frame (local z from the road edge), its size, its icon and
# the lot's extent (for keeping scatter off it).
STOP_KINDS = {
    "pump": ("PetrolStation", "PetrolPumpTrigger", "PetrolPumptrigger", level.PUMP_VOLUME_Z, level.PUMP_VOLUME_SIZE,
             "FuelIcon", (-40, 0, 40, 30)),
    "restaurant": ("Restaurant", "RestaurantTrigger", "RestaurantTrigger", 11, [12, 4, 8], "RestaurantIcon",
                   (-30, 0, 30, 38)),
    "hotel": ("Hotel", "HotelTrigger", "HotelTrigger", 11, [12, 4, 8], "HotelIcon", (-30, 0, 30, 38)),
}

# Each description: the level's number and name, its landscape (`land`:
# farmland, forest, hills, river, town, mountain, coast, desert, snow), its
# road as straights ("S", length) and arcs ("R"/"L", radius, degrees) from the
# depot heading north, the crossing (piece, metres along an eastward
# straight), the stops (kind, piece, metres along, side for lots), rain and
# the second map stage (piece, metres; or None), the finish, the start depot
# and the delivery site (layout, side; depots.py), and for some a
# river the road crosses on a bridge (piece, metres along). `time` is the
# provisional allowance in seconds (the road at 30 km/h, 30 s a stop, a
# minute for the hitch and the crossing), which the bot's measured time
# replaces (level_times.json); `trailer` is the kind of trailer.
LEVELS = [
    # Level 2: a wide right-hand bend to the crossing, a lazy S past the
    # restaurant's fields, the police on the way in. No hotel.
    {"num": 2, "name": "Harvest Road", "land": "farmland", "seed": 2002, "time": 425, "trailer": "box",
     "depot": ("farm", "right"), "delivery": ("market", "ahead"),
     "spawn": 24.0, "layby": (40.0, 140.0),
     "road": [("S", 320), ("R", 140, 90), ("S", 340), ("L", 200, 50), ("S", 220), ("R", 200, 50), ("S", 200),
              ("L", 160, 90), ("S", 380)],
     "junction": (2, 170),
     "stops": [("restaurant", 0, 240, 1), ("pump", 2, 280, 1), ("police", 6, 110)],
     "rain": (4, 60), "nextmap": (8, 120), "finish": (8, 330)},
    # Level 3: a winding road through the woods: two S-bends and a long sweep
    # east; petrol, hotel, police, the restaurant on the diagonal, the crossing last.
    {"num": 3, "name": "Pine Woods", "land": "forest", "seed": 2003, "time": 525, "trailer": "tanker",
     "depot": ("timber", "left"), "delivery": ("sawmill", "left"),
     "spawn": 34.0, "layby": (56.0, 150.0),
     "road": [("S", 260), ("R", 120, 60), ("S", 200), ("L", 140, 60), ("S", 300), ("R", 160, 90), ("S", 260),
              ("R", 180, 45), ("S", 240), ("L", 180, 45), ("S", 220), ("L", 140, 90), ("S", 360)],
     "junction": (10, 110),
     "stops": [("pump", 0, 215, 1), ("hotel", 4, 150, -1), ("police", 6, 170), ("restaurant", 8, 120, 1)],
     "rain": (8, 190), "nextmap": (12, 120), "finish": (12, 310)},
    # Level 4: rolling hills: the police check straight after the depot, the
    # crossing with the pump behind it, two tight bends, restaurant and hotel.
    {"num": 4, "name": "Hill Country", "land": "hills", "seed": 2004, "time": 560, "trailer": "flatbed",
     "depot": ("quarry", "right"), "delivery": ("site", "ahead"),
     "spawn": 28.0, "layby": (46.0, 140.0),
     "road": [("S", 380), ("R", 180, 90), ("S", 420), ("L", 110, 70), ("S", 240), ("R", 110, 70), ("S", 300),
              ("R", 200, 60), ("L", 200, 60), ("S", 200), ("L", 150, 90), ("S", 400)],
     "junction": (2, 200),
     "stops": [("police", 0, 300), ("pump", 2, 330, 1), ("restaurant", 4, 130, 1), ("hotel", 6, 170, -1)],
     "rain": (6, 40), "nextmap": (11, 120), "finish": (11, 350)},
    # Level 5: a kink left and a long right sweep to the crossing, hotel first,
    # every stop, and the river crossed on a bridge before the finish.
    {"num": 5, "name": "River Crossing", "land": "river", "seed": 2005, "time": 590, "trailer": "box",
     "depot": ("warehouse", "right"), "delivery": ("farm", "right"),
     "spawn": 30.0, "layby": (44.0, 134.0),
     "road": [("S", 300), ("L", 150, 45), ("R", 150, 135), ("S", 380), ("L", 180, 90), ("S", 260), ("R", 140, 90),
              ("S", 280), ("L", 200, 45), ("R", 200, 45), ("S", 240), ("L", 160, 90), ("S", 400)],
     "junction": (3, 150),
     "stops": [("hotel", 0, 225, -1), ("pump", 3, 290, 1), ("police", 5, 150), ("restaurant", 7, 150, 1)],
     "rain": (5, 40), "nextmap": (12, 60), "finish": (12, 350), "river": (12, 200)},
    # Level 6: into town: houses close to the road on both sides, the crossing
    # on the way in, every stop in the streets.
    {"num": 6, "name": "Market Town", "land": "town", "seed": 2006, "time": 610, "trailer": "flatbed",
     "depot": ("town", "left"), "delivery": ("market", "left"),
     "spawn": 30.0, "layby": (44.0, 140.0),
     "road": [("S", 370), ("R", 160, 90), ("S", 520), ("L", 160, 90), ("S", 310), ("R", 90, 90), ("S", 470),
              ("L", 120, 90), ("S", 370), ("L", 200, 30), ("R", 200, 30), ("S", 500)],
     "junction": (2, 240), "town": [4, 6, 8, 11],
     "stops": [("pump", 0, 255, 1), ("restaurant", 4, 160, 1), ("hotel", 6, 150, -1), ("police", 8, 200)],
     "rain": None, "nextmap": (11, 100), "finish": (11, 420)},
    # Level 7: the mountain pass: four hairpins climbing the escarpment, the
    # gorge beyond the top (a fail volume where the land drops away).
    {"num": 7, "name": "Eagle Pass", "land": "mountain", "seed": 2007, "time": 610, "trailer": "flatbed",
     "depot": ("quarry", "left"), "delivery": ("tanks", "right"),
     "spawn": 30.0, "layby": (44.0, 140.0),
     "road": [("S", 380), ("R", 160, 90), ("S", 450), ("L", 160, 90), ("S", 230), ("R", 40, 180), ("S", 260),
              ("L", 40, 180), ("S", 260), ("R", 40, 180), ("S", 260), ("L", 40, 180), ("S", 280), ("R", 150, 45),
              ("L", 150, 45), ("S", 450)],
     "junction": (2, 220),
     "stops": [("pump", 0, 255, 1), ("police", 8, 130), ("restaurant", 15, 200, -1)],
     "rain": None, "nextmap": (15, 90), "finish": (15, 380)},
    # Level 8: the coast road: the sea beyond the verge on the long northern
    # stretch (a fail volume in the water), rain coming in off the sea.
    {"num": 8, "name": "Coast Road", "land": "coast", "seed": 2008, "time": 665, "trailer": "flatbed",
     "depot": ("harbour", "right"), "delivery": ("quay", "ahead"),
     "spawn": 30.0, "layby": (44.0, 140.0),
     "road": [("S", 470), ("R", 180, 90), ("S", 490), ("L", 180, 90), ("S", 640), ("R", 300, 25), ("L", 300, 50),
              ("R", 300, 25), ("S", 610), ("L", 120, 45), ("R", 120, 45), ("S", 520)],
     "junction": (2, 250),
     "stops": [("restaurant", 0, 255, -1), ("pump", 4, 300, -1), ("hotel", 8, 300, -1), ("police", 11, 150)],
     "rain": (8, 100), "nextmap": None, "finish": (11, 440)},
    # Level 9: the desert stretch: dunes, rocks and cacti, long straights.
    {"num": 9, "name": "Sand Sea", "land": "desert", "seed": 2009, "time": 665, "trailer": "flatbed",
     "depot": ("tanks", "left"), "delivery": ("quarry", "ahead"),
     "spawn": 30.0, "layby": (44.0, 140.0),
     "road": [("S", 470), ("R", 220, 90), ("S", 560), ("L", 220, 90), ("S", 680), ("L", 260, 40), ("R", 260, 40),
              ("S", 560), ("R", 180, 60), ("L", 180, 60), ("S", 590)],
     "junction": (2, 280),
     "stops": [("pump", 4, 200, 1), ("police", 7, 250), ("restaurant", 10, 200, 1)],
     "rain": None, "nextmap": (10, 80), "finish": (10, 500)},
    # Level 10: snow-covered hills and pines; an S through the valley, every stop.
    {"num": 10, "name": "Snowfield", "land": "snow", "seed": 2010, "time": 725, "trailer": "flatbed",
     "depot": ("lodge", "right"), "delivery": ("sawmill", "right"),
     "spawn": 30.0, "layby": (44.0, 140.0),
     "road": [("S", 480), ("R", 150, 90), ("S", 560), ("L", 150, 90), ("S", 400), ("L", 120, 70), ("R", 120, 140),
              ("L", 120, 70), ("S", 540), ("R", 160, 45), ("L", 160, 45), ("S", 400), ("L", 130, 60), ("R", 130, 60),
              ("S", 540)],
     "junction": (2, 280),
     "stops": [("hotel", 4, 200, -1), ("pump", 8, 270, 1), ("police", 11, 200), ("restaurant", 14, 150, 1)],
     "rain": (8, 60), "nextmap": (14, 300), "finish": (14, 460)},
    # Level 11: farmland and a wide river, crossed on a bridge, rain on the way.
    {"num": 11, "name": "Two Rivers", "land": "river", "seed": 2011, "time": 725, "trailer": "flatbed",
     "depot": ("farm", "left"), "delivery": ("warehouse", "left"),
     "spawn": 30.0, "layby": (44.0, 140.0),
     "road": [("S", 490), ("R", 200, 90), ("S", 560), ("L", 200, 90), ("S", 550), ("R", 220, 60), ("L", 220, 60),
              ("S", 510), ("L", 180, 45), ("R", 180, 45), ("S", 590), ("R", 160, 30), ("L", 160, 30), ("S", 550)],
     "junction": (2, 280),
     "stops": [("pump", 4, 250, 1), ("restaurant", 7, 250, -1), ("police", 13, 150)],
     "rain": (10, 100), "nextmap": (13, 300), "finish": (13, 470), "river": (10, 330)},
    # Level 12: forest hills: a long S through the woods and climbs either side.
    {"num": 12, "name": "Timber Ridge", "land": "forest", "seed": 2012, "time": 780, "trailer": "flatbed",
     "depot": ("timber", "right"), "delivery": ("site", "left"),
     "spawn": 30.0, "layby": (44.0, 140.0), "relief": 14.0,
     "road": [("S", 500), ("R", 180, 90), ("S", 570), ("L", 180, 90), ("S", 480), ("L", 140, 75), ("R", 140, 150),
              ("L", 140, 75), ("S", 550), ("R", 200, 40), ("L", 200, 40), ("S", 500), ("L", 150, 50), ("R", 150, 50),
              ("S", 550)],
     "junction": (2, 300),
     "stops": [("hotel", 4, 240, 1), ("pump", 8, 280, -1), ("restaurant", 11, 250, 1), ("police", 14, 150)],
     "rain": (11, 50), "nextmap": None, "finish": (14, 470)},
    # Level 13: the high pass in the snow: four hairpins up, the gorge to the west.
    {"num": 13, "name": "Frost Pass", "land": "snow", "seed": 2013, "time": 815, "trailer": "flatbed",
     "depot": ("lodge", "left"), "delivery": ("tanks", "ahead"),
     "spawn": 30.0, "layby": (44.0, 140.0), "pass": "west",
     "road": [("S", 460), ("R", 170, 90), ("S", 510), ("L", 170, 90), ("S", 360), ("L", 45, 180), ("S", 310),
              ("R", 45, 180), ("S", 310), ("L", 45, 180), ("S", 310), ("R", 45, 180), ("S", 360), ("R", 180, 40),
              ("L", 180, 40), ("S", 480), ("L", 150, 45), ("R", 150, 45), ("S", 600)],
     "junction": (2, 250),
     "stops": [("pump", 0, 260, 1), ("hotel", 4, 200, -1), ("police", 12, 180), ("restaurant", 15, 250, 1)],
     "rain": None, "nextmap": (18, 100), "finish": (18, 540)},
    # Level 14: the coast again, and a seaside town on the way north.
    {"num": 14, "name": "Harbour Run", "land": "coast", "seed": 2014, "time": 855, "trailer": "flatbed",
     "depot": ("harbour", "left"), "delivery": ("quay", "right"),
     "spawn": 30.0, "layby": (44.0, 140.0), "town": [8, 11],
     "road": [("S", 610), ("R", 200, 90), ("S", 680), ("L", 200, 90), ("S", 420), ("R", 260, 90), ("S", 700),
              ("L", 260, 90), ("S", 420), ("L", 160, 40), ("R", 160, 40), ("S", 420), ("R", 200, 30), ("L", 200, 30),
              ("S", 560)],
     "junction": (2, 300),
     "stops": [("pump", 4, 300, -1), ("restaurant", 8, 200, -1), ("hotel", 11, 300, -1), ("police", 14, 200)],
     "rain": (11, 60), "nextmap": (14, 100), "finish": (14, 500)},
    # Level 15: the long haul across the desert: six kilometres, every stop.
    {"num": 15, "name": "Desert Haul", "land": "desert", "seed": 2015, "time": 905, "trailer": "flatbed",
     "depot": ("tanks", "right"), "delivery": ("site", "right"),
     "spawn": 30.0, "layby": (44.0, 140.0),
     "road": [("S", 610), ("R", 220, 90), ("S", 660), ("L", 220, 90), ("S", 500), ("R", 240, 90), ("S", 900),
              ("L", 240, 90), ("S", 400), ("R", 200, 35), ("L", 200, 35), ("S", 500), ("L", 180, 40), ("R", 180, 40),
              ("S", 560)],
     "junction": (2, 300),
     "stops": [("pump", 4, 300, 1), ("police", 8, 200), ("restaurant", 11, 300, 1), ("hotel", 14, 200, -1)],
     "rain": None, "nextmap": (11, 100), "finish": (14, 500)},
]

# The largest map a level may have (metres on a side): a route that needs
# more does not fit.
MAP_LIMIT = 4800.0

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

    def bridge_span(self):
        """(c0, c1): the main road's chainages on the bridge deck, or None."""
        if not self.d.get("river"):
            return None
        c = self.c(self.d["river"])
        return c - BRIDGE_HALF - level.BRIDGE_OVERHANG, c + BRIDGE_HALF + level.BRIDGE_OVERHANG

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
    """Refuses a description that does not fit: a road that runs over (or
    alongside) itself, a stop or crossing off the road or where it cannot
    stand, a river the road meets twice, a route too long for the map, a
    depot or delivery site the generator does not know."""
    num, main = lv.d["num"], lv.main
    sites.check(lv.d)
    step = 10.0
    pts = [(c, main.at(c)[:2]) for c in [i * step for i in range(int(main.length // step) + 1)]]
    for i, (ca, a) in enumerate(pts):
        for cb, b in pts[i + 1:]:
            if cb - ca > 150 and math.hypot(a[0] - b[0], a[1] - b[1]) < 50:
                raise ValueError("level %d: the road at %.0f m comes back over itself at %.0f m" % (num, ca, cb))
    for route in lv.cross:
        for c in range(0, int(route.length) + 1, 10):
            x, z, _ = route.at(c)
            for cm, (mx, mz) in pts:
                if abs(cm - lv.c_junction) > 60 and math.hypot(x - mx, z - mz) < 40:
                    raise ValueError("level %d: the side road meets the main road at %.0f m" % (num, cm))

    def on_straight(what, where, margin):
        k, along = where[0], where[1]
        if not 0 <= k < len(main.pieces):
            raise ValueError("level %d: the %s is off the road (piece %d of %d)" % (num, what, k, len(main.pieces)))
        kind, c0, length = main.pieces[k][0], main.pieces[k][1], main.pieces[k][2]
        if kind != "S" or along < margin or along > length - margin:
            raise ValueError("level %d: the %s is off the road: it needs %d m of straight on both sides (piece %d is %s)"
                             % (num, what, margin, k, "a %.0f m straight" % length if kind == "S" else "a bend"))
        return c0 + along

    for stop in lv.d["stops"]:
        c = on_straight("%s stop" % stop[0], stop[1:3], 35)
        if lv.junction and abs(c - lv.c_junction) < 70:
            raise ValueError("level %d: the %s stop is too close to the crossing" % (num, stop[0]))
    if len(lv.d["stops"]) < 2:
        raise ValueError("level %d: a level needs at least two roadside stops" % num)
    if lv.d.get("river"):
        c = on_straight("bridge", lv.d["river"], 60)
        rx, rz, rh = main.at(c)
        ux, uz = math.cos(math.radians(rh)), -math.sin(math.radians(rh))  # along the river
        for cm, (mx, mz) in pts:
            across = abs((mx - rx) * uz - (mz - rz) * ux)
            if abs(cm - c) > 90 and across < RIVER_HALF + 30:
                raise ValueError("level %d: the river meets the road again at %.0f m" % (num, cm))
    for what in ("finish", "nextmap", "rain"):
        if lv.d.get(what):
            k = lv.d[what][0]
            if not 0 <= k < len(main.pieces) or lv.d[what][1] > main.pieces[k][2]:
                raise ValueError("level %d: the %s is off the road" % (num, what))
    x0, z0, x1, z1 = lv.bounds()
    if max(x1 - x0, z1 - z0) > MAP_LIMIT:
        raise ValueError("level %d: the route (%.1f km) is longer than the map: it needs %.1f x %.1f km, at most %.1f km a side"
                         % (num, main.length / 1000, (x1 - x0) / 1000, (z1 - z0) / 1000, MAP_LIMIT / 1000))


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
    """The level's own start depot and delivery site (depots.py, from the
    description's "depot" and "delivery") and the trailer's lay-by."""
    lo, hi = lv.d["layby"]
    z0, z1 = lv.main.at(lo)[1], lv.main.at(hi)[1]
    start, rect = sites.start_depot(lv.d, START, LAYBY_X + LAYBY_HALF)
    start["children"].append(part("LayBy", [LAYBY_X, ROAD_Y, (z0 + z1) / 2], plane(2 * LAYBY_HALF, z1 - z0, [2, 20]),
                                  "concrete",
                                  shadows=False))
    lv.exclusions += [rect, (3, z0 - 5, 15, z1 + 5)]
    x, z, h = lv.main.at(lv.main.length)
    assert abs(h) < 1e-6, "the road ends heading north, into the delivery yard"
    end, rect = sites.delivery_site(lv.d, (x, z))
    lv.exclusions.append(rect)
    return [start, end]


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
        volumes.append(level.stop_marks(kind, (vx, vzz), yaw, side, size))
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
    cs += ([lv.c(lv.d["nextmap"]) + 50] if lv.d.get("nextmap") else []) + [lv.c(lv.d["finish"])]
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


def trees(sc, pine_share=0.38, verge=0.3, woods=8):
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
            if rng.random() < verge:
                x, z, _ = lv.main.offset(c + rng.uniform(-3, 3), side * rng.uniform(12, 48))
                if sc.free(x, z, 11.0, 5.0):
                    tree(x, z, pine_share, 0.85, 1.3)
        c += 11.0
    for k in range(woods):
        cx, cz, _ = lv.main.offset(rng.uniform(0, lv.main.length), rng.choice((-1, 1)) * rng.uniform(90, 200))
        for _ in range(12):
            a, d = rng.uniform(0, 2 * math.pi), 60 * math.sqrt(rng.random())
            x, z = cx + d * math.cos(a), cz + d * math.sin(a)
            if sc.free(x, z, 14.0, 6.0):
                tree(x, z, min(1.0, pine_share + 0.15), 0.9, 1.5)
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
    # The verge the lamps stand on stops at the bridge: beside the deck is the
    # river's drop, so none goes up within a few metres of either end.
    deck = lv.bridge_span()
    off_deck = (lambda c: True) if deck is None else (lambda c: not deck[0] - 6 <= c <= deck[1] + 6)
    for piece in lv.main.pieces:
        if piece[0] != "S":
            continue
        c = piece[1] + 10
        while c < piece[1] + piece[2] - 5:
            x, z, h = lv.main.offset(c, -6.0)
            if not lv.excluded(x, z) and (not lv.junction or abs(c - lv.c_junction) > 14) and off_deck(c):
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
    if lv.d.get("nextmap"):
        x, z, h = lv.main.offset(lv.c(lv.d["nextmap"]) - 6, HALF + 4)
        out.append(prefab("Prefabs/scenery/BillboardArea2", "BillboardArea2", [x, 0, z], [0, h, 0]))
    return obj("LampsAndSigns", children=out)


# ---------------------------------------------------------------- landscapes

RIVER_HALF = 22.0  # the water's half-width
BRIDGE_HALF = RIVER_HALF + 18  # the span the land is left alone under, each side of the river's middle
# Per landscape: ground material, relief (m), bump sizes, rim of hills (m),
# the pines' share of trees, the chance of a verge tree every 11 m, woods,
# houses along the straights.
LANDS = {
    "farmland": ("grass", 4.0, (150, 350), 40.0, 0.3, 0.3, 8, True),
    "forest": ("meadow", 7.0, (140, 320), 50.0, 0.65, 0.75, 18, False),
    "hills": ("grass", 16.0, (170, 340), 60.0, 0.4, 0.3, 8, True),
    "river": ("meadow", 5.0, (150, 350), 40.0, 0.35, 0.35, 8, True),
    "town": ("grass", 3.0, (150, 350), 35.0, 0.3, 0.15, 4, False),
    "mountain": ("meadow", 6.0, (140, 300), 70.0, 0.8, 0.35, 10, False),
    "coast": ("meadow", 5.0, (150, 350), 35.0, 0.3, 0.25, 6, True),
    "desert": ("sand", 9.0, (70, 180), 35.0, 0.0, 0.0, 0, False),
    "snow": ("snow", 12.0, (150, 320), 60.0, 1.0, 0.35, 10, False),
}


def fail_volume(name, centre, size):
    """Leaving the level (into the water, over the drop): tag "LevelFail"."""
    return obj(name, centre, tag="LevelFail", layer=level.VOLUME_LAYER, comps=[level.boxcol(size, trigger=True)])


def water(name, centre, size, yaw=0.0):
    """Water is passable on purpose: what matters is the fail volume under it."""
    return part(name, centre, plane(size[0], size[1], [max(1, size[0] / 40), max(1, size[1] / 40)]), "water",
                rot=[0, yaw, 0], shadows=False)


class Features:
    """What a landscape adds to the land and the level: a river and its
    bridge, the sea, a pass and its gorge. Each knows the base height change
    (`extra`), the main road's fixed heights and skipped spans, and the
    objects it puts in the level (placed after the ground is made, at
    their own heights)."""

    def __init__(self, lv, plain):
        self.lv, self.plain = lv, plain
        self.extras, self.fixed, self.bridges, self.late, self.spans = [], [], [], [], []
        d, main = lv.d, lv.main
        if d.get("river"):
            self.river(main, lv.c(d["river"]))
        if d["land"] == "coast":
            self.coast()
        if d["land"] == "mountain" or d.get("pass"):
            self.mountain(d.get("pass", "east"))

    def river(self, main, c):
        rx, rz, rh = main.at(c)
        ux, uz = math.cos(math.radians(rh)), -math.sin(math.radians(rh))  # along the river
        depth = 9.0

        def channel(x, z, h):
            across = abs((x - rx) * uz - (z - rz) * ux)
            return h - depth * (1 - terrain.smoothstep((across - RIVER_HALF) / 16.0))

        self.extras.append(channel)
        deck = self.plain(rx, rz) + 1.0
        self.fixed.append((c - 80, c + 80, deck))
        half_span = BRIDGE_HALF
        self.bridges.append((c - half_span, c + half_span))
        self.bridge = (c, deck, half_span, rh)
        self.river_line = (rx, rz, rh, deck - depth - 1.0)

    def coast(self):
        xs = [self.lv.main.at(c)[0] for c in range(0, int(self.lv.main.length), 10)]
        sea_x = max(xs) + 60.0
        self.sea = sea_x

        def shore(x, z, h):
            t = terrain.smoothstep((x - sea_x) / 70.0)
            return h * (1 - t) - 14.0 * t

        self.extras.append(shore)

    def mountain(self, way):
        main, lv = self.lv.main, self.lv
        first = next(i for i, p in enumerate(main.pieces) if p[0] == "A" and p[5] <= 50)
        legs = [main.at(main.pieces[i][1])[:2] for i in range(first, len(main.pieces)) if main.pieces[i][0] == "A"
                and main.pieces[i][5] <= 50]
        x_from = legs[0][0]
        x_to = main.at(main.pieces[first + 2 * (len(legs) - 1) + 1][1])[0] if len(legs) > 1 else x_from
        z_pass = min(z for _, z in legs) - 60.0
        sign = 1.0 if way == "east" else -1.0
        top = abs(x_to - x_from) * 0.1
        tail = [main.at(c)[0] for c in range(int(main.pieces[first][1]), int(main.length), 10)]
        gorge = (max(tail) + 95.0) if way == "east" else (min(tail) - 95.0)
        self.gorge = (gorge, z_pass, sign)

        def pass_(x, z, h):
            rise = max(0.0, min(top, (x - x_from) * sign * 0.1))
            zf = terrain.smoothstep((z - (z_pass - 200)) / 200.0)
            h += rise * zf
            beyond = (x - gorge) * sign
            if beyond > -30:
                h -= 35.0 * terrain.smoothstep((beyond + 30) / 40.0) * zf
            return h

        self.extras.append(pass_)

    def objects(self, profile, ground):
        """The feature's objects, at their own heights; and its fail volumes."""
        out = []
        lv = self.lv
        x0, z0, x1, z1 = lv.bounds()
        if hasattr(self, "bridge"):
            c, _, half, rh = self.bridge
            deck = profile.at(c)  # where the road's profile put it
            bx_, bz_, _ = lv.main.at(c)
            length = 2 * (half + level.BRIDGE_OVERHANG)
            ch = [obj("Deck", [0, -0.6, 0], layer=GROUND_LAYER, comps=[level.boxcol([2 * level.DECK_HALF, 1.2, length])],
                      children=[level.bx("Slab", [0, 0, 0], [2 * level.DECK_HALF, 1.2, length], "concrete")])]
            for side in (-1, 1):
                ch.append(obj("Rail%s" % ("L" if side < 0 else "R"), [side * (HALF + 1.1), 0.55, 0],
                              comps=[level.boxcol([0.3, 1.1, length])],
                              children=[level.bx("Bar", [0, 0.35, 0], [0.12, 0.12, length], "metal_grey"),
                                        level.bx("Wall", [0, -0.2, 0], [0.3, 0.6, length], "concrete")]))
            rx, rz, _, bed = self.river_line
            for k, dz in enumerate((-RIVER_HALF * 0.5, RIVER_HALF * 0.5)):
                hgt = deck - bed
                ch.append(obj("Pier%d" % k, [0, -hgt / 2 - 1.2, dz], comps=[level.boxcol([ROAD_WIDTH, hgt, 2.0])],
                              children=[level.bx("Column", [0, 0, 0], [ROAD_WIDTH - 1, hgt, 2.0], "concrete")]))
            out.append(obj("Bridge", [bx_, deck, bz_], [0, rh, 0], children=ch))
            span = max(x1 - x0, z1 - z0) * 1.6
            out.append(water("River", [rx, bed + 2.5, rz], [span, 2 * RIVER_HALF + 6], rh + 90))
            out.append(obj("RiverFail", [rx, bed + 1.5, rz], [0, rh + 90, 0], tag="LevelFail",
                           layer=level.VOLUME_LAYER, comps=[level.boxcol([span, 3.0, 2 * RIVER_HALF], trigger=True)]))
        if hasattr(self, "sea"):
            cz = (z0 + z1) / 2
            out.append(water("Sea", [self.sea + 1400, -2.5, cz], [2800, (z1 - z0) + 2000]))
            out.append(fail_volume("SeaFail", [self.sea + 1060, -4.0, cz], [2000, 3.0, (z1 - z0) + 600]))
        if hasattr(self, "gorge"):
            g, zp, sign = self.gorge
            out.append(fail_volume("GorgeFail", [g + sign * 140, ground.height_at(g + sign * 140, zp + 300) + 1.5,
                                                 (zp + z1) / 2], [200, 3.0, (z1 - zp) + 200]))
        return out


# ---------------------------------------------------------------- the level

def town(lv, sc, pieces):
    """Houses close to the road on both sides of the given straights, and lamps."""
    kinds = ["House", "HouseBrick", "HouseBlue"]
    out = []
    for k in pieces:
        piece = lv.main.pieces[k]
        c = piece[1] + 30
        while c < piece[1] + piece[2] - 30:
            for side in (-1, 1):
                x, z, h = lv.main.offset(c, side * 14.5)
                # Clear of every lot and the crossing with the whole house, not just its middle.
                if any(lv.excluded(x + dx, z + dz) for dx in (-6, 0, 6) for dz in (-6, 0, 6)) or (
                        lv.junction and math.hypot(x - lv.junction[0], z - lv.junction[1]) < 40):
                    continue
                r = right(h)
                out.append(prefab("Prefabs/scenery/" + kinds[len(out) % 3], "TownHouse%02d" % len(out), [x, 0, z],
                                  [0, yaw_facing(-side * r[0], -side * r[1]), 0]))
                lv.exclusions.append((x - 6, z - 6, x + 6, z + 6))
                sc.placed.append((x, z))
            c += 19.0
    return obj("Town", children=out)


KERB_HEIGHT = 0.15   # a town kerb: a truck mounts it with a bump at walking pace
PAVEMENT = 1.2       # kerb stone and footway, from the road's edge (clear of the lamps at 6 m)
KERB_STONE = 0.3
KERB_PIECE = 12.0    # metres of kerb per piece, each laid to the road's gradient


def kerbs(lv, profile):
    """Kerbs and footways along both edges of the town's straights, laid on the
    road's profile (after the ground is made); open where a driver turns off:
    at every stop's entrance, the crossing and any lot or yard by the road."""
    main, out = lv.main, []
    openings = [(lv.c(s[1:3]) - 60, lv.c(s[1:3]) + 30) for s in lv.d["stops"]]
    if lv.junction:
        openings.append((lv.c_junction - 30, lv.c_junction + 30))
    openings.append((lv.c(lv.d["finish"]) - 40, main.length))
    for k in lv.d.get("town", ()):
        _, c0, length = main.pieces[k][:3]
        for side in (-1, 1):
            c = c0 + 4.0
            while c < c0 + length - 4.0:
                n = min(KERB_PIECE, c0 + length - 4.0 - c)
                mid = c + n / 2
                x, z, h = main.offset(mid, side * (HALF + PAVEMENT / 2))
                lot = any(lv.excluded(*main.offset(cc, side * (HALF + PAVEMENT))[:2]) for cc in (c, mid, c + n))
                if n > 1.0 and not lot and not any(a < c + n and c < b for a, b in openings):
                    pitch = -math.degrees(math.atan2(profile.at(c + n) - profile.at(c), n))
                    out.append(obj("Kerb%03d" % len(out), [x, profile.at(mid), z], [pitch, h, 0], layer=GROUND_LAYER,
                                   comps=[level.boxcol([PAVEMENT, KERB_HEIGHT + 0.1, n], [0, KERB_HEIGHT / 2 - 0.05, 0])],
                                   children=[
                                       level.bx("Stone", [-side * (PAVEMENT - KERB_STONE) / 2, KERB_HEIGHT / 2 - 0.05, 0],
                                                [KERB_STONE, KERB_HEIGHT + 0.1, n], "kerb_stone", shadows=False),
                                       level.bx("Footway", [side * KERB_STONE / 2, KERB_HEIGHT / 2 - 0.06, 0],
                                                [PAVEMENT - KERB_STONE, KERB_HEIGHT + 0.08, n], "pavement",
                                                shadows=False)]))
                c += n
    return obj("Kerbs", children=out)


def desert_scatter(sc):
    """Rocks and cacti instead of trees, both solid."""
    lv, rng = sc.lv, sc.rng
    out = []
    c = 0.0
    while c < lv.main.length:
        for side in (-1, 1):
            if rng.random() < 0.3:
                x, z, _ = lv.main.offset(c + rng.uniform(-3, 3), side * rng.uniform(14, 70))
                if sc.free(x, z, 12.0, 6.0):
                    kind = "Cactus" if rng.random() < 0.45 else "Rock"
                    s_ = rng.uniform(0.8, 1.6) if kind == "Rock" else rng.uniform(0.8, 1.2)
                    out.append(prefab("Prefabs/scenery/" + kind, "%s%03d" % (kind, len(out)), [x, 0, z],
                                      [0, rng.uniform(0, 360), 0], [s_, s_, s_]))
                    sc.placed.append((x, z))
        c += 13.0
    return obj("Desert", children=out)


def build(d):
    lv = Level(d)
    check_layout(lv)
    main = lv.main
    material, relief, bump_size, rim, pine_share, verge, woods, with_houses = LANDS[d["land"]]
    relief = d.get("relief", relief)
    children = []
    x, z, h = main.offset(d["spawn"], LANE)
    children.append(obj("SpawnPoint", [x, 0.4, z], [0, h, 0]))
    bounds = lv.bounds()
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
    fx_, fz_, fh_ = main.at(lv.c(d["finish"]))
    volumes = [
        volume("FinishTrigger", "FinishTrigger", [fx_, 3, fz_], fh_, [ROAD_WIDTH + 1, 6, 3], "FinishIcon"),
        volume("TrailerCouplingVolume", "TrailerTrigger", [LAYBY_X, 2, cz], 0.0, [6, 4, 3]),
    ]
    if d.get("rain"):
        rainx, rainz, rainh = main.at(lv.c(d["rain"]))
        volumes.append(volume("RainTrigger", "RainTrigger", [rainx, 3, rainz], rainh, [ROAD_WIDTH + 2, 6, 4]))
    if d.get("nextmap"):
        nx, nz, nh = main.at(lv.c(d["nextmap"]))
        volumes.append(volume("LoadNextMapTrigger", "LoadNextMapTrigger", [nx, 3, nz], nh, [ROAD_WIDTH + 2, 6, 4]))
    children += stop_volumes + volumes + [
        prefab("Prefabs/scenery/GuideArrow", "GuideArrow", [LAYBY_X, level.GUIDE_ARROW_TIP, cz]),
        level.coupling_bay(LAYBY_X, cz),
        level.trailer((LAYBY_X, main.at(c_trailer)[1]), trailer_kind(d)),
    ]
    children.append(obj("Stops", children=[obj("TrailerBay", [LAYBY_X, REST_Y, cz - 30])] + bays))
    k = d["junction"][0]
    jx = lv.junction[0]
    children.append(traffic.level_objects(
        lv.junction, ((jx, lv.cross[0].at(0)[1] - 6), (jx, lv.cross[1].at(CROSS_LEN)[1] + 6)),
        (main.at(lv.p[k] + 25)[:2], main.at(lv.p[k + 1] - 25)[:2]), lv.exclusions))
    sc = Scatter(lv, d["seed"])
    if d.get("town"):
        children.append(town(lv, sc, d["town"]))
    if with_houses:
        children.append(houses(sc))
    children.append(lamps_and_signs(lv))
    if d["land"] == "desert":
        children.append(desert_scatter(sc))
    else:
        children.append(trees(sc, pine_share, verge, woods))

    # The ground: the landscape, the road's profile on it (held level at the
    # depot, each stop, the crossing's straight and the finish), the lots.
    plain = terrain.Landscape(bounds, d["seed"], relief=relief, bump_size=bump_size, rim=rim)
    feats = Features(lv, plain)
    land = terrain.Landscape(bounds, d["seed"], relief=relief, bump_size=bump_size, rim=rim, extras=feats.extras)
    spans = [(0, lo + 120), (lv.p[k] - 10, lv.p[k + 1] + 10), (lv.c(d["finish"]) - 90, main.length)]
    spans += [(lv.c(st[1:3]) - 70, lv.c(st[1:3]) + 70) for st in d["stops"]]
    spans = merge_spans(spans, feats.fixed)
    side = [(lv.cross[0], lv.c_junction), (lv.cross[1], lv.c_junction)]
    side_len = max(x1 - x0 for x0, _, x1, _ in [bounds]), max(z1 - z0 for _, z0, _, z1 in [bounds])
    spacing = 8.0 if max(side_len) <= 2700 else 10.0 if max(side_len) <= 3700 else 12.0
    name = "Level%d" % d["num"]
    ground_objs, ground_map, profile = level.terrain_ground(
        name, children, bounds, land, main, spans, side, lv.exclusions, fixed_heights=feats.fixed,
        bridges=feats.bridges, material=material, spacing=spacing)
    children = ground_objs + children + feats.objects(profile, ground_map)
    if d.get("town"):
        children.append(kerbs(lv, profile))

    root = obj(name, comps=[{"type": "LevelManager", "levelNum": d["num"], "levelTime": allowance(d["num"], d["time"]),
                             "startTimer": False, "truckSpawnPos": "./SpawnPoint"}, level.trailer_link(trailer_kind(d)),
                             road_path(main, along=profile.at)],
               children=children)
    summary = "Level %d, %s (%s): %.2f km, climbs to %.0f m, the crossing, stops: %s; %d s allowed; %s trailer." % (
        d["num"], d["name"], d["land"], main.length / 1000, max(profile.hs) - min(profile.hs),
        ", ".join(st[0] for st in d["stops"]), allowance(d["num"], d["time"]), trailer_kind(d))
    write_prefab("prefabs/%s.json" % name, root, summary + "\n" + level.GEN)
    return root


def merge_spans(spans, fixed):
    """Level spans, minus any part a fixed-height span (a bridge) holds."""
    out = []
    for a, b in spans:
        for fa, fb, _ in fixed:
            if fa <= a and b <= fb:
                a = b  # wholly inside
            elif a < fa < b:
                b = fa
            elif a < fb < b:
                a = fb
        if b > a:
            out.append((a, b))
    return out


def summary():
    """One line per level for the level map's previews: (num, name, km, stops)."""
    out = []
    for d in LEVELS:
        out.append((d["num"], d["name"], Route(START, 0.0, d["road"]).length / 1000, len(d["stops"])))
    return out


def make_all():
    for d in LEVELS:
        build(d)
