"""The player trucks (data/prefabs/Truck0.json … Truck7.json), their still
models for the truck pages (data/prefabs/menus/TruckNModel.json) and their
paints.

FLEET is the one list of trucks: its order is the truck index everywhere
(the play scene's `playerTrucks`, the showroom and the vehicle page, their
prices and the vehicle-unlock string), and scripts/worldgen/truck_pages.py
builds both truck pages from it. Each truck names its look (truck_body.py
shapes it), its five physical figures (truck_handling.py turns them into
component fields) and its price, which rises with the index; truck 0 is
the one a new player owns.

Every truck shares the rear: the same tandem, fifth wheel and hitch, so
every trailer couples to every truck alike. The truck's origin rests
0.345 m above the ground.
"""
from common import obj, part, rim_mesh, tyre_mesh, boxcol, write_json, write_prefab
from truck_body import Y, cab_over, long_nose
from truck_cab import cab_interior, camera_points, mirror_rig, view_point
from truck_handling import handling

CRASH_CLIPS = ["audio/crash_1.wav", "audio/crash_2.wav", "audio/crash_3.wav"]
# Hard hits count as damage against anything but the trailer (layer 9, it
# couples against the truck) and the ground (layer 15).
DAMAGE_FILTER = ~((1 << 9) | (1 << 15))
# Where the hitched trailer sits: its kingpin above the rear tandem.
TRAILER_ATTACH = [0, 0, -8.1]

# The rear tandem's two axles; the wheelbase is measured to their middle.
REAR_AXLES = (-1.6, -2.9)
REAR_AXLE_Z = sum(REAR_AXLES) / 2
TRACK = 2.1

# The fleet, cheapest first. look: the cab's style and fittings (see
# truck_body.py); physics: mass in kg, rated power in kW, top speed in km/h;
# front_z: the front axle (the wheelbase runs from it to the rear tandem).
FLEET = [
    {"title": "RED RAMBLER", "about": "A nimble cab-over tractor:\nshort wheelbase, tight turns.",
     "paint": "#B3201C", "trim": "#E9E4DA", "style": "cab_over", "front_z": 2.6, "price": 0,
     "look": {"cab_length": 2.3, "cab_height": 2.45, "roof": "deflector", "grille": "bars", "visor": True},
     "physics": {"mass": 8000, "power_kw": 226, "top_kmh": 100}},
    {"title": "BLUE HIGHLINER", "about": "A long-nose tractor built\nfor long hauls and heavy loads.",
     "paint": "#1D4F9C", "trim": "#D9DDE2", "style": "long_nose", "front_z": 3.4, "price": 3000,
     "look": {"cab_length": 2.3, "cab_height": 2.4, "hood_length": 2.2, "roof": "deflector", "grille": "chrome",
              "lamps": "round", "twin_stacks": True, "bumper": "chrome"},
     "physics": {"mass": 9000, "power_kw": 264, "top_kmh": 105}},
    {"title": "GREEN FORESTER", "about": "A light day cab for farm\nand forest roads.",
     "paint": "#2E6B3A", "trim": "#C9B98A", "style": "cab_over", "front_z": 2.4, "price": 6000,
     "look": {"cab_length": 2.1, "cab_height": 2.3, "roof": "flat", "grille": "mesh", "lamps": "round",
              "visor": True, "roof_lamps": True, "tank": 0.9, "tank_mat": "metal_grey"},
     "physics": {"mass": 7500, "power_kw": 205, "top_kmh": 90}},
    {"title": "YELLOW HAULER", "about": "A short-hood workhorse:\nheavy, steady, loud horns.",
     "paint": "#E0A81C", "trim": "#2A2A2C", "style": "long_nose", "front_z": 3.1, "price": 10000,
     "look": {"cab_length": 2.2, "cab_height": 2.35, "hood_length": 1.9, "roof": "flat", "grille": "bars",
              "horns": True, "twin_stacks": True, "bumper": "chassis"},
     "physics": {"mass": 9800, "power_kw": 290, "top_kmh": 95}},
    {"title": "WHITE CITYLINER", "about": "A sleeper cab-over with\nside skirts for the motorway.",
     "paint": "#E8E8E4", "trim": "#2F6DB5", "style": "cab_over", "front_z": 2.8, "price": 15000,
     "look": {"cab_length": 2.8, "cab_height": 2.5, "roof": "sleeper", "grille": "bars", "skirts": True,
              "visor": True},
     "physics": {"mass": 8500, "power_kw": 250, "top_kmh": 105}},
    {"title": "ORANGE TITAN", "about": "The heaviest of the fleet:\na long hood and a big sleeper.",
     "paint": "#D8641C", "trim": "#1E1E20", "style": "long_nose", "front_z": 3.8, "price": 21000,
     "look": {"cab_length": 2.9, "cab_height": 2.45, "hood_length": 2.5, "roof": "sleeper", "grille": "chrome",
              "lamps": "round", "twin_stacks": True, "horns": True, "roof_lamps": True, "bumper": "chrome"},
     "physics": {"mass": 11500, "power_kw": 340, "top_kmh": 88}},
    {"title": "BLACK NIGHTHAWK", "about": "A fast aero cab-over:\nthe quickest on the road.",
     "paint": "#1A1C20", "trim": "#C8102E", "style": "cab_over", "front_z": 2.7, "price": 28000,
     "look": {"cab_length": 2.5, "cab_height": 2.55, "roof": "deflector", "grille": "mesh", "skirts": True,
              "roof_lamps": True, "tank_mat": "metal_dark"},
     "physics": {"mass": 8800, "power_kw": 310, "top_kmh": 110}},
    {"title": "SILVER ROADKING", "about": "The flagship long-nose:\nchrome, power and comfort.",
     "paint": "#A9B0B8", "trim": "#1D3F7A", "style": "long_nose", "front_z": 3.6, "price": 36000,
     "look": {"cab_length": 2.7, "cab_height": 2.5, "hood_length": 2.3, "roof": "sleeper", "grille": "chrome",
              "lamps": "round", "twin_stacks": True, "horns": True, "skirts": True, "bumper": "chrome",
              "visor": True},
     "physics": {"mass": 10200, "power_kw": 370, "top_kmh": 108}},
]

