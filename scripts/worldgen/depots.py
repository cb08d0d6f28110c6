"""Each level's start depot and delivery site, from its description.

A level names its depot (`"depot": (kind, side)`) and its delivery site
(`"delivery": (kind, side)`). The kind is the layout (what stands in the
yard: a warehouse with containers, a farmyard, a timber yard, a harbour,
a tank farm, a quarry, a mountain lodge, a town yard; or, at the far end, a
warehouse, a farm, a sawmill, a quay, a fuel depot, a market, a building
site, a quarry); the side is where the yard stands:
  start: "left" of the start straight, "right" of it (beyond the trailer's
         lay-by) or "behind" the road's start (out of the start camera's view);
  end:   "ahead" of the road's end, or "left"/"right" of its last metres.

A layout is written once in its own frame, (u, v): u across, away from the
road (or, behind and ahead, away from the road's end), v along it; `Site`
turns that frame into the level's for the side asked for. Everything in a
yard is solid (a collider on each piece) and the yard's rectangle is kept
clear of trees and lamps and levelled (the level's exclusions).
"""
import math

from common import boxcol, bx, cyl, obj, part, plane, prefab, r3, sph
from level import ROAD_Y

START_SIDES = ("left", "right", "behind")
YARD_BEHIND_SPAWN = 10.0  # metres a start yard reaches back past the truck's spawn
END_SIDES = ("ahead", "left", "right")


class Site:
    """A yard in its own frame (u, v), placed in the level.

    `origin` is the road point the frame hangs on, `mode` how u and v map to
    the level's x and z (the start straight and the road's end both head
    north): "left" u = -x, "right" u = +x, "behind" u = -z and v = x,
    "ahead" u = +z and v = x."""

    def __init__(self, name, origin, mode):
        self.name, self.origin, self.mode = name, origin, mode
        self.items = []
        self.rect = None

    def xz(self, u, v):
        ox, oz = self.origin
        if self.mode == "left":
            return ox - u, oz + v
        if self.mode == "right":
            return ox + u, oz + v
        if self.mode == "behind":
            return ox + v, oz - u
        return ox + v, oz + u  # ahead

    def yaw(self, yaw_uv):
        """A heading in the frame (0 along +v, 90 along +u) as the level's yaw."""
        if self.mode == "left":
            return -yaw_uv
        if self.mode == "right":
            return yaw_uv
        if self.mode == "behind":
            return 90 + yaw_uv
        return 90 - yaw_uv

    def yard(self, u0, v0, u1, v1, material):
        """The yard's ground: a flat lot from u0..u1, v0..v1."""
        (xa, za), (xb, zb) = self.xz(u0, v0), self.xz(u1, v1)
        x0, x1, z0, z1 = min(xa, xb), max(xa, xb), min(za, zb), max(za, zb)
        self.rect = (x0, z0, x1, z1)
        w, d = x1 - x0, z1 - z0
        self.items.append(part("Yard", [(x0 + x1) / 2, ROAD_Y, (z0 + z1) / 2], plane(w, d, [w / 5, d / 5]), material,
                               shadows=False))

    def put(self, path, name, u, v, yaw_uv=0.0, y=0.0):
        x, z = self.xz(u, v)
        self.items.append(prefab("Prefabs/scenery/" + path, name, [x, y, z], [0, self.yaw(yaw_uv) % 360, 0]))

    def piece(self, name, u, v, yaw_uv, collider, children):
        """A solid piece built here: its collider (size, centre) and its parts, in its own frame."""
        x, z = self.xz(u, v)
        size, centre = collider
        self.items.append(obj(name, [x, 0, z], [0, self.yaw(yaw_uv) % 360, 0], comps=[boxcol(size, centre)],
                              children=children))

    def result(self, margin=4.0):
        x0, z0, x1, z1 = self.rect
        return obj(self.name, children=self.items), (x0 - margin, z0 - margin, x1 + margin, z1 + margin)


# ---------------------------------------------------------------- pieces built in a yard

