"""The trailer kinds a level can name ("trailer" in its description):

- "flatbed": an open deck with a headboard, low sides and three crates, the
  cargo the coupling releases when the trailer comes alive;
- "box": a closed box van with rear doors (its load is inside, no loose
  cargo);
- "tanker": a round tank with domed ends, a walkway and a ladder (no loose
  cargo).

Every kind couples alike: the same kingpin, joint, rigid body set-up,
wheels, lights and trailer controller, under the same object names, so
TrailerTrigger and LevelTrailer treat them all the same way; only the body
on the chassis, its colliders, the mass and the cargo differ. Each kind is
also written as a prefab (data/prefabs/trailers/Trailer<Kind>.json) for
previews and tests; the levels carry their own copy, placed in their lay-by.
"""
from common import bevel_box, boxcol, extrusion, lathe, obj, part, rim_mesh, tyre_mesh, write_prefab
from truck_handling import trailer_handling

KINDS = ("flatbed", "box", "tanker")
DEFAULT = "flatbed"
KINGPIN_Z = 5.8
LENGTH = 12.5
WHEEL_SPOTS = [("AL", -1.05, -3.9), ("AR", 1.05, -3.9), ("BL", -1.05, -5.2), ("BR", 1.05, -5.2)]
WHEEL = {"type": "WheelCollider", "radius": 0.52, "mass": 60, "suspensionDistance": 0.3, "spring": 200000,
         "damper": 16000, "forceAppPointDistance": 0.8}


def check_kind(kind, where):
    if kind not in KINDS:
        raise ValueError("%s: unknown trailer kind %r (the kinds are %s)" % (where, kind, ", ".join(KINDS)))


def bb(name, pos, size, mat, bevel=0.03, rot=None, shadows=True):
    return part(name, pos, bevel_box(size, bevel), mat, rot=rot, shadows=shadows)


def chassis(deck_top):
    """Frame, kingpin plate, landing legs, mudguards, rear bar and wheels:
    the same under every kind. deck_top: the height of the frame's top."""
    parts = [
        bb("Frame", [0, deck_top - 0.3, 0], [2.46, 0.48, LENGTH], "trailer_frame", 0.05),
        bb("KingpinPlate", [0, 1.02, KINGPIN_Z], [1.2, 0.06, 1.2], "metal_dark", 0.02),
        bb("LegL", [-0.9, 0.55, 3.8], [0.16, 1.0, 0.16], "metal_dark", 0.03),
        bb("LegR", [0.9, 0.55, 3.8], [0.16, 1.0, 0.16], "metal_dark", 0.03),
        bb("FootL", [-0.9, 0.0, 3.8], [0.35, 0.06, 0.35], "metal_dark", 0.02),
        bb("FootR", [0.9, 0.0, 3.8], [0.35, 0.06, 0.35], "metal_dark", 0.02),
        bb("LegBrace", [0, 0.75, 3.8], [1.8, 0.1, 0.1], "metal_dark", 0.02),
        part("GuardL", [-1.05, 0, 0], extrusion([(-5.95, 0.92), (-3.15, 0.92), (-3.3, 1.0), (-5.8, 1.0)], 0.62, 0.02), "chassis"),
        part("GuardR", [1.05, 0, 0], extrusion([(-5.95, 0.92), (-3.15, 0.92), (-3.3, 1.0), (-5.8, 1.0)], 0.62, 0.02), "chassis"),
        bb("RearBar", [0, 0.55, -6.2], [2.3, 0.14, 0.1], "kerb", 0.03),
        bb("LampBar", [0, 0.95, -6.26], [2.4, 0.22, 0.06], "chassis", 0.02),
    ]
    # Each wheel's tyre and rim hang from one object that WheelVisuals turns
    # with the wheel's collider, so they roll with the trailer's speed.
    for name, wx, wz in WHEEL_SPOTS:
        parts.append(obj("Wheel" + name, [wx, 0.175, wz], children=[
            part("Tyre", [0, 0, 0], tyre_mesh(0.52, 0.5, 0.31, 24), "tyre", rot=[0, 0, 90]),
            part("Rim", [0, 0, 0], rim_mesh(0.31, 0.52, 10), "rim", rot=[0, 0, 90]),
        ]))
    return parts


def crate(name, z, height, mat, mass):
    # Released by the coupling: a rigid body each, resting on the deck.
    return obj(name, [0, 1.65 + height / 2, z], layer=9, comps=[
        {"type": "Rigidbody", "mass": mass, "isKinematic": True}, boxcol([2.2, height, 3.0]),
        {"type": "MeshRenderer", "mesh": bevel_box([2.2, height, 3.0], 0.05), "material": "materials/%s.json" % mat}])


