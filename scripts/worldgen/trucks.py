"""The two player truck templates (data/prefabs/Truck0.json, Truck1.json).

Both keep the driving set-up of the test truck (six wheels on the same
suspension, an eight-to-nine tonne mass, its engine and brakes), which
drives heavy and stays upright; they differ in their body, wheelbase,
mass and engine.

The truck's origin rests 0.345 m above the ground, so heights below are
written as metres above the ground plus GROUND.
"""
import math

from common import bx, box, boxcol, cyl, look_euler, obj, part, sph, write_prefab
from truck_handling import handling

GROUND = -0.345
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


def Y(h):
    return h + GROUND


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
        width = 0.36 if front else 0.52
        side = -1 if x < 0 else 1
        models.append(obj(name, [x, 0.175, z], id="wheel_" + name, children=[
            part("Tyre", [0, 0, 0], cyl(0.52, width), "tyre", rot=[0, 0, 90]),
            part("Rim", [side * 0.01, 0, 0], cyl(0.3, width + 0.02), "rim", rot=[0, 0, 90]),
            part("Hub", [side * 0.03, 0, 0], cyl(0.1, width + 0.06), "chassis", rot=[0, 0, 90]),
        ]))
    return obj("Wheels", children=colliders), obj("WheelModels", children=models)


def arm(side, shoulder, elbow_off, wrist_off, prefix):
    """A jointed arm: upper arm -> lower arm -> hand, each bone a child of the one before."""
    def mesh(offset, mat, thick):
        length = math.sqrt(sum(c * c for c in offset))
        return part("Mesh", [c / 2 for c in offset], box([thick, thick, length]), mat, rot=look_euler(offset))
    hand = obj(prefix + "Hand", wrist_off, children=[
        part("Mesh", [0, 0, 0.05], box([0.085, 0.035, 0.13]), "skin")])
    lower = obj(prefix + "LowerArm", elbow_off, children=[mesh(wrist_off, "skin", 0.075), hand])
    upper = obj(prefix + "UpperArm", shoulder, children=[mesh(elbow_off, "shirt", 0.1), lower])
    return upper


