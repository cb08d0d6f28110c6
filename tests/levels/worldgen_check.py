#!/usr/bin/env python3
"""The level generator's refusals and each level's own depot, checked on the
descriptions (scripts/worldgen/levels.py) without writing any data; and, on
the levels as written under data/, that everything solid stands on the
ground."""
import copy
import json
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "worldgen"))

import depots  # noqa: E402
import levels  # noqa: E402
import terrain  # noqa: E402
from common import DATA  # noqa: E402
from level import GROUND_LAYER, REST_Y  # noqa: E402
from route import ROAD_WIDTH  # noqa: E402

FOOTING = 0.05  # how far a thing's base may be from what it stands on (m)


def description(num):
    return copy.deepcopy(next(d for d in levels.LEVELS if d["num"] == num))


def yard(root):
    """The yard's own ground (x0, z0, x1, z1), without the margin kept clear round it."""
    y = next(c for c in root["children"] if c.get("name") == "Yard")
    (x, _, z), (w, d) = y["position"], y["components"][0]["mesh"]["size"]
    return (x - w / 2, z - d / 2, x + w / 2, z + d / 2)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Refusals(unittest.TestCase):
    def refused(self, d, words):
        with self.assertRaises(ValueError) as e:
            levels.check_layout(levels.Level(d))
        message = str(e.exception)
        self.assertIn("level %d" % d["num"], message)
        for w in words:
            self.assertIn(w, message)

    def test_every_shipped_description_fits(self):
        for d in levels.LEVELS:
            levels.check_layout(levels.Level(copy.deepcopy(d)))

    def test_descriptions_that_do_not_fit_are_refused_naming_the_level(self):
        def road_over_itself(d):
            d["road"] = [("S", 400), ("R", 60, 180), ("S", 200), ("R", 60, 180), ("S", 600)]
            d["junction"], d["stops"] = None, [("pump", 0, 200, 1), ("police", 4, 300)]
            d["rain"] = d["nextmap"] = None
            d["finish"] = (4, 500)
            d.pop("river", None)

        def stop_in_a_bend(d):
            d["stops"][0] = (d["stops"][0][0], 1, 50) + tuple(d["stops"][0][3:])

        def stop_past_the_road(d):
            d["stops"][1] = ("police", 99, 10)

        def one_stop(d):
            d["stops"] = d["stops"][:1]

        def too_long(d):
            d["road"] = [("S", 5200)] + d["road"][1:]

        def unknown_depot(d):
            d["depot"] = ("castle", "left")

        def depot_in_the_road(d):
            d["depot"] = ("farm", "ahead")

        def unknown_delivery(d):
            d["delivery"] = ("warehouse", "behind")

        cases = [
            (2, road_over_itself, ["comes back over itself"]),
            (3, stop_in_a_bend, ["off the road", "bend"]),
            (4, stop_past_the_road, ["off the road"]),
            (5, one_stop, ["at least two"]),
            (6, too_long, ["longer than the map"]),
            (7, unknown_depot, ["castle", "farm", "warehouse"]),
            (8, depot_in_the_road, ["depot", "'ahead'"]),
            (9, unknown_delivery, ["delivery", "'behind'"]),
        ]
        for num, edit, words in cases:
            with self.subTest(edit.__name__):
                d = description(num)
                edit(d)
                self.refused(d, words)