# Lenses as they look unlit, and the lit brake lamp (the lit head lamp and
# indicator materials are the world's "headlamp" and "indicator").
LAMP_MATERIALS = {
    "lamp_lens": ("#B8C0C8", None),
    "taillamp_off": ("#5A1212", None),
    "indicator_off": ("#8A5414", None),
    "brake_lit": ("#FF3A2A", "#FF2A18"),
}


BACK_Z = -3.72  # the back of every truck's chassis


def front_extent(spec):
    """Where the truck's bumper ends, ahead of its origin."""
    return spec["front_z"] + (1.3 if spec["style"] == "cab_over" else 1.4)


def truck_name(index):
    return "Truck%d" % index


def figures(spec):
    """The component fields of a truck's physics, from its five numbers."""
    return handling(dict(spec["physics"], wheelbase=spec["front_z"] - REAR_AXLE_Z, track=TRACK,
                         rear_axle_z=REAR_AXLE_Z))


def wheels(front_z, wheel):
    half = TRACK / 2
    spots = [("FL", -half, front_z, True), ("FR", half, front_z, True),
             ("ML", -half, REAR_AXLES[0], False), ("MR", half, REAR_AXLES[0], False),
             ("RL", -half, REAR_AXLES[1], False), ("RR", half, REAR_AXLES[1], False)]
    colliders, models = [], []
    for name, x, z, front in spots:
        vw = {"type": "VehicleWheel", "canSteer": front, "canPower": not front, "canBrake": True,
              "canHandbrake": not front, "wheelModel": "#wheel_" + name}
        colliders.append(obj(name, [x, 0.4, z], comps=[dict({"type": "WheelCollider"}, **wheel), vw]))
        # Single tyres steer, the driven tandem runs on wide (twin-looking) ones.
        width = 0.36 if front else 0.52
        r = wheel["radius"]
        models.append(obj(name, [x, 0.175, z], id="wheel_" + name, children=[
            part("Tyre", [0, 0, 0], tyre_mesh(r, width, 0.31, 24), "tyre", rot=[0, 0, 90]),
            part("Rim", [0, 0, 0], rim_mesh(0.31, width + 0.02, 8 if front else 10), "rim", rot=[0, 0, 90]),
        ]))
    return obj("Wheels", children=colliders), obj("WheelModels", children=models)