def cab_interior(seat, cab, extra=None):
    """The driver's view: seat, dashboard, steering wheel and a jointed driver whose hands follow it.

    seat: the driver's hip point; cab: (floor y, roof y, back z, front z, half width)."""
    sx, sy, sz = seat
    floor, roof, back, front, half = cab
    tilt = -50.0  # the wheel's axis leans up and back towards the driver
    wc = [sx, sy + 0.26, sz + 0.42]  # wheel centre
    rim_r = 0.23
    ch = [
        bx("Floor", [0, floor + 0.02, (back + front) / 2], [2 * half, 0.04, front - back], "cab_interior"),
        bx("Roof", [0, roof - 0.03, (back + front) / 2], [2 * half, 0.06, front - back], "cab_interior"),
        bx("BackWall", [0, (floor + roof) / 2, back + 0.03], [2 * half, roof - floor, 0.06], "cab_interior"),
        bx("DoorL", [-half + 0.03, (floor + sy + 0.45) / 2, (back + front) / 2], [0.06, sy + 0.45 - floor, front - back - 0.2], "cab_interior"),
        bx("DoorR", [half - 0.03, (floor + sy + 0.45) / 2, (back + front) / 2], [0.06, sy + 0.45 - floor, front - back - 0.2], "cab_interior"),
        bx("PillarL", [-half + 0.05, (sy + 0.45 + roof) / 2, front - 0.08], [0.08, roof - sy - 0.45, 0.08], "cab_interior", rot=[-8, 0, 0]),
        bx("PillarR", [half - 0.05, (sy + 0.45 + roof) / 2, front - 0.08], [0.08, roof - sy - 0.45, 0.08], "cab_interior", rot=[-8, 0, 0]),
        bx("Header", [0, roof - 0.12, front - 0.06], [2 * half, 0.2, 0.12], "cab_interior"),
        bx("Dashboard", [0, sy + 0.12, front - 0.3], [2 * half - 0.1, 0.5, 0.55], "dashboard"),
        bx("DashTop", [0, sy + 0.38, front - 0.33], [2 * half - 0.1, 0.04, 0.56], "dashboard", rot=[-6, 0, 0]),
        bx("Gauges", [sx, sy + 0.28, front - 0.585], [0.5, 0.14, 0.02], "gauge", shadows=False),
        bx("Radio", [0.1, sy + 0.22, front - 0.585], [0.25, 0.07, 0.02], "gauge", shadows=False),
        bx("SeatCushion", [sx, sy - 0.08, sz - 0.02], [0.52, 0.12, 0.52], "seat"),
        bx("SeatBack", [sx, sy + 0.34, sz - 0.32], [0.52, 0.72, 0.1], "seat", rot=[-10, 0, 0]),
        bx("SeatBase", [sx, (floor + sy - 0.14) / 2, sz], [0.4, sy - 0.14 - floor, 0.4], "metal_dark"),
        bx("PassengerCushion", [-sx, sy - 0.08, sz - 0.02], [0.52, 0.12, 0.52], "seat"),
        bx("PassengerBack", [-sx, sy + 0.34, sz - 0.32], [0.52, 0.72, 0.1], "seat", rot=[-10, 0, 0]),
        bx("PassengerBase", [-sx, (floor + sy - 0.14) / 2, sz], [0.4, sy - 0.14 - floor, 0.4], "metal_dark"),
        bx("GearStick", [0, sy + 0.05, sz + 0.25], [0.04, 0.35, 0.04], "metal_dark", rot=[15, 0, 0]),
    ]
    if extra:
        ch += extra
    # The column leans like the wheel and reaches into the dashboard.
    t = math.radians(tilt)
    col_dir = [0.0, -math.cos(t), -math.sin(t)]
    col_c = [wc[0] + col_dir[0] * 0.28, wc[1] + col_dir[1] * 0.28, wc[2] + col_dir[2] * 0.28]
    ch.append(part("SteeringColumn", col_c, cyl(0.035, 0.5), "metal_dark", rot=[tilt, 0, 0]))

    # The steering wheel turns about its own y axis (hands turns it).
    rim = []
    for i in range(16):
        phi = i * 22.5
        a = math.radians(phi)
        rim.append(part("Rim%d" % i, [rim_r * math.sin(a), 0, rim_r * math.cos(a)],
                        box([2 * math.pi * rim_r / 16 + 0.012, 0.036, 0.036]), "steering", rot=[0, phi, 0]))
    spokes = [part("Spoke%d" % i, [0.11 * math.sin(math.radians(p)), 0, 0.11 * math.cos(math.radians(p))],
                   box([0.03, 0.018, 0.2]), "steering", rot=[0, p, 0]) for i, p in enumerate([90, 210, 330])]
    ch.append(obj("SteeringWheel", wc, [tilt, 0, 0], children=rim + spokes + [
        part("Hub", [0, 0.01, 0], cyl(0.055, 0.05), "metal_dark")]))

    # Hand targets: the live ones (L1, R1) at nine and three o'clock, the
    # others further round the rim; all just in front of it, turned like it.
    targets = []
    spots = {"R1": 90, "R2": 68, "R3": 50, "R4": 118, "R5": 140,
             "L1": -90, "L2": -68, "L3": -50, "L4": -118, "L5": -140}
    for name, clock in spots.items():
        a = math.radians(clock)
        targets.append(obj(name, [rim_r * 0.96 * math.sin(a), 0.035, rim_r * 0.96 * math.cos(a)]))
    ch.append(obj("HandTargets", wc, [tilt, 0, 0], children=targets))

    # The driver: torso, head and legs are fixed; the arms are solved each frame.
    shoulder_l = [sx - 0.2, sy + 0.58, sz - 0.1]
    shoulder_r = [sx + 0.2, sy + 0.58, sz - 0.1]
    driver_parts = [
        bx("Torso", [sx, sy + 0.33, sz - 0.12], [0.42, 0.56, 0.24], "shirt", rot=[-8, 0, 0]),
        bx("Shoulders", [sx, sy + 0.56, sz - 0.11], [0.5, 0.1, 0.22], "shirt"),
        # No head: the figure is only ever seen from the driver's own view point.
        bx("ThighL", [sx - 0.11, sy, sz + 0.2], [0.16, 0.15, 0.46], "trousers"),
        bx("ThighR", [sx + 0.11, sy, sz + 0.2], [0.16, 0.15, 0.46], "trousers"),
        bx("ShinL", [sx - 0.11, (sy + floor) / 2, sz + 0.43], [0.13, sy - floor, 0.13], "trousers"),
        bx("ShinR", [sx + 0.11, (sy + floor) / 2, sz + 0.43], [0.13, sy - floor, 0.13], "trousers"),
        obj("HintL", [sx - 0.5, sy + 0.25, sz + 0.1]),
        obj("HintR", [sx + 0.5, sy + 0.25, sz + 0.1]),
        arm(-1, shoulder_l, [-0.06, -0.22, 0.2], [0.03, -0.04, 0.29], "Left"),
        arm(1, shoulder_r, [0.06, -0.22, 0.2], [-0.03, -0.04, 0.29], "Right"),
    ]
    animator = {"type": "Animator", "boolParameters": ["leftOpen", "rightOpen"],
                "leftUpperArm": "./LeftUpperArm", "leftLowerArm": "./LeftUpperArm/LeftLowerArm",
                "leftHand": "./LeftUpperArm/LeftLowerArm/LeftHand",
                "rightUpperArm": "./RightUpperArm", "rightLowerArm": "./RightUpperArm/RightLowerArm",
                "rightHand": "./RightUpperArm/RightLowerArm/RightHand"}
    hands = {"type": "hands", "ikWeightLeft1": 1, "ikWeightRight1": 1,
             "leftIkTarget": "../HandTargets/L1", "leftIkTarget2": "../HandTargets/L2",
             "leftIkTarget3": "../HandTargets/L3", "leftIkTarget4": "../HandTargets/L4",
             "leftIkTarget5": "../HandTargets/L5",
             "rightIkTarget": "../HandTargets/R1", "rightIkTarget2": "../HandTargets/R2",
             "rightIkTarget3": "../HandTargets/R3", "rightIkTarget4": "../HandTargets/R4",
             "rightIkTarget5": "../HandTargets/R5",
             "hintLeft": "./HintL", "hintRight": "./HintR", "Steeringobj": "../SteeringWheel"}
    ch.append(obj("Driver", comps=[animator, hands], children=driver_parts))
    return obj("CabInterior", active=False, children=ch)