class Depots(unittest.TestCase):
    def test_no_two_levels_share_a_depot_or_a_delivery_site(self):
        starts = [tuple(d["depot"]) for d in levels.LEVELS]
        ends = [tuple(d["delivery"]) for d in levels.LEVELS]
        self.assertEqual(len(set(starts)), len(starts), starts)
        self.assertEqual(len(set(ends)), len(ends), ends)

    def test_every_layout_on_every_side_keeps_off_the_road_and_the_trailer_lay_by(self):
        half = ROAD_WIDTH / 2
        d = description(2)
        lv = levels.Level(d)
        lo, hi = d["layby"]
        z0, z1 = lv.main.at(lo)[1], lv.main.at(hi)[1]
        start_road = (-half, levels.START[1], half, levels.START[1] + d["road"][0][1])
        layby = (levels.LAYBY_X - levels.LAYBY_HALF, z0, levels.LAYBY_X + levels.LAYBY_HALF, z1)
        for kind in depots.START_KINDS:
            for side in depots.START_SIDES:
                with self.subTest(start=kind, side=side):
                    d["depot"] = (kind, side)
                    root, rect = depots.start_depot(d, levels.START, levels.LAYBY_X + levels.LAYBY_HALF)
                    self.assertFalse(overlaps(yard(root), start_road), yard(root))
                    self.assertFalse(overlaps(rect, layby), rect)
                    self.assertGreater(len(root["children"]), 3)
        end = (100.0, 2000.0)
        end_road = (end[0] - half, end[1] - 400, end[0] + half, end[1])
        for kind in depots.END_KINDS:
            for side in depots.END_SIDES:
                with self.subTest(end=kind, side=side):
                    d["delivery"] = (kind, side)
                    root, rect = depots.delivery_site(d, end)
                    self.assertFalse(overlaps(yard(root), end_road), yard(root))
                    self.assertGreater(len(root["children"]), 3)

    def test_every_levels_start_depot_is_in_the_start_cameras_view(self):
        # The chase camera hangs some 12 m behind the truck and looks up the
        # start straight: the yard must reach well ahead of it, beside the road.
        for d in levels.LEVELS:
            with self.subTest(level=d["num"]):
                lv = levels.Level(copy.deepcopy(d))
                x, z, _ = lv.main.offset(d["spawn"], levels.LANE)
                lo = lv.d["layby"][0]
                root, _ = depots.start_depot(d, levels.START, levels.LAYBY_X + levels.LAYBY_HALF)
                x0, z0, x1, z1 = yard(root)
                self.assertGreater(z1, z + 20, "the yard ends behind the start (%s)" % (d["depot"],))
                self.assertLess(z0, z, "the yard begins ahead of the truck, leaving it on an empty road")
                self.assertLess(min(abs(x0 - x), abs(x1 - x)), 25, "the yard stands far from the start")
                self.assertGreater(lv.main.at(lo)[1], z, "the truck starts short of the lay-by")

    def test_everything_in_a_yard_stands_inside_it_and_is_solid(self):
        def walk(o):
            yield o
            for c in o.get("children", []):
                yield from walk(c)

        d = description(2)
        for kind in depots.START_KINDS:
            for side in depots.START_SIDES:
                with self.subTest(start=kind, side=side):
                    d["depot"] = (kind, side)
                    root, rect = depots.start_depot(d, levels.START, levels.LAYBY_X + levels.LAYBY_HALF)
                    for item in root["children"]:
                        x, _, z = item.get("position", [0, 0, 0])
                        self.assertTrue(rect[0] <= x <= rect[2] and rect[1] <= z <= rect[3], item.get("name"))
                        if item.get("name") == "Yard":
                            continue
                        solid = "prefab" in item or any(
                            c.get("type", "").endswith("Collider") for o in walk(item) for c in o.get("components", []))
                        self.assertTrue(solid, "%s has no collider" % item.get("name"))


def read_data(relpath):
    with open(os.path.join(DATA, relpath)) as f:
        return json.loads("".join(line for line in f if not line.startswith("//")))


class Placed:
    """One thing the generator stood on the ground (what `terrain.lift`
    lifts: an object with a position or a prefab copy, in groups at the
    origin), with its colliders taken from its own tree or its prefab's."""

    _prefabs = {}

    def __init__(self, o, path):
        self.path, self.o = path, o
        self.x, self.y, self.z = o.get("position", [0.0, 0.0, 0.0])
        self.yaw = o.get("rotation", [0, 0, 0])[1]
        self.scale = o.get("scale", [1, 1, 1])
        tree = o
        if "prefab" in o:
            name = o["prefab"]
            if name not in Placed._prefabs:
                Placed._prefabs[name] = read_data("prefabs/%s.json" % name[len("Prefabs/"):])["object"]
            tree = dict(Placed._prefabs[name], children=Placed._prefabs[name].get("children", []) + o.get("children", []))
        self.colliders, self.ground, self.wheels = [], False, False
        self._collect(tree, 0.0, 0.0, 0.0, 0.0, True)
        # A trailer stands on its wheels: its origin rests that high above the ground.
        self.base = self.y - (REST_Y if self.wheels else 0.0)

    def _collect(self, o, x, y, z, yaw, top):
        if not top:
            px, py, pz = o.get("position", [0.0, 0.0, 0.0])
            c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
            x, y, z = x + px * c + pz * s, y + py, z - px * s + pz * c
            rot = o.get("rotation", [0, 0, 0])
            yaw += rot[1]
            level_box = abs(rot[0]) < 1e-6 and abs(rot[2]) < 1e-6
        else:
            level_box = True
        for comp in o.get("components", []):
            self.wheels |= comp.get("type") == "WheelCollider"
            if not comp.get("type", "").endswith("Collider") or comp.get("isTrigger"):
                continue
            if o.get("layer") == GROUND_LAYER:
                self.ground = True
            if comp["type"] == "BoxCollider" and level_box:
                self.colliders.append((x, y, z, yaw, comp.get("center", [0, 0, 0]), comp["size"]))
            else:
                self.colliders.append(None)  # solid, but no flat top to stand things on
        for child in o.get("children", []):
            self._collect(child, x, y, z, yaw, False)

    def tops(self):
        """Each flat top of its box colliders: (centre x, z, yaw, half x, half z, height), in the level."""
        c, s = math.cos(math.radians(self.yaw)), math.sin(math.radians(self.yaw))
        for box in self.colliders:
            if box is None:
                continue
            lx, ly, lz, lyaw, centre, size = box
            lx, lz = (lx + centre[0]) * self.scale[0], (lz + centre[2]) * self.scale[2]
            yield (self.x + lx * c + lz * s, self.z - lx * s + lz * c, self.yaw + lyaw,
                   size[0] * self.scale[0] / 2, size[2] * self.scale[2] / 2,
                   self.y + (ly + centre[1] + size[1] / 2) * self.scale[1])