def flatbed():
    body = [
        bb("Deck", [0, 1.59, 0], [2.5, 0.12, LENGTH], "trailer_deck", 0.02),
        bb("SideL", [-1.22, 1.9, 0], [0.06, 0.5, LENGTH], "trailer_frame", 0.02),
        bb("SideR", [1.22, 1.9, 0], [0.06, 0.5, LENGTH], "trailer_frame", 0.02),
        bb("Headboard", [0, 2.3, 6.18], [2.5, 1.3, 0.1], "trailer_frame", 0.03),
        bb("RearGate", [0, 2.15, -6.19], [2.5, 1.0, 0.1], "trailer_frame", 0.03),
    ]
    colliders = [
        obj("DeckCollider", [0, 1.35, 0], layer=9, comps=[boxcol([2.5, 0.6, LENGTH])]),
        # Sides, headboard and tail gate keep the cargo on the deck once it is released.
        obj("SideColliderL", [-1.22, 1.9, 0], layer=9, comps=[boxcol([0.06, 0.5, LENGTH])]),
        obj("SideColliderR", [1.22, 1.9, 0], layer=9, comps=[boxcol([0.06, 0.5, LENGTH])]),
        obj("HeadboardCollider", [0, 2.3, 6.18], layer=9, comps=[boxcol([2.5, 1.3, 0.1])]),
        obj("GateCollider", [0, 2.15, -6.19], layer=9, comps=[boxcol([2.5, 1.0, 0.1])]),
    ]
    cargo = [crate("Crate1", 3.5, 1.6, "cargo_crate", 2500), crate("Crate2", 0.0, 1.4, "cargo_blue", 2000),
             crate("Crate3", -3.5, 1.2, "cargo_orange", 1500)]
    return body, colliders, cargo, 6000


def box_van():
    top = 1.65 + 2.7
    body = [
        bb("Deck", [0, 1.59, 0], [2.5, 0.12, LENGTH], "trailer_frame", 0.02),
        bb("Box", [0, (1.65 + top) / 2, 0], [2.5, top - 1.65, LENGTH], "trailer_box", 0.08),
        bb("Stripe", [0, 2.2, -0.2], [2.52, 0.18, LENGTH - 1.4], "trailer_stripe", 0.02),
        bb("RoofRail", [0, top + 0.03, 0], [2.3, 0.05, LENGTH - 0.4], "metal_grey", 0.02),
        bb("DoorL", [-0.62, (1.7 + top) / 2, -6.27], [1.18, top - 1.85, 0.04], "trailer_door", 0.02),
        bb("DoorR", [0.62, (1.7 + top) / 2, -6.27], [1.18, top - 1.85, 0.04], "trailer_door", 0.02),
    ]
    for i, x in enumerate((-0.35, -0.15, 0.15, 0.35)):
        body.append(bb("DoorBar%d" % i, [x, (1.7 + top) / 2, -6.3], [0.05, top - 2.0, 0.04], "chrome", 0.01))
    colliders = [
        obj("DeckCollider", [0, 1.35, 0], layer=9, comps=[boxcol([2.5, 0.6, LENGTH])]),
        obj("BoxCollider", [0, (1.65 + top) / 2, 0], layer=9, comps=[boxcol([2.5, top - 1.65, LENGTH])]),
    ]
    return body, colliders, [], 11000


def tanker():
    r = 1.1
    cy = 1.6 + r  # the tank's axis
    half = LENGTH / 2 - 0.3
    dome = 0.45
    profile = [(0, -half), (r * 0.55, -half + 0.06), (r * 0.85, -half + dome * 0.45), (r, -half + dome),
               (r, half - dome), (r * 0.85, half - dome * 0.45), (r * 0.55, half - 0.06), (0, half)]
    body = [
        part("Tank", [0, cy, 0], lathe(profile, 28), "trailer_tank", rot=[90, 0, 0]),
        bb("Cradle", [0, 1.55, 0], [1.8, 0.2, LENGTH - 1.0], "trailer_frame", 0.03),
        bb("Walkway", [0, cy + r + 0.04, 0.5], [0.5, 0.05, LENGTH - 3.0], "metal_grey", 0.01),
        bb("LadderL", [-0.25, cy - 0.1, -6.02], [0.05, 2 * r + 0.4, 0.05], "chrome", 0.01),
        bb("LadderR", [0.25, cy - 0.1, -6.02], [0.05, 2 * r + 0.4, 0.05], "chrome", 0.01),
        bb("HoseBoxL", [-1.05, 1.35, -1.5], [0.3, 0.35, 2.0], "metal_grey", 0.03),
        bb("HoseBoxR", [1.05, 1.35, -1.5], [0.3, 0.35, 2.0], "metal_grey", 0.03),
    ]
    for i in range(3):
        z = -4.0 + 4.0 * i
        body.append(part("Band%d" % i, [0, cy, z], lathe([(0, -0.06), (r + 0.03, -0.06), (r + 0.03, 0.06), (0, 0.06)], 28),
                         "trailer_frame", rot=[90, 0, 0]))
        body.append(part("Hatch%d" % i, [0, cy + r, z + 1.5], lathe([(0, 0), (0.3, 0), (0.3, 0.12), (0.22, 0.16), (0, 0.16)], 16),
                         "metal_grey"))
    for i in range(6):
        body.append(bb("Rung%d" % i, [0, cy - r + 0.1 + i * 0.38, -6.02], [0.5, 0.04, 0.05], "chrome", 0.01))
    colliders = [
        obj("DeckCollider", [0, 1.35, 0], layer=9, comps=[boxcol([2.5, 0.6, LENGTH])]),
        obj("TankCollider", [0, cy, 0], layer=9, comps=[boxcol([2 * r, 2 * r, LENGTH - 0.6])]),
    ]
    return body, colliders, [], 12000