def mirror_rig(left, right):
    def cam(name, pos, yaw, texture):
        return obj(name, pos, [4, yaw, 0], comps=[{
            "type": "Camera", "enabled": False, "fieldOfView": 38, "nearClipPlane": 0.3, "farClipPlane": 300,
            "depth": -1, "shadows": False, "targetTexture": texture}])
    return obj("MirrorRig", active=False, children=[
        cam("MirrorLeft", left, 186, "mirror_left@320x240"),
        cam("MirrorRight", right, 174, "mirror_right@320x240"),
    ])


def view_point(seat):
    """The driver's view: from just behind the head, so the wheel and the hands show below the road."""
    return [seat[0], seat[1] + 0.9, seat[2] - 0.25]


def camera_points(eye, after, third):
    return [
        # The driver's eyes: the first-person view and its preset.
        obj("HoodCamera", eye, [18, 0, 0]),
        obj("CamPosForDriverView", eye, [18, 0, 0]),
        obj("CamThirdPos", third, [14, 0, 0]),
        # Where the chase camera is when the trailer comes alive, so moving the
        # camera there leaves it where it was.
        obj("CamPosAfterTrailerAttached", after),
    ]


def side_mirrors(x, y, z, paint):
    out = []
    for side, name in ((-1, "L"), (1, "R")):
        out += [
            bx("MirrorArm" + name, [side * (x - 0.25), y + 0.15, z], [0.5, 0.05, 0.05], "chassis"),
            bx("Mirror" + name, [side * x, y, z], [0.1, 0.45, 0.24], "chassis"),
            bx("MirrorGlass" + name, [side * x, y, z - 0.135], [0.08, 0.5, 0.02], "glass"),
        ]
    return out