def placed_things(objects, path=""):
    for o in objects:
        name = path + "/" + o.get("name", "?")
        if "position" in o or "prefab" in o:
            yield Placed(o, name)
        elif o.get("children") and "rotation" not in o and "scale" not in o:
            yield from placed_things(o["children"], name)


def on_top(top, x, z):
    tx, tz, yaw, hx, hz, _ = top
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    dx, dz = x - tx, z - tz
    return abs(dx * c - dz * s) <= hx + 1e-6 and abs(dx * s + dz * c) <= hz + 1e-6


def things_not_standing(root, ground):
    """(path, height of its base above what is under it) of every solid thing
    of a level whose base is not on the ground, a ground-layer surface (a
    bridge deck) or the top of another solid thing (a stacked container);
    a thing on wheels by its resting height. The boundary walls round the map reach into the ground on purpose."""
    things = [t for t in placed_things(root["children"]) if t.colliders and not t.path.startswith("/Boundary")]
    surfaces = [(t, top) for t in things for top in t.tops()]
    out = []
    for t in things:
        if t.ground:
            continue
        under = [ground.height_at(t.x, t.z)] + [top[5] for other, top in surfaces
                                                   if other is not t and on_top(top, t.x, t.z)]
        if not any(abs(t.base - h) <= FOOTING for h in under):
            below = [h for h in under if h <= t.base + FOOTING]
            out.append((t.path, round(t.base - max(below), 2) if below else round(t.base - min(under), 2)))
    return out


class StandingOnTheGround(unittest.TestCase):
    def test_everything_solid_on_every_level_stands_on_what_is_under_it(self):
        for num in range(1, len(levels.LEVELS) + 2):
            with self.subTest(level=num):
                root = read_data("prefabs/Level%d.json" % num)["object"]
                ground = terrain.Terrain.read(os.path.join(DATA, "terrain", "Level%d.json" % num))
                self.assertEqual(things_not_standing(root, ground), [])

    def test_a_thing_in_the_air_or_sunk_is_found_and_one_on_a_deck_or_a_stack_is_not(self):
        flat = terrain.Terrain((-50, -50, 50, 50), 10.0)
        flat.h = [1.0] * (flat.columns * flat.rows)

        def box(name, pos, size, **kw):
            return dict({"name": name, "position": pos,
                         "components": [{"type": "BoxCollider", "center": [0, size[1] / 2, 0], "size": size}]}, **kw)

        deck = {"name": "Bridge", "position": [20, 6, 0], "rotation": [0, 90, 0], "children": [
            dict(box("Deck", [0, -1.2, 0], [10, 1.2, 40]), layer=GROUND_LAYER)]}
        root = {"children": [deck, {"name": "Props", "children": [
            box("OnTheGround", [0, 1.0, 0], [1, 1, 1]),
            box("Floating", [5, 1.5, 5], [1, 1, 1]),
            box("Sunk", [-5, 0.7, 5], [1, 1, 1]),
            box("OnTheDeck", [30, 6.0, 3], [1, 1, 1]),       # the deck runs along x (turned 90 degrees)
            box("BesideTheDeck", [30, 6.0, 8], [1, 1, 1]),   # past its edge: over the drop
            box("Bottom", [-20, 1.0, -20], [2.4, 2.6, 6]),
            box("Stacked", [-20, 3.6, -21], [2.4, 2.6, 6]),
            {"name": "Marker", "position": [0, 9, 0]},       # not solid: hovering is its job
        ]}]}
        self.assertEqual(things_not_standing(root, flat), [("/Props/Floating", 0.5), ("/Props/Sunk", -0.3),
                                                           ("/Props/BesideTheDeck", 5.0)])


if __name__ == "__main__":
    unittest.main()
