"""The road's centre line as scene data, for anything that drives a level
without a person at the wheel (the driving bot of `truck autodrive`).

`road_path(route)` gives the `RoadPath` component for a level's root: the
centre line of its main road from start to finish, as points in the level's
frame, every `step` metres (on straights too, for the road's climbs), and the
lane's distance right of it. Heights follow the road's profile, `along(c)`
(the height at chainage c), when a level's ground is not flat.
"""
import math

from common import r3
from route import LANE


def road_path(route, step=5.0, along=None, lane=LANE):
    pts = []
    n = max(1, int(math.ceil(route.length / step)))
    for c in [route.length * i / n for i in range(n + 1)]:
        x, z, _ = route.at(c)
        y = along(c) if along else 0.0
        pts.append([x, y, z])
    return {"type": "RoadPath", "points": r3(pts), "laneOffset": lane}