def common_chassis(length, centre_z, tank_z, paint):
    """Frame rails, fuel tanks, fifth wheel, rear mudguards and lamps."""
    return [
        bx("RailL", [-0.5, Y(0.85), centre_z], [0.22, 0.34, length], "chassis"),
        bx("RailR", [0.5, Y(0.85), centre_z], [0.22, 0.34, length], "chassis"),
        part("TankL", [-0.95, Y(0.78), tank_z], cyl(0.3, 1.0), "chrome", rot=[90, 0, 0]),
        part("TankR", [0.95, Y(0.78), tank_z], cyl(0.3, 1.0), "chrome", rot=[90, 0, 0]),
        part("FifthWheel", [0, Y(1.12), -2.3], cyl(0.62, 0.14), "metal_dark"),
        bx("GuardRL", [-1.05, Y(1.14), -2.25], [0.62, 0.08, 2.1], "chassis"),
        bx("GuardRR", [1.05, Y(1.14), -2.25], [0.62, 0.08, 2.1], "chassis"),
        bx("RearBar", [0, Y(0.72), -3.62], [2.3, 0.14, 0.1], "chassis"),
        bx("TailL", [-1.0, Y(0.95), -3.62], [0.32, 0.16, 0.05], "taillamp", shadows=False),
        bx("TailR", [1.0, Y(0.95), -3.62], [0.32, 0.16, 0.05], "taillamp", shadows=False),
        bx("LampBar", [0, Y(0.95), -3.58], [2.2, 0.2, 0.04], "chassis"),
    ]


def truck0():
    """A red cab-over tractor: the cab sits over the front axle."""
    paint, trim = "truck0_paint", "truck0_trim"
    body = [
        bx("Cab", [0, Y(2.35), 2.45], [2.5, 2.5, 2.3], paint),
        bx("Stripe", [0, Y(1.75), 2.45], [2.52, 0.14, 2.32], trim),
        bx("Windshield", [0, Y(2.95), 3.605], [2.3, 0.95, 0.03], "glass"),
        bx("WindowL", [-1.255, Y(2.9), 2.75], [0.03, 0.8, 1.1], "glass"),
        bx("WindowR", [1.255, Y(2.9), 2.75], [0.03, 0.8, 1.1], "glass"),
        # The roof fairing: lower at the front, rising towards the back, its
        # underside inside the roof all along.
        bx("Deflector", [0, Y(3.72), 2.0], [2.4, 0.6, 1.5], paint, rot=[12, 0, 0]),
        bx("SunVisor", [0, Y(3.5), 3.68], [2.4, 0.1, 0.3], paint),
        bx("Grille", [0, Y(1.95), 3.61], [1.7, 0.7, 0.03], "chassis"),
        bx("GrilleBar1", [0, Y(2.1), 3.63], [1.6, 0.06, 0.03], "chrome"),
        bx("GrilleBar2", [0, Y(1.8), 3.63], [1.6, 0.06, 0.03], "chrome"),
        bx("Bumper", [0, Y(0.95), 3.62], [2.5, 0.45, 0.32], trim),
        bx("HeadlampL", [-0.85, Y(1.05), 3.79], [0.42, 0.2, 0.03], "headlamp", shadows=False),
        bx("HeadlampR", [0.85, Y(1.05), 3.79], [0.42, 0.2, 0.03], "headlamp", shadows=False),
        bx("IndicatorFL", [-1.18, Y(1.05), 3.79], [0.12, 0.18, 0.03], "indicator", shadows=False),
        bx("IndicatorFR", [1.18, Y(1.05), 3.79], [0.12, 0.18, 0.03], "indicator", shadows=False),
        bx("GuardFL", [-1.05, Y(1.1), 2.6], [0.58, 0.1, 1.3], "chassis"),
        bx("GuardFR", [1.05, Y(1.1), 2.6], [0.58, 0.1, 1.3], "chassis"),
        bx("StepL", [-1.2, Y(0.72), 1.75], [0.25, 0.12, 0.7], "metal_grey"),
        bx("StepR", [1.2, Y(0.72), 1.75], [0.25, 0.12, 0.7], "metal_grey"),
        part("Exhaust", [0.95, Y(3.1), 1.12], cyl(0.09, 2.2), "chrome"),
        bx("CabBack", [0, Y(2.1), 1.28], [2.3, 1.8, 0.05], "chassis"),
    ] + side_mirrors(1.72, Y(2.85), 3.3, paint) + common_chassis(7.2, -0.15, 0.45, paint)
    seat = [-0.6, Y(2.05), 2.25]
    eye = view_point(seat)
    interior = cab_interior(seat, (Y(1.15), Y(3.58), 1.33, 3.58, 1.22))
    return build("Truck0", "A red cab-over tractor, eight tonnes: the cab over the front axle, a short wheelbase.",
                 front_z=2.6, physics={"mass": 8000, "power_kw": 226, "top_kmh": 100},
                 colliders=[obj("CabCollider", [0, Y(2.35), 2.45], comps=[boxcol([2.5, 2.5, 2.3])]),
                            obj("ChassisCollider", [0, 0.55, -0.3], comps=[boxcol([2.4, 0.7, 7.4])])],
                 body=body, interior=interior, camera=(13, 4.5),
                 points=camera_points(eye, [0, 6.0, -13.0], [0, 5.0, -14.0]),
                 mirrors=mirror_rig([-1.72, Y(2.85), 3.3], [1.72, Y(2.85), 3.3]))


