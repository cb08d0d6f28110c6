"""The fleet's parts of the two truck pages, from trucks.FLEET, so both list
the trucks in the play scene's order with the same prices:

- the vehicle page "0_Upgrade" (data/scenes/0_Upgrade.json, laid out by
  hand): this script rewrites only its CarSelection line (the truck list and
  prices) and its Vehicles block (each truck's model and card of figures);
- the showroom "0_Showroom" (data/scenes/0_Showroom.json, written whole by
  showroom.py from the same list).

The card's bars show each figure against the fleet's range, so the
differences between trucks read at a glance.
"""
import json
import math
import os
import re

import trucks
from common import DATA

VEHICLE_PAGE = os.path.join(DATA, "scenes", "0_Upgrade.json")
ORANGE, DARK, GREY, WHITE = "#F5A623", "#0A0E14", "#9FB0C0", "#FFFFFF"


def node(name, comps=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def rect(**kw):
    r = {"type": "RectTransform"}
    r.update(kw)
    return r


def text(t, size, colour, align="MiddleCenter", bold=True, **extra):
    c = {"type": "Text", "text": t, "font": "DejaVuSans-Bold" if bold else "DejaVuSans", "fontSize": size,
         "alignment": align, "color": colour, "raycastTarget": False}
    c.update(extra)
    return c


def image(colour, **extra):
    c = {"type": "Image", "color": colour, "raycastTarget": False}
    c.update(extra)
    return c


def figures_of(spec):
    p = spec["physics"]
    return {"speed": p["top_kmh"], "power": p["power_kw"], "mass": p["mass"] / 1000.0}


def share(value, lo, hi):
    """Where a figure sits in the fleet's range, as a bar from a quarter to full."""
    if hi <= lo:
        return 1.0
    return round(0.25 + 0.75 * (value - lo) / (hi - lo), 3)


def bar(name, y, label, value_text, fill):
    return node(name, [rect(anchoredPosition=[0, y], sizeDelta=[440, 70])], [
        node("Label", [rect(anchoredPosition=[-110, 16], sizeDelta=[220, 36]), text(label, 26, GREY, "MiddleLeft")]),
        node("Value", [rect(anchoredPosition=[110, 16], sizeDelta=[220, 36]), text(value_text, 26, WHITE, "MiddleRight")]),
        node("Bar", [rect(anchoredPosition=[0, -18], sizeDelta=[440, 16]), image(DARK)], [
            node("Fill", [rect(sizeDelta=[440, 16]), image(ORANGE, fillMethod="Horizontal", fillAmount=fill)])]),
    ])


def card(index, spec, ranges):
    f = figures_of(spec)
    n = len(trucks.FLEET)
    return node("Card", [rect(), {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
                                  "sortingOrder": 0}], [
        node("Panel", [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[200, -40],
                            sizeDelta=[500, 500]), image("#14202BD8")], [
            node("Edge", [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 10]), image(ORANGE)]),
            node("Number", [rect(anchoredPosition=[0, 190], sizeDelta=[480, 40]),
                            text("TRUCK %d OF %d" % (index + 1, n), 26, GREY)]),
            node("Name", [rect(anchoredPosition=[0, 140], sizeDelta=[480, 70]), text(spec["title"], 46, WHITE)]),
            node("About", [rect(anchoredPosition=[0, 60], sizeDelta=[480, 90]),
                           text(spec["about"], 28, "#D9DEE4", bold=False, lineSpacing=1.15)]),
            bar("Speed", -40, "TOP SPEED", "%d km/h" % f["speed"], share(f["speed"], *ranges["speed"])),
            bar("Power", -115, "POWER", "%d kW" % f["power"], share(f["power"], *ranges["power"])),
            bar("Weight", -190, "WEIGHT", ("%.1f t" % f["mass"]).replace(".0 t", " t"), share(f["mass"], *ranges["mass"])),
        ])])


def fleet_ranges():
    figs = [figures_of(s) for s in trucks.FLEET]
    return {k: (min(f[k] for f in figs), max(f[k] for f in figs)) for k in ("speed", "power", "mass")}


def vehicles_block():
    ranges = fleet_ranges()
    out = []
    for i, spec in enumerate(trucks.FLEET):
        name = trucks.truck_name(i)
        # Long noses stand further back, so every truck's middle is on the turntable's.
        dz = -(trucks.front_extent(spec) + trucks.BACK_Z) / 2
        yaw = math.radians(12)
        at = [round(dz * math.sin(yaw), 3), 0.47, round(dz * math.cos(yaw), 3)]
        out.append(node(name, children=[
            {"prefab": "Prefabs/menus/%sModel" % name, "name": "Model", "position": at, "rotation": [0, 12, 0]},
            card(i, spec, ranges)], active=False))
    return node("Vehicles", children=out)


def emit(o, indent):
    """One object per line, children on the lines below: the hand-laid style
    of the scene files, so a change shows as the lines it touches."""
    pad = " " * indent
    children = o.get("children")
    head = {k: v for k, v in o.items() if k != "children"}
    text_ = json.dumps(head, separators=(", ", ": "))
    if not children:
        return [pad + text_]
    lines = [pad + text_[:-1] + ', "children": [']
    for i, c in enumerate(children):
        sub = emit(c, indent + 1)
        if i < len(children) - 1:
            sub[-1] += ","
        lines += sub
    lines[-1] += "]}"
    return lines


def car_selection_line(old):
    """The CarSelection object with the fleet's list and prices; every other
    field as the page has it."""
    o = json.loads(old.strip().rstrip(","))
    c = o["components"][0]
    c["carArray"] = ["/Vehicles/%s" % trucks.truck_name(i) for i in range(len(trucks.FLEET))]
    c["carCostAry"] = [s["price"] for s in trucks.FLEET]
    return "  " + json.dumps(o, separators=(", ", ": ")) + ","


HEADER = """// The truck page "0_Upgrade": the trucks the play scene can spawn, one at a
// time on a turntable in the garage, each with a card of its name and
// figures (top speed, power, weight, as bars against the fleet's range),
// and the level being played named under the title. The arrows swap the
// truck shown; a truck not yet owned shows BUY with its price, an owned one
// SELECT, which hands the truck to the play scene and loads "1_PlayArea"
// 1.5 s later behind the loading page. FREE COINS offers a rewarded video;
// the back arrow (or Escape) returns to the level map.
//
// The list holds as many trucks as the play scene's truck templates, in
// the same order (truck index = place in the list = place in the unlock
// string). Every truck starts hidden: the page shows the one it opens on.
//
// The CarSelection line and the Vehicles block are written by
// scripts/make-world (scripts/worldgen/truck_pages.py, from the fleet in
// trucks.py); the rest is laid out by hand and kept as it is.
"""


def write_vehicle_page():
    with open(VEHICLE_PAGE) as f:
        lines = f.read().split("\n")
    body = [l for l in lines if not l.startswith("//")]
    sel = next(i for i, l in enumerate(body) if l.startswith('  {"name": "CarSelection"'))
    body[sel] = car_selection_line(body[sel])
    start = next(i for i, l in enumerate(body) if l.startswith('  {"name": "Vehicles"'))
    end = next(i for i, l in enumerate(body) if i > start and re.match(r'  \{"name": ', l))
    block = emit(vehicles_block(), 2)
    block[-1] += ","
    body[start:end] = block
    with open(VEHICLE_PAGE, "w") as f:
        f.write(HEADER + "\n".join(body))


def make_all():
    write_vehicle_page()