def log_stack(site, name, u, v, yaw_uv, length=8.0, rows=3):
    """Logs lying along the piece's x, in a stack `rows` high."""
    ch, r = [], 0.32
    for row in range(rows):
        n = rows + 1 - row
        for i in range(n):
            ch.append(part("Log%d_%d" % (row, i), [0, r + row * 0.56, (i - (n - 1) / 2) * 0.66], cyl(r, length),
                           "bark", rot=[0, 0, 90]))
    depth, height = (rows + 1) * 0.66, rows * 0.56 + 0.1
    site.piece(name, u, v, yaw_uv, ([length, height, depth], [0, height / 2, 0]), ch)


def tank(site, name, u, v, radius=4.0, height=10.0, mat="silo"):
    ch = [part("Shell", [0, height / 2, 0], cyl(radius, height), mat),
          part("Dome", [0, height, 0], sph(radius), mat, scale=[1, 0.25, 1]),
          bx("Ladder", [0, height / 2, -radius - 0.1], [0.5, height, 0.1], "metal_grey")]
    side = radius * 1.8
    site.piece(name, u, v, 0.0, ([side, height + radius * 0.25, side], [0, (height + radius * 0.25) / 2, 0]), ch)


def shed(site, name, u, v, yaw_uv, w, d, h, wall, roof="roof_grey", door="warehouse_door"):
    """A plain shed w x d x h, its door on the piece's -z side."""
    ch = [bx("Walls", [0, h / 2, 0], [w, h, d], wall),
          bx("Roof", [0, h + 0.2, 0], [w + 0.8, 0.4, d + 0.8], roof),
          bx("Door", [0, min(4.5, h * 0.8) / 2, -d / 2 - 0.04], [min(6.0, w * 0.5), min(4.5, h * 0.8), 0.1], door)]
    site.piece(name, u, v, yaw_uv, ([w, h + 0.4, d], [0, (h + 0.4) / 2, 0]), ch)


def open_shed(site, name, u, v, yaw_uv, w, d, h, roof="roof_grey", under=()):
    """A roof on posts (a sawmill's or a market's hall): the posts and what
    stands under the roof, `under` as (name, centre, size, material), are
    solid; the roof is out of reach."""
    ch = [bx("Roof", [0, h, 0], [w, 0.3, d], roof)]
    comps = []
    for i, px in enumerate((-w / 2 + 0.3, 0.0, w / 2 - 0.3)):
        for j, pz in enumerate((-d / 2 + 0.3, d / 2 - 0.3)):
            ch.append(bx("Post%d%d" % (i, j), [px, h / 2, pz], [0.3, h, 0.3], "metal_dark"))
            comps.append(boxcol([0.3, h, 0.3], [px, h / 2, pz]))
    for part_name, centre, size, mat in under:
        ch.append(bx(part_name, centre, size, mat))
        comps.append(boxcol(size, centre))
    x, z = site.xz(u, v)
    site.items.append(obj(name, [x, 0, z], [0, site.yaw(yaw_uv) % 360, 0], comps=comps, children=ch))


def heap(site, name, u, v, radius, height, mat):
    """A heap of gravel, sand, sawdust or snow."""
    ch = [part("Heap", [0, 0, 0], sph(1.0), mat, scale=[radius, height, radius * 0.9], shadows=False)]
    site.piece(name, u, v, 0.0, ([radius * 1.4, height * 0.9, radius * 1.3], [0, height * 0.45, 0]), ch)