def truck1():
    """A blue long-nose tractor: the engine under a hood ahead of the cab, a long wheelbase."""
    paint, trim = "truck1_paint", "truck1_trim"
    hood = [
        bx("Hood", [0, Y(1.78), 3.55], [1.9, 1.1, 2.4], paint),
        bx("HoodTop", [0, Y(2.36), 3.45], [1.7, 0.1, 2.2], paint, rot=[3, 0, 0]),
    ]
    body = hood + [
        bx("Cab", [0, Y(2.4), 1.2], [2.5, 2.4, 2.3], paint),
        bx("Stripe", [0, Y(1.85), 1.2], [2.52, 0.14, 2.32], trim),
        bx("Windshield", [0, Y(3.0), 2.355], [2.3, 0.9, 0.03], "glass"),
        bx("WindowL", [-1.255, Y(2.95), 1.45], [0.03, 0.8, 1.1], "glass"),
        bx("WindowR", [1.255, Y(2.95), 1.45], [0.03, 0.8, 1.1], "glass"),
        bx("Deflector", [0, Y(3.72), 0.8], [2.3, 0.6, 1.4], paint, rot=[12, 0, 0]),
        bx("Grille", [0, Y(1.8), 4.77], [1.5, 1.0, 0.05], "chrome"),
        bx("GrilleDark", [0, Y(1.8), 4.79], [1.3, 0.85, 0.02], "chassis"),
        bx("Bumper", [0, Y(0.9), 4.9], [2.5, 0.4, 0.32], "chrome"),
        bx("FenderL", [-1.02, Y(1.2), 3.45], [0.56, 0.4, 1.5], paint),
        bx("FenderR", [1.02, Y(1.2), 3.45], [0.56, 0.4, 1.5], paint),
        bx("HeadlampL", [-1.0, Y(1.3), 4.21], [0.36, 0.22, 0.03], "headlamp", shadows=False),
        bx("HeadlampR", [1.0, Y(1.3), 4.21], [0.36, 0.22, 0.03], "headlamp", shadows=False),
        bx("IndicatorFL", [-1.0, Y(1.08), 4.21], [0.3, 0.1, 0.03], "indicator", shadows=False),
        bx("IndicatorFR", [1.0, Y(1.08), 4.21], [0.3, 0.1, 0.03], "indicator", shadows=False),
        part("AirFilterL", [-1.18, Y(1.75), 2.5], cyl(0.19, 0.9), "chrome"),
        part("AirFilterR", [1.18, Y(1.75), 2.5], cyl(0.19, 0.9), "chrome"),
        part("StackL", [-1.12, Y(2.95), -0.1], cyl(0.1, 2.6), "chrome"),
        part("StackR", [1.12, Y(2.95), -0.1], cyl(0.1, 2.6), "chrome"),
        bx("StepL", [-1.2, Y(0.72), 0.6], [0.25, 0.12, 0.7], "metal_grey"),
        bx("StepR", [1.2, Y(0.72), 0.6], [0.25, 0.12, 0.7], "metal_grey"),
        bx("CabBack", [0, Y(2.2), 0.03], [2.3, 1.9, 0.05], "chassis"),
    ] + side_mirrors(1.72, Y(3.0), 2.1, paint) + common_chassis(8.2, 0.3, -0.55, paint)
    seat = [-0.6, Y(2.1), 1.0]
    eye = view_point(seat)
    # From the driver's seat the long hood is in view over the dashboard.
    interior = cab_interior(seat, (Y(1.2), Y(3.58), 0.08, 2.33, 1.22), extra=[
        bx("HoodView", [0, Y(1.78), 3.55], [1.9, 1.1, 2.4], paint),
        bx("HoodViewTop", [0, Y(2.36), 3.45], [1.7, 0.1, 2.2], paint, rot=[3, 0, 0]),
        part("AirFilterViewL", [-1.18, Y(1.75), 2.5], cyl(0.19, 0.9), "chrome"),
        part("AirFilterViewR", [1.18, Y(1.75), 2.5], cyl(0.19, 0.9), "chrome"),
    ])
    return build("Truck1", "A blue long-nose tractor, nine tonnes: the engine under a hood ahead of the cab, a long wheelbase.",
                 front_z=3.4, physics={"mass": 9000, "power_kw": 264, "top_kmh": 105},
                 colliders=[obj("CabCollider", [0, Y(2.4), 1.2], comps=[boxcol([2.5, 2.4, 2.3])]),
                            obj("HoodCollider", [0, Y(1.78), 3.55], comps=[boxcol([1.9, 1.1, 2.4])]),
                            obj("ChassisCollider", [0, 0.55, 0.35], comps=[boxcol([2.4, 0.7, 8.4])])],
                 body=body, interior=interior, camera=(14, 5.0),
                 points=camera_points(eye, [0, 6.5, -14.0], [0, 5.5, -15.0]),
                 mirrors=mirror_rig([-1.72, Y(3.0), 2.1], [1.72, Y(3.0), 2.1]))