BUILDERS = {"flatbed": flatbed, "box": box_van, "tanker": tanker}


def lights():
    return [
        bb("TailL", [-1.0, 0.95, -6.3], [0.3, 0.16, 0.04], "taillamp", 0.01, shadows=False),
        bb("TailR", [1.0, 0.95, -6.3], [0.3, 0.16, 0.04], "taillamp", 0.01, shadows=False),
        bb("MarkerL", [-1.27, 1.3, -2.0], [0.03, 0.08, 0.2], "indicator", 0.005, shadows=False),
        bb("MarkerR", [1.27, 1.3, -2.0], [0.03, 0.08, 0.2], "indicator", 0.005, shadows=False),
    ]


def trailer(kind, pos, extra_comps=()):
    """The trailer of `kind` at `pos`; kinematic until it is hitched."""
    check_kind(kind, "trailer")
    body, colliders, cargo, mass = BUILDERS[kind]()
    laden = sum(c["components"][0]["mass"] for c in cargo)
    # Tagged as part of the player's rig, so traffic brakes for it as for the truck.
    return obj("Trailer", pos, tag="Player", layer=9, comps=[
        {"type": "Rigidbody", "mass": mass, "angularDrag": 0.5, "isKinematic": True, "useCustomCenterOfMass": True,
         "centerOfMass": [0, 1.1, -1.0]},
        {"type": "ConfigurableJoint", "anchor": [0, 1.0, KINGPIN_Z], "axis": [0, 1, 0], "twistLimit": 75, "swingLimit": 15},
        # Braked for its laden mass: the body and whatever it carries.
        dict({"type": "TrailerController"}, **trailer_handling(mass + laden, len(WHEEL_SPOTS))),
        {"type": "WheelVisuals", "wheels": ["./Wheels/" + n for n, _, _ in WHEEL_SPOTS],
         "models": ["./Body/Wheel" + n for n, _, _ in WHEEL_SPOTS]},
    ] + list(extra_comps), children=colliders + [
        obj("Body", children=chassis(1.65) + body),
        obj("Wheels", children=[obj(n, [wx, 0.4, wz], layer=9, comps=[dict(WHEEL)]) for n, wx, wz in WHEEL_SPOTS]),
        obj("Lights", children=lights()),
    ] + ([obj("Cargo", children=cargo)] if cargo else []))


def cargo_names(kind):
    return {"flatbed": ["Crate1", "Crate2", "Crate3"]}.get(kind, [])


def trailer_link(kind):
    """Hands a level's trailer to the truck spawned on it (the truck templates
    are shared by every level)."""
    check_kind(kind, "trailer link")
    return {"type": "LevelTrailer", "truckTrailer": "./Trailer", "wheelColliderObject": "./Trailer/Wheels",
            "trailerLightsObj": "./Trailer/Lights", "arrowObj": "./GuideArrow",
            "goodsToTransport": ["./Trailer/Cargo/" + n for n in cargo_names(kind)]}


MATERIALS = {
    "trailer_box": "#E4E6E8",
    "trailer_stripe": "#C8102E",
    "trailer_door": "#D2D5D8",
    "trailer_tank": "#C9CED4",
}


def make_all():
    from trucks import write_material
    for name, colour in MATERIALS.items():
        write_material(name, colour, None)
    for kind in KINDS:
        write_prefab("prefabs/trailers/Trailer%s.json" % kind.capitalize(), trailer(kind, [0, 0, 0]),
                     "The %s trailer, as the levels place it (scripts/worldgen/trailers.py).\n"
                     "Generated by scripts/make-world; edit the script, not this file." % kind)