def crane(site, name, u, v, yaw_uv, span=14.0, height=12.0):
    """A gantry crane over a row of containers: two legs each side, a beam, the trolley."""
    ch, comps = [], []
    for i, px in enumerate((-span / 2, span / 2)):
        for j, pz in enumerate((-3.0, 3.0)):
            ch.append(bx("Leg%d%d" % (i, j), [px, height / 2, pz], [0.6, height, 0.6], "steel_blue"))
            comps.append(boxcol([0.6, height, 0.6], [px, height / 2, pz]))
        ch.append(bx("Sill%d" % i, [px, 0.4, 0], [0.8, 0.8, 7.0], "steel_blue"))
    ch += [bx("BeamA", [0, height, -3.0], [span + 0.6, 1.0, 0.6], "steel_blue"),
           bx("BeamB", [0, height, 3.0], [span + 0.6, 1.0, 0.6], "steel_blue"),
           bx("Trolley", [span * 0.15, height - 0.8, 0], [2.0, 1.2, 6.4], "metal_dark"),
           bx("Cab", [-span * 0.3, height - 1.2, -3.6], [1.6, 1.6, 1.4], "window")]
    x, z = site.xz(u, v)
    site.items.append(obj(name, [x, 0, z], [0, site.yaw(yaw_uv) % 360, 0], comps=comps, children=ch))


def tower_crane(site, name, u, v, yaw_uv, height=26.0, jib=22.0):
    ch = [bx("Mast", [0, height / 2, 0], [1.6, height, 1.6], "line_yellow"),
          bx("Base", [0, 0.5, 0], [4.0, 1.0, 4.0], "concrete"),
          bx("Jib", [jib / 2 - 4, height + 0.6, 0], [jib, 1.0, 1.0], "line_yellow"),
          bx("Counterweight", [-5.5, height, 0], [2.4, 1.8, 1.8], "concrete"),
          bx("Cab", [1.6, height - 1.0, 0], [1.6, 1.6, 1.6], "window"),
          bx("Hook", [jib * 0.55, height - 6.0, 0], [0.3, 10.0, 0.3], "metal_dark")]
    site.piece(name, u, v, yaw_uv, ([4.0, height, 4.0], [0, height / 2, 0]), ch)


def crates(site, name, u, v, yaw_uv, n=3):
    """Pallets of crates, two high."""
    ch = []
    for i in range(n):
        ch.append(bx("Pallet%d" % i, [i * 1.4 - (n - 1) * 0.7, 0.08, 0], [1.2, 0.16, 1.2], "wood"))
        ch.append(bx("Crate%d" % i, [i * 1.4 - (n - 1) * 0.7, 0.66, 0], [1.1, 1.0, 1.1], "wood"))
        if i % 2 == 0:
            ch.append(bx("CrateTop%d" % i, [i * 1.4 - (n - 1) * 0.7, 1.67, 0], [1.0, 1.0, 1.0], "wood"))
    site.piece(name, u, v, yaw_uv, ([n * 1.4, 2.2, 1.3], [0, 1.1, 0]), ch)


def bales(site, name, u, v, yaw_uv, n=4):
    """Round hay bales in a row."""
    ch = [part("Bale%d" % i, [i * 1.7 - (n - 1) * 0.85, 0.8, 0], cyl(0.8, 1.3), "meadow", rot=[90, 0, 0])
          for i in range(n)]
    site.piece(name, u, v, yaw_uv, ([n * 1.7, 1.6, 1.4], [0, 0.8, 0]), ch)


def containers(site, name, u, v, yaw_uv, plan):
    """A block of shipping containers: `plan` is a list of columns, each a height and a colour per level."""
    for i, column in enumerate(plan):
        for k, colour in enumerate(column):
            site.put("Container" + colour, "%s%d_%d" % (name, i, k), u + i * 2.7 * math.cos(math.radians(yaw_uv)),
                     v - i * 2.7 * math.sin(math.radians(yaw_uv)), yaw_uv, y=k * 2.62)


def fence_row(site, name, u, v, yaw_uv, n):
    """n fence panels of 10 m in a line along the panel's x, from (u, v)."""
    a = math.radians(yaw_uv)
    for i in range(n):
        # A panel's x runs along the frame's u when its yaw is 0.
        site.put("Fence", "%s%d" % (name, i), u + (i * 10 + 5) * math.cos(a), v - (i * 10 + 5) * math.sin(a), yaw_uv)


# ---------------------------------------------------------------- start depots