def build(index, spec):
    name = truck_name(index)
    paint, trim = name.lower() + "_paint", name.lower() + "_trim"
    look = spec["look"]
    front_z = spec["front_z"]
    if spec["style"] == "cab_over":
        body, lamps, seat, cab, roof, cab_front, view = cab_over(look, front_z, paint, trim)
        cam, after, third, mirror_y = (13, 4.5), [0, 6.0, -13.0], [0, 5.0, -14.0], Y(2.8)
        mirror_z = cab_front - 0.35
    else:
        body, lamps, seat, cab, roof, cab_front, view = long_nose(look, front_z, paint, trim)
        cam, after, third, mirror_y = (14, 5.0), [0, 6.5, -14.0], [0, 5.5, -15.0], Y(2.95)
        mirror_z = cab_front - 0.3
    front = front_extent(spec)
    floor, ceiling, back, cab_fz, _ = cab
    interior = cab_interior(seat, cab, extra=view or None)
    eye = view_point(seat)
    colliders = [obj("CabCollider", [0, (floor + ceiling) / 2, (back + cab_fz) / 2],
                     comps=[boxcol([2.5, ceiling - floor, cab_fz - back])])]
    if spec["style"] == "long_nose":
        colliders.append(obj("HoodCollider", [0, Y(1.8), (cab_fz + front - 0.3) / 2],
                             comps=[boxcol([1.9, 1.3, front - 0.3 - cab_fz])]))
    chassis_back = BACK_Z
    colliders.append(obj("ChassisCollider", [0, 0.55, (front + chassis_back) / 2],
                         comps=[boxcol([2.4, 0.7, front - chassis_back])]))

    f = figures(spec)
    vc = {"type": "VehicleController"}
    vc.update(f["controller"])
    vc.update({"fuelTankCapacity": 62, "fuelTank": 62, "fuelConsumptionRate": 0.01, "useDamage": True,
               "minimumCollisionForce": 5, "damageFilter": DAMAGE_FILTER, "crashClips": CRASH_CLIPS})
    wheel_group, models = wheels(front_z, f["wheel"])
    rb = {"type": "Rigidbody", "mass": f["rigidbody"]["mass"], "drag": 0.02, "angularDrag": 0.5,
          "interpolation": "Interpolate", "useCustomCenterOfMass": True,
          "centerOfMass": f["rigidbody"]["centerOfMass"]}
    lamp_switch = {"type": "VehicleLamps", "headLamps": ["./Body/Lamps/HeadLit", "./HeadBeams"],
                   "brakeLamps": ["./Body/Lamps/BrakeLit"], "leftIndicators": ["./Body/Lamps/IndicatorL"],
                   "rightIndicators": ["./Body/Lamps/IndicatorR"]}
    body_obj = obj("Body", children=body + [lamps.group()])
    root = obj(name, tag="Player", layer=8, comps=[
        rb,
        vc,
        {"type": "VehicleCameraConfig", "automatic": False, "distance": cam[0], "height": cam[1]},
        {"type": "PlayerManager", "mirror": "./MirrorRig", "trailerAttachPosition": TRAILER_ATTACH,
         "truckBody": "./Body", "truckDriverViewObj": "./CabInterior"},
        {"type": "TruckCollisionManager"},
        lamp_switch,
        # The fixed body parts drawn from a few merged meshes (wheels, lamps, the driver's view keep theirs).
        {"type": "StaticMeshMerge"},
    ], children=colliders + [body_obj, lamps.beam_group(), interior,
                             mirror_rig([-1.72, mirror_y, mirror_z], [1.72, mirror_y, mirror_z]),
                             wheel_group, models] + camera_points(eye, after, third))
    what = "%s (truck %d): %s" % (spec["title"].title(), index, spec["about"].replace("\n", " "))
    write_prefab("prefabs/%s.json" % name, root, what + "\n" + GEN_NOTE)
    write_display_model(name, what, body_obj, models)
    for mat, colour in ((paint, spec["paint"]), (trim, spec["trim"])):
        write_material(mat, colour, None)


def without_ids(o):
    o = {k: v for k, v in o.items() if k != "id"}
    if "children" in o:
        o["children"] = [without_ids(c) for c in o["children"]]
    return o


def write_display_model(name, what, body_obj, models):
    """The same truck as a still model for the menus: its body and wheels only,
    no physics, no driver, no cameras."""
    root = obj(name + "Model", comps=[{"type": "StaticMeshMerge"}], children=[body_obj, without_ids(models)])
    write_prefab("prefabs/menus/%sModel.json" % name, root,
                 what + "\nA still model for the truck pages.\n" + GEN_NOTE.split("\n")[1])


def write_material(name, colour, emission):
    m = {"shader": "lit", "color": colour}
    if emission:
        m["emission"] = emission
    write_json("materials/" + name + ".json", m, "Generated by scripts/make-world; edit the script, not this file.")


GEN_NOTE = ("Colliders sit outside Body and CabInterior, which the driver's view switches.\n"
            "Generated by scripts/make-world; edit the script, not this file.")


def make_all():
    for name, (colour, emission) in LAMP_MATERIALS.items():
        write_material(name, colour, emission)
    for i, spec in enumerate(FLEET):
        build(i, spec)
