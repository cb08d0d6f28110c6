"""The road's centre line as scene data, for anything that drives a level
without a person at the wheel (the driving bot of `truck autodrive`).

`road_path(route)` gives the `RoadPath` component for a level's root: the
centre line of its main road from start to finish, as points in the level's
frame, every `step` metres on bends and at the ends of straights, and the
lane's distance right of it. Heights follow `height_at(x, z)` when a level's
ground is not flat.
"""
from common import r3
from route import LANE


def road_path(route, step=4.0, height_at=None, lane=LANE):
    pts = []
    for c in route.samples(0.0, route.length, step):
        x, z, _ = route.at(c)
        y = height_at(x, z) if height_at else 0.0
        pts.append([x, y, z])
    return {"type": "RoadPath", "points": r3(pts), "laneOffset": lane}
