"""The inside of a player truck's cab and its view points: the seats, the
dashboard, the steering wheel, the driver whose hands follow it, the mirror
cameras and the camera points (used by trucks.py for every truck)."""
import math

from common import bx, box, cyl, lathe, look_euler, obj, part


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

    # The steering wheel turns about its own y axis (hands turns it): the rim
    # is one ring, its grip an octagon revolved round the column.
    g = 0.02
    ring = [(rim_r + g * math.cos(math.radians(a)), g * math.sin(math.radians(a))) for a in range(-90, 271, 45)]
    rim = [part("Rim", [0, 0, 0], lathe(ring, 24), "steering")]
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

