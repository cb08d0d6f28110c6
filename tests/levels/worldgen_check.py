#!/usr/bin/env python3
"""The level generator's refusals and each level's own depot, checked on the
descriptions (scripts/worldgen/levels.py) without writing any data."""
import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "worldgen"))

import depots  # noqa: E402
import levels  # noqa: E402
from route import ROAD_WIDTH  # noqa: E402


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
        layby = (levels.LAYBY_X - 4.5, z0, levels.LAYBY_X + 4.5, z1)
        for kind in depots.START_KINDS:
            for side in depots.START_SIDES:
                with self.subTest(start=kind, side=side):
                    d["depot"] = (kind, side)
                    root, rect = depots.start_depot(d, levels.START, z0)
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
                    root, rect = depots.start_depot(d, levels.START, 0.0)
                    for item in root["children"]:
                        x, _, z = item.get("position", [0, 0, 0])
                        self.assertTrue(rect[0] <= x <= rect[2] and rect[1] <= z <= rect[3], item.get("name"))
                        if item.get("name") == "Yard":
                            continue
                        solid = "prefab" in item or any(
                            c.get("type", "").endswith("Collider") for o in walk(item) for c in o.get("components", []))
                        self.assertTrue(solid, "%s has no collider" % item.get("name"))


if __name__ == "__main__":
    unittest.main()
