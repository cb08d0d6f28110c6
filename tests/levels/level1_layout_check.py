#!/usr/bin/env python3
"""Level 1 as a newcomer meets it, checked on the level as written under
data/: the trailer's lay-by leads back onto the road, nothing solid stands
within a wobble of the road on the first kilometre except where it is meant
to, and the petrol station's pump lane is open from the road and out again."""
import math
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts", "worldgen"))

from worldgen_check import read_data  # noqa: E402
from level import GROUND_LAYER, LAYBY, LAYBY_X, MAIN  # noqa: E402
from route import ROAD_WIDTH  # noqa: E402

HALF = ROAD_WIDTH / 2
FIRST_KM = 1000.0
POST_CLEAR = 4.0    # m beyond the road's edge kept free of posts (lamps, signs)
SOLID_CLEAR = 10.0  # m beyond it kept free of anything else solid (trees, fences, walls)
# Where something solid near the road is meant: the start depot's yard, the
# stops' buildings on their lots, the crossing's signals and stop signs, the
# road's end barriers, the trailer itself.
MEANT = ("/Places/", "/Traffic/JunctionSignals/", "/Road/", "/Trailer")
CAMERA_BLOCKER_LAYER = 3  # shapes only the chase camera's rays meet


def boxes(o, frame=(0.0, 0.0, 0.0), layer=0, path="", breakaway=False, prefabs={}):
    """Every solid box of an object tree, in the level's frame on the ground:
    (path, centre x, z, yaw, half x, half z, top height, layer, breaks away).
    A prefab copy brings its prefab's tree (and its own children)."""
    x0, z0, yaw0 = frame
    px, py, pz = o.get("position", [0.0, 0.0, 0.0])
    c, s = math.cos(math.radians(yaw0)), math.sin(math.radians(yaw0))
    x, z = x0 + px * c + pz * s, z0 - px * s + pz * c
    yaw = yaw0 + o.get("rotation", [0, 0, 0])[1]
    path = path + "/" + o.get("name", "?")
    tree = o
    if "prefab" in o:
        name = o["prefab"]
        if name not in prefabs:
            prefabs[name] = read_data("prefabs/%s.json" % name[len("Prefabs/"):])["object"]
        tree = dict(prefabs[name], children=prefabs[name].get("children", []) + o.get("children", []))
    layer = o.get("layer", tree.get("layer", 0))
    comps = tree.get("components", [])
    breakaway = breakaway or any(k.get("type") == "BreakawayProp" for k in comps)
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    for k in comps:
        if k.get("type") == "BoxCollider" and not k.get("isTrigger") and layer != CAMERA_BLOCKER_LAYER:
            cx, cy, cz = k.get("center", [0, 0, 0])
            sx, sy, sz = k["size"]
            yield (path, x + cx * c + cz * s, z - cx * s + cz * c, yaw, sx / 2, sz / 2, py + cy + sy / 2, layer, breakaway)
    for child in tree.get("children", []):
        yield from boxes(child, (x, z, yaw), layer, path, breakaway)


def footprint(b, step=0.5):
    """Points round a box's footprint and across it."""
    _, x, z, yaw, hx, hz = b[:6]
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    nx, nz = max(1, int(2 * hx / step)), max(1, int(2 * hz / step))
    for i in range(nx + 1):
        for j in range(nz + 1):
            lx, lz = -hx + 2 * hx * i / nx, -hz + 2 * hz * j / nz
            yield x + lx * c + lz * s, z - lx * s + lz * c


def inside(b, x, z, grow=0.0):
    _, bx, bz, yaw, hx, hz = b[:6]
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    dx, dz = x - bx, z - bz
    return abs(dx * c - dz * s) <= hx + grow and abs(dx * s + dz * c) <= hz + grow


def planes(o, name_prefix, path=""):
    """The flat painted or paved planes of a tree whose name starts so, as boxes (no height)."""
    path = path + "/" + o.get("name", "?")
    if o.get("name", "").startswith(name_prefix):
        for k in o.get("components", []):
            mesh = k.get("mesh", {}) if k.get("type") == "MeshRenderer" else {}
            if mesh.get("primitive") == "plane":
                w, d = mesh["size"]
                x, _, z = o["position"]
                yield (path, x, z, o.get("rotation", [0, 0, 0])[1], w / 2, d / 2)
    for child in o.get("children", []):
        yield from planes(child, name_prefix, path)