def build(name, what, front_z, physics, colliders, body, interior, camera, points, mirrors):
    """physics: mass (kg), power_kw and top_kmh; the wheelbase and track come
    from where the wheels are put (truck_handling.py turns them into figures)."""
    figures = handling(dict(physics, wheelbase=front_z - REAR_AXLE_Z, track=TRACK, rear_axle_z=REAR_AXLE_Z))
    vc = {"type": "VehicleController"}
    vc.update(figures["controller"])
    vc.update({"fuelTankCapacity": 62, "fuelTank": 62, "fuelConsumptionRate": 0.01, "useDamage": True,
               "minimumCollisionForce": 5, "damageFilter": DAMAGE_FILTER, "crashClips": CRASH_CLIPS})
    wheel_group, models = wheels(front_z, figures["wheel"])
    rb = {"type": "Rigidbody", "mass": figures["rigidbody"]["mass"], "drag": 0.02, "angularDrag": 0.5,
          "interpolation": "Interpolate", "useCustomCenterOfMass": True,
          "centerOfMass": figures["rigidbody"]["centerOfMass"]}
    root = obj(name, tag="Player", layer=8, comps=[
        rb,
        vc,
        {"type": "VehicleCameraConfig", "automatic": False, "distance": camera[0], "height": camera[1]},
        {"type": "PlayerManager", "mirror": "./MirrorRig", "trailerAttachPosition": TRAILER_ATTACH,
         "truckBody": "./Body", "truckDriverViewObj": "./CabInterior"},
        {"type": "TruckCollisionManager"},
    ], children=colliders + [obj("Body", children=body), interior, mirrors, wheel_group, models] + points)
    write_prefab("prefabs/%s.json" % name, root, what + "\n" + GEN_NOTE)
    write_display_model(name, what, body, models)


def without_ids(o):
    o = {k: v for k, v in o.items() if k != "id"}
    if "children" in o:
        o["children"] = [without_ids(c) for c in o["children"]]
    return o


def write_display_model(name, what, body, models):
    """The same truck as a still model for the menus: its body and wheels only,
    no physics, no driver, no cameras."""
    root = obj(name + "Model", children=[obj("Body", children=body), without_ids(models)])
    write_prefab("prefabs/menus/%sModel.json" % name, root,
                 what + "\nA still model for the truck pages.\n" + GEN_NOTE.split("\n")[1])


GEN_NOTE = ("Colliders sit outside Body and CabInterior, which the driver's view switches.\n"
            "Generated by scripts/make-world; edit the script, not this file.")


def make_all():
    truck0()
    truck1()