def start_warehouse(s):
    s.yard(4, -40, 44, 40, "concrete")
    s.put("Warehouse", "Warehouse", 28, -4, 90)
    containers(s, "Containers", 10, 26, 0, [["Blue", "Blue"], ["Orange"], ["Orange"]])
    crates(s, "Crates", 12, -30, 0)


def start_farm(s):
    s.yard(6, -36, 40, 20, "dirt")
    s.put("Barn", "Barn", 24, -10, 90)
    bales(s, "Bales", 14, 12, 0)
    bales(s, "BalesB", 20, 15, 0, n=3)
    fence_row(s, "YardFence", 6, -38, 0, 3)
    s.put("Fence", "SideFence", 40, -20, 90)
    s.put("Fence", "SideFenceB", 40, 4, 90)


def start_timber(s):
    s.yard(5, -44, 46, 30, "dirt")
    shed(s, "SawShed", 32, -20, 90, 16, 24, 8, "wood")
    for i in range(4):
        log_stack(s, "Logs%d" % i, 14 + (i % 2) * 10, 6 + (i // 2) * 10, 90 if i % 2 else 0, rows=3 - i % 2)
    heap(s, "Sawdust", 16, -34, 4.0, 2.2, "dirt")


def start_harbour(s):
    s.yard(5, -48, 46, 12, "concrete")
    containers(s, "RowA", 12, -40, 0, [["Blue", "Orange"], ["Orange", "Orange"], ["Blue"], ["Blue", "Blue"]])
    containers(s, "RowB", 12, -24, 0, [["Orange"], ["Blue", "Orange"], ["Orange", "Blue"], ["Blue"]])
    crane(s, "Crane", 16, -32, 90)
    shed(s, "Office", 36, 2, 90, 8, 10, 4, "plaster_white", roof="roof_flat", door="door")


def start_tanks(s):
    s.yard(5, -40, 44, 34, "concrete")
    for i, (u, v) in enumerate(((16, -28), (28, -28), (16, -14), (28, -14))):
        tank(s, "Tank%d" % i, u, v, 4.5 if i % 2 else 4.0, 9.0 + i)
    s.piece("PipeRack", 22, -4, 0, ([20, 3.4, 1.0], [0, 1.7, 0]),
            [bx("Pipe%d" % k, [0, 2.6 + k * 0.35, 0], [20, 0.25, 0.25], "metal_grey") for k in range(3)] +
            [bx("Stand%d" % k, [-9 + k * 6, 1.4, 0], [0.3, 2.8, 0.8], "metal_dark") for k in range(4)])
    s.put("House", "Office", 30, 20, 90)
    crates(s, "Drums", 12, 22, 0, n=4)


def start_quarry(s):
    s.yard(5, -44, 46, 20, "sand")
    heap(s, "GravelA", 16, -30, 6.0, 3.5, "rock")
    heap(s, "GravelB", 30, -22, 7.0, 4.5, "rock")
    heap(s, "SandHeap", 18, -8, 5.0, 3.0, "sand")
    shed(s, "Office", 34, 10, 90, 9, 7, 3.6, "plaster_cream", roof="roof_flat", door="door")
    for i, (u, v) in enumerate(((40, -38), (42, -6))):
        s.put("Rock", "Boulder%d" % i, u, v, 30 * i)


def start_lodge(s):
    s.yard(6, -38, 42, 24, "snow")
    s.put("Barn", "Garage", 26, -14, 90)
    log_stack(s, "Firewood", 12, 14, 0, length=5, rows=2)
    tank(s, "FuelTank", 34, 16, 2.0, 4.0, "metal_grey")
    heap(s, "SnowPileA", 12, -30, 4.0, 2.0, "snow")
    heap(s, "SnowPileB", 40, 2, 3.5, 1.6, "snow")


def start_town(s):
    s.yard(4, -30, 40, 34, "asphalt_plain")
    shed(s, "Depot", 26, -6, 90, 14, 26, 7, "brick")
    s.put("HouseBrick", "HouseA", 14, 26, 0)
    s.put("House", "HouseB", 30, 26, 0)
    containers(s, "Containers", 10, -26, 0, [["Blue"], ["Orange", "Blue"]])
    crates(s, "Crates", 14, 10, 0)


START_KINDS = {"warehouse": start_warehouse, "farm": start_farm, "timber": start_timber, "harbour": start_harbour,
               "tanks": start_tanks, "quarry": start_quarry, "lodge": start_lodge, "town": start_town}


# ---------------------------------------------------------------- delivery sites

def end_warehouse(s):
    s.yard(-2, -26, 46, 26, "concrete")
    s.put("Warehouse", "Warehouse", 30, 0, 180)
    containers(s, "Containers", 10, -22, 90, [["Orange"], ["Blue", "Orange"]])


def end_farm(s):
    s.yard(-2, -30, 44, 30, "dirt")
    s.put("Barn", "Barn", 30, -8, 180)
    bales(s, "Bales", 12, 18, 90)
    fence_row(s, "Fence", 44, -30, 90, 6)
    s.put("Fence", "GateFenceA", 6, -26, 90)


def end_sawmill(s):
    s.yard(-2, -30, 46, 30, "dirt")
    open_shed(s, "SawHall", 30, 0, 90, 26, 14, 7, under=[("SawBench", [0, 0.6, 0], [16, 1.2, 1.2], "metal_dark")])
    for i in range(3):
        log_stack(s, "Logs%d" % i, 10 + i * 4, -20 + i * 16 if i < 2 else 20, 90, rows=3)
    heap(s, "Sawdust", 40, 22, 3.5, 2.0, "dirt")


def end_quay(s):
    s.yard(-2, -30, 40, 30, "concrete")
    containers(s, "Stack", 20, -22, 90, [["Blue", "Blue"], ["Orange", "Blue"], ["Orange"]])
    crane(s, "Crane", 24, -14, 0, span=18)
    for i in range(5):
        s.piece("Bollard%d" % i, 38, -24 + i * 12, 0, ([0.6, 0.8, 0.6], [0, 0.4, 0]),
                [part("Post", [0, 0.4, 0], cyl(0.3, 0.8), "metal_dark")])
    shed(s, "Office", 14, 20, 180, 10, 8, 4, "plaster_blue", roof="roof_flat", door="door")


def end_tanks(s):
    s.yard(-2, -28, 44, 28, "concrete")
    for i, v in enumerate((-16, 0, 16)):
        tank(s, "Tank%d" % i, 32, v, 5.0, 11.0)
    s.piece("FillingStand", 14, 0, 0, ([6, 5, 3], [0, 2.5, 0]),
            [bx("Frame", [0, 2.5, 0], [6, 5, 0.4], "metal_grey"), bx("Arm", [0, 4.2, -1.2], [0.3, 0.3, 2.4], "metal_dark")])


def end_market(s):
    s.yard(-2, -24, 34, 24, "asphalt_plain")
    open_shed(s, "MarketHall", 20, 0, 90, 20, 12, 5, roof="awning_red", under=[
        ("StallA", [-5, 0.5, 0], [5, 1.0, 1.6], "wood"), ("StallB", [5, 0.5, 0], [5, 1.0, 1.6], "wood")])
    for i, (path, u, v) in enumerate((("House", 8, -20), ("HouseBrick", 30, -20), ("HouseBlue", 30, 20),
                                      ("House", 8, 20))):
        s.put(path, "House%d" % i, u, v, 180 if v < 0 else 0)
    crates(s, "Crates", 34, 0, 90)


def end_site(s):
    s.yard(-2, -30, 44, 30, "dirt")
    tower_crane(s, "TowerCrane", 30, 10, 200)
    s.piece("Frame", 30, -14, 0, ([16, 9, 10], [0, 4.5, 0]),
            [bx("Floor%d" % k, [0, 3 * k + 0.2, 0], [16, 0.4, 10], "concrete") for k in range(4)] +
            [bx("Column%d" % k, [-7.6 + (k % 4) * 5.06, 4.5, -4.6 + (k // 4) * 9.2], [0.5, 9, 0.5], "concrete")
             for k in range(8)])
    heap(s, "SandHeap", 12, 20, 4.0, 2.4, "sand")
    containers(s, "SiteBox", 12, -24, 90, [["Orange"]])
    crates(s, "Bricks", 16, 4, 90)


def end_quarry(s):
    s.yard(-2, -30, 46, 30, "sand")
    heap(s, "GravelA", 30, -14, 8.0, 5.0, "rock")
    heap(s, "GravelB", 34, 12, 6.0, 4.0, "rock")
    s.piece("Hopper", 14, 18, 0, ([6, 7, 6], [0, 3.5, 0]),
            [bx("Bin", [0, 5, 0], [6, 4, 6], "metal_grey")] +
            [bx("Leg%d" % k, [(k % 2) * 5 - 2.5, 1.5, (k // 2) * 5 - 2.5], [0.4, 3, 0.4], "metal_dark") for k in range(4)])
    for i, (u, v) in enumerate(((44, -26), (42, 26), (20, -26))):
        s.put("Rock", "Boulder%d" % i, u, v, 50 * i)


END_KINDS = {"warehouse": end_warehouse, "farm": end_farm, "sawmill": end_sawmill, "quay": end_quay,
             "tanks": end_tanks, "market": end_market, "site": end_site, "quarry": end_quarry}


def check(d):
    """Refuses a depot or delivery site the generator does not know, with the level's number."""
    for key, kinds, sides in (("depot", START_KINDS, START_SIDES), ("delivery", END_KINDS, END_SIDES)):
        kind, side = d.get(key, ("warehouse", sides[0]))
        if kind not in kinds:
            raise ValueError("level %d: no %s layout called %r (there are: %s)" % (d["num"], key, kind,
                                                                                ", ".join(sorted(kinds))))
        if side not in sides:
            raise ValueError("level %d: the %s cannot stand %r (it stands: %s)" % (d["num"], key, side,
                                                                                 ", ".join(sides)))


def start_depot(d, start, layby_outer_x):
    """The start depot: its object and the rectangle it keeps clear. `start` is
    where the road begins (heading north). A yard beside the start straight
    stands round the spawn, where the start camera sees it; on the right it
    stands beyond the trailer's lay-by (whose outer edge is `layby_outer_x`),
    so the trailer waits in front of the depot."""
    kind, side = d.get("depot", ("warehouse", "left"))
    sx, sz = start

    def laid(shift):
        if side == "behind":
            site = Site("StartDepot", (sx, sz - 4), "behind")
        else:
            # u = 0 lies just clear of the road's edge (on the right, of the lay-by's).
            site = Site("StartDepot", (sx - 2 if side == "left" else layby_outer_x + 2, sz + shift), side)
        START_KINDS[kind](site)
        return site

    site = laid(0.0)
    if side != "behind":
        # The yard begins a little behind the truck and runs on up the road
        # beside it: the chase camera, behind the truck, sees it ahead.
        site = laid(sz + d.get("spawn", 30) - YARD_BEHIND_SPAWN - site.rect[1])
    return site.result()


def delivery_site(d, end):
    """The delivery site at the road's end (heading north): its object and the
    rectangle it keeps clear. Beside the road, the road's end gets a barrier."""
    kind, side = d.get("delivery", ("warehouse", "ahead"))
    ex, ez = end
    if side == "ahead":
        site = Site("EndDepot", (ex, ez + 2), "ahead")
    else:
        # u = -2 is the yard's edge, just clear of the road's.
        site = Site("EndDepot", (ex + (-7.5 if side == "left" else 7.5), ez - 10), side)
        site.items.append(prefab("Prefabs/scenery/RoadEndBarrier", "RoadEnd", [ex, 0, ez + 0.5]))
    END_KINDS[kind](site)
    return site.result()


def describe(d):
    """A few words for the level's summary line."""
    (sk, ss), (ek, es) = d.get("depot", ("warehouse", "left")), d.get("delivery", ("warehouse", "ahead"))
    return "%s depot (%s), %s delivery (%s)" % (sk, ss, ek, es)