class Level1(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = read_data("prefabs/Level1.json")["object"]
        cls.solid = [b for top in cls.root["children"] if top.get("name") != "Boundary" for b in boxes(top)]
        road = []
        c = 0.0
        while c <= MAIN.length:
            road.append((c,) + MAIN.at(c)[:2])
            c += 1.0
        cls.road = road

    def beyond_edge(self, x, z):
        """(metres beyond the main road's edge, chainage) of a point."""
        d, c = min((math.hypot(x - a, z - b), c) for c, a, b in self.road)
        return d - HALF, c

    def test_the_lay_by_narrows_back_into_the_road_along_a_kerb(self):
        paved = list(planes(self.root, "LayBy")) + list(planes(self.root, "Taper"))
        kerbs = [b for b in self.solid if b[7] == GROUND_LAYER and "Kerb" in b[0]]
        self.assertTrue(paved and kerbs, "the lay-by is paved and kerbed")

        def paved_width(z):
            # From the road's edge outwards, in 10 cm steps, as far as the paving goes without a gap.
            w = 0.0
            while any(inside(p, HALF + w + 0.05, z) for p in paved):
                w += 0.1
            return w

        z, last, end = LAYBY[0] + 1.0, None, None
        while z < LAYBY[1] + 80:
            w = paved_width(z)
            if last is not None:
                # A taper, not a square end onto the grass.
                self.assertLess(abs(w - last), 1.0, "the lay-by's paving jumps from %.1f to %.1f m wide at z %.0f"
                                % (last, w, z))
            if w > 0.5:
                # Its outer edge is kerbed: a rig does not roll off it onto the grass unawares.
                self.assertTrue(any(inside(k, HALF + w + 0.1, z, 0.3) for k in kerbs),
                                "no kerb at the lay-by's outer edge (%.1f m out) at z %.0f" % (w, z))
            elif end is None and z > LAYBY[1]:
                end = z
            last = w
            z += 1.0
        self.assertIsNotNone(end, "the lay-by joins the road again")
        # The trailer's lane: the coupling spot's line runs out within the paving onto the road.
        self.assertGreater(paved_width(LAYBY[1] - 1.0), LAYBY_X - HALF + 1.5)

    def test_nothing_solid_stands_within_a_wobble_of_the_road_on_the_first_kilometre(self):
        near = []
        for b in self.solid:
            path, layer, breakaway = b[0], b[7], b[8]
            if layer == GROUND_LAYER or any(path.startswith(m) for m in MEANT):
                continue
            clear = POST_CLEAR if breakaway else SOLID_CLEAR
            for x, z in footprint(b):
                d, c = self.beyond_edge(x, z)
                if c < FIRST_KM and d < clear:
                    near.append("%s %.1f m beyond the edge at %.0f m along the road" % (path, d, c))
                    break
        self.assertEqual(near, [])

    def test_the_petrol_stations_pump_lane_is_open_from_the_road_and_out_again(self):
        station = {"prefab": "Prefabs/scenery/PetrolStation", "name": "PetrolStation"}
        solid = list(boxes(station))
        # From the road's edge (z = 0) to the pump island's kerb (z = 11.7), the
        # whole forecourt's length: nothing solid.
        lane = [b[0] for b in solid if b[7] != GROUND_LAYER and not b[8] and any(
            -40 <= x <= 40 and 0 <= z < 11.7 for x, z in footprint(b, 0.1))]
        self.assertEqual(lane, [])
        # Behind the island, a kerbed bed up to the shop: no second lane.
        beds = [b for b in solid if b[7] == GROUND_LAYER and b[6] >= 0.15]
        for x in range(-11, 12):
            for z in (13.6, 16.5, 19.2):
                self.assertTrue(any(inside(b, x, z) for b in beds), "no kerbed bed behind the island at (%d, %.1f)"
                                % (x, z))


if __name__ == "__main__":
    unittest.main()
