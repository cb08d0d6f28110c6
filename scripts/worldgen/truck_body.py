"""The outside of a player truck, from a short description of its look
(trucks.py holds the fleet): a cab-over or long-nose cab shaped as one
bevelled extrusion with a raked windscreen, its roof (flat, sleeper or
wind deflector), grille, bumper, lamps, mirrors, steps, fuel tanks,
exhaust and the chassis behind the cab.

Every piece is one mesh (bevelled boxes, extrusions, solids of
revolution), so a truck is a few dozen shaped parts rather than many
plain boxes. Lamps come twice: the unlit lens in the body and, beside it,
the lit lens that VehicleLamps shows while the lamp is on.

Heights are metres above the ground (Y adds the truck origin's height).
"""
import math

from common import bevel_box, bx, extrusion, lathe, obj, part

GROUND = -0.345
HALF_WIDTH = 1.25  # the cab is 2.5 m wide
REAR_Z = -3.62  # the back of the chassis, where the rear lamps sit


def Y(h):
    return h + GROUND


def bb(name, pos, size, mat, bevel=0.04, rot=None, shadows=True):
    return part(name, pos, bevel_box(size, bevel), mat, rot=rot, shadows=shadows)


def pipe(radius, length, cap=0.3):
    """A tube along y with rounded ends (tanks, stacks, air filters)."""
    c = min(radius * cap, length / 4)
    h = length / 2
    return lathe([(0, -h), (radius - c, -h), (radius, -h + c), (radius, h - c), (radius - c, h), (0, h)], 20)


def lamp_disc(radius, depth):
    """A round lamp lens facing +y (turned to face forward or back)."""
    return lathe([(0, 0), (radius, 0), (radius, depth * 0.6), (radius * 0.8, depth), (0, depth)], 20)


# ---------------------------------------------------------------- lamps

class Lamps:
    """Collects the lit lenses by what switches them, and the head beams."""

    def __init__(self):
        self.head, self.brake, self.left, self.right = [], [], [], []
        self.beams = []

    def front(self, body, x, y, z, style, size):
        """A headlamp pair at (±x, y) on the face at z, and the indicators outboard."""
        w, h = size
        for side, tag in ((-1, "L"), (1, "R")):
            px = side * x
            if style == "round":
                r = h / 2
                body.append(part("HeadlampRim" + tag, [px, y, z + 0.01], lamp_disc(r + 0.04, 0.05), "chrome", rot=[90, 0, 0]))
                body.append(part("Headlamp" + tag, [px, y, z + 0.03], lamp_disc(r, 0.05), "lamp_lens", rot=[90, 0, 0], shadows=False))
                self.head.append(part("HeadLit" + tag, [px, y, z + 0.05], lamp_disc(r, 0.05), "headlamp", rot=[90, 0, 0], shadows=False))
            else:
                body.append(bb("HeadlampHousing" + tag, [px, y, z + 0.02], [w + 0.08, h + 0.08, 0.06], "chrome", 0.025))
                body.append(bb("Headlamp" + tag, [px, y, z + 0.05], [w, h, 0.03], "lamp_lens", 0.01, shadows=False))
                self.head.append(bb("HeadLit" + tag, [px, y, z + 0.07], [w, h, 0.02], "headlamp", 0.01, shadows=False))
            ix = side * (x + w / 2 + 0.16)
            body.append(bb("IndicatorF" + tag, [ix, y, z + 0.04], [0.14, h * 0.8, 0.03], "indicator_off", 0.01, shadows=False))
            (self.left if side < 0 else self.right).append(
                bb("IndicatorFLit" + tag, [ix, y, z + 0.06], [0.14, h * 0.8, 0.02], "indicator", 0.01, shadows=False))
            self.beams.append([px, y, z + 0.1])

    def rear(self, body):
        y = Y(0.95)
        z = REAR_Z - 0.03
        for side, tag in ((-1, "L"), (1, "R")):
            body.append(bb("Tail" + tag, [side * 1.0, y, z], [0.32, 0.16, 0.05], "taillamp_off", 0.015, shadows=False))
            self.brake.append(bb("BrakeLit" + tag, [side * 1.0, y, z - 0.03], [0.32, 0.16, 0.02], "brake_lit", 0.01, shadows=False))
            body.append(bb("IndicatorR" + tag, [side * 0.7, y, z], [0.16, 0.16, 0.05], "indicator_off", 0.015, shadows=False))
            (self.left if side < 0 else self.right).append(
                bb("IndicatorRLit" + tag, [side * 0.7, y, z - 0.03], [0.16, 0.16, 0.02], "indicator", 0.01, shadows=False))

    def group(self):
        """The lit lenses, each set hidden until its switch lights it."""
        return obj("Lamps", children=[
            obj("HeadLit", active=False, children=self.head),
            obj("BrakeLit", active=False, children=self.brake),
            obj("IndicatorL", active=False, children=self.left),
            obj("IndicatorR", active=False, children=self.right),
        ])

    def beam_group(self):
        """The headlamps' light on the road; outside the body, so it still
        shines while the driver's view hides the body."""
        beams = [obj("Beam%d" % i, p, [4, 0, 0], comps=[{
            "type": "Light", "lightType": "Spot", "color": "#FFF2D8", "intensity": 2.2, "range": 45,
            "spotAngle": 55}]) for i, p in enumerate(self.beams)]
        return obj("HeadBeams", active=False, children=beams)


# ---------------------------------------------------------------- cab

def cab_shell(look, zb, zf, floor, paint, trim):
    """The cab as one bevelled extrusion with a raked windscreen, its glass,
    stripe, roof and back wall. Returns the parts and the roof height."""
    h = look["cab_height"]
    roof = floor + h
    belt = floor + h * 0.45
    rake = look.get("rake", 0.25)
    parts = [part("Cab", [0, 0, 0], extrusion([(zb, floor), (zf, floor), (zf, belt), (zf - rake, roof), (zb, roof)],
                                             2 * HALF_WIDTH, 0.14), paint)]
    # The windscreen lies on the raked face.
    tilt = math.degrees(math.atan2(rake, roof - belt))
    glass_h = (roof - belt) * 0.78 / math.cos(math.radians(tilt))
    gy = belt + (roof - belt) * 0.52
    gz = zf - rake * 0.52 + 0.025
    parts.append(bb("Windshield", [0, gy, gz], [2 * HALF_WIDTH - 0.3, glass_h, 0.03], "glass", 0.02, rot=[-tilt, 0, 0], shadows=False))
    parts.append(bb("WiperBar", [0, belt + 0.12, zf - rake * 0.1 + 0.03], [2.0, 0.04, 0.04], "chassis", 0.01, rot=[-tilt, 0, 0]))
    # Door windows, and a small one behind them on a long cab.
    win_len = min(1.1, (zf - zb) * 0.5)
    for side, tag in ((-1, "L"), (1, "R")):
        parts.append(bb("Window" + tag, [side * (HALF_WIDTH + 0.005), belt + (roof - belt) * 0.48, zf - rake - win_len / 2 - 0.1],
                        [0.03, (roof - belt) * 0.62, win_len], "glass", 0.02, shadows=False))
        if zf - zb > 2.6:
            parts.append(bb("SleeperWindow" + tag, [side * (HALF_WIDTH + 0.005), belt + (roof - belt) * 0.55, zb + 0.45],
                            [0.03, 0.3, 0.5], "glass", 0.02, shadows=False))
        parts.append(bb("DoorHandle" + tag, [side * (HALF_WIDTH + 0.02), belt - 0.1, zf - rake - win_len - 0.05], [0.03, 0.05, 0.22], "chrome", 0.01))
    parts.append(bb("Stripe", [0, belt - 0.25, (zb + zf) / 2 - 0.1], [2 * HALF_WIDTH + 0.02, 0.12, zf - zb - 0.5], trim, 0.02))
    parts.append(bb("CabBack", [0, (floor + roof) / 2, zb + 0.02], [2 * HALF_WIDTH - 0.2, h - 0.3, 0.05], "chassis", 0.02))
    kind = look.get("roof", "flat")
    top = roof
    if kind == "sleeper":
        # A raised roof over a sleeping bunk, sloping down to the windscreen.
        rise = 0.6
        parts.append(part("HighRoof", [0, 0, 0], extrusion([(zb + 0.02, roof - 0.1), (zf - rake - 0.1, roof - 0.1),
                                                            (zf - rake - 0.6, roof + rise), (zb + 0.02, roof + rise)],
                                                           2 * HALF_WIDTH - 0.04, 0.12), paint))
        top = roof + rise
    elif kind == "deflector":
        # A wind deflector: low at the front, up to the trailer's height at the back.
        rise = 0.75
        parts.append(part("Deflector", [0, 0, 0], extrusion([(zb + 0.1, roof - 0.05), (zf - rake - 0.15, roof - 0.05),
                                                             (zb + 0.45, roof + rise), (zb + 0.1, roof + rise)],
                                                            2 * HALF_WIDTH - 0.1, 0.1), paint))
        top = roof + rise
    if look.get("visor"):
        parts.append(bb("SunVisor", [0, roof - 0.02, zf - rake + 0.12], [2 * HALF_WIDTH - 0.1, 0.07, 0.38], trim, 0.02, rot=[-6, 0, 0]))
    if look.get("roof_lamps"):
        for i in range(5):
            parts.append(part("RoofLamp%d" % i, [(i - 2) * 0.3, top + 0.04, zf - rake - 0.2 if kind == "flat" else zb + 0.5],
                              lamp_disc(0.06, 0.08), "indicator", shadows=False))
    if look.get("horns"):
        for side in (-1, 1):
            parts.append(part("Horn%d" % (side + 1), [side * 0.35, top + 0.08, zb + 0.9], pipe(0.05, 0.7, 0.6), "chrome", rot=[90, 0, 0]))
    return parts, roof


def side_mirrors(x, y, z):
    out = []
    for side, name in ((-1, "L"), (1, "R")):
        out += [
            bb("MirrorArm" + name, [side * (x - 0.25), y + 0.2, z], [0.5, 0.05, 0.05], "chassis", 0.015),
            bb("Mirror" + name, [side * x, y, z], [0.12, 0.5, 0.26], "chassis", 0.04),
            bb("MirrorGlass" + name, [side * x, y, z - 0.135], [0.09, 0.44, 0.015], "glass", 0.005, shadows=False),
        ]
    return out


def grille(kind, x_half, y_lo, y_hi, z, trim):
    """The radiator grille on the face at z, as the look names it."""
    h = y_hi - y_lo
    yc = (y_lo + y_hi) / 2
    parts = [bb("Grille", [0, yc, z + 0.02], [2 * x_half, h, 0.05], "chassis", 0.03)]
    if kind == "chrome":
        parts.append(bb("GrilleSurround", [0, yc, z + 0.01], [2 * x_half + 0.12, h + 0.12, 0.04], "chrome", 0.03))
    bars = 3 if kind != "mesh" else 5
    mat = "chrome" if kind != "mesh" else trim
    for i in range(bars):
        y = y_lo + h * (i + 1) / (bars + 1)
        parts.append(bb("GrilleBar%d" % i, [0, y, z + 0.05], [2 * x_half - 0.08, 0.05, 0.03], mat, 0.01))
    return parts


def front_end(look, zf, trim, lamps, body):
    """Bumper, chin and lamps at the front face z = zf."""
    body.append(bb("Bumper", [0, Y(0.95), zf + 0.12], [2 * HALF_WIDTH + 0.06, 0.42, 0.34], look.get("bumper", trim), 0.09))
    body.append(bb("Chin", [0, Y(0.66), zf + 0.05], [2 * HALF_WIDTH - 0.3, 0.2, 0.22], "chassis", 0.05))
    body.append(bb("NumberPlate", [0, Y(0.95), zf + 0.295], [0.52, 0.12, 0.01], "plaster_white", 0.0, shadows=False))
    lamps.front(body, 0.8, Y(1.0), zf + 0.29, look.get("lamps", "square"), (0.36, 0.2))


def steps_and_tanks(look, z_cab_back, z_step, paint):
    parts = []
    for side, tag in ((-1, "L"), (1, "R")):
        parts.append(bb("Step" + tag, [side * 1.18, Y(0.72), z_step], [0.3, 0.1, 0.7], "metal_grey", 0.03))
        parts.append(bb("StepUpper" + tag, [side * 1.18, Y(1.0), z_step], [0.26, 0.06, 0.6], "metal_grey", 0.02))
    # The tanks end short of the rear tandem's tyres.
    tank_len = min(look.get("tank", 1.1), z_cab_back - 0.1 + 0.95)
    tz = z_cab_back - tank_len / 2 - 0.1
    for side, tag in ((-1, "L"), (1, "R")):
        parts.append(part("Tank" + tag, [side * 0.95, Y(0.8), tz], pipe(0.3, tank_len, 0.25), look.get("tank_mat", "chrome"), rot=[90, 0, 0]))
        parts.append(bb("TankStrap" + tag, [side * 0.95, Y(0.8), tz], [0.64, 0.64, 0.06], "chassis", 0.03))
    if look.get("skirts"):
        for side, tag in ((-1, "L"), (1, "R")):
            parts.append(bb("Skirt" + tag, [side * 1.22, Y(0.75), tz], [0.06, 0.55, tank_len + 0.3], paint, 0.02))
    return parts


def exhaust(look, z_cab_back, roof):
    parts = []
    sides = (-1, 1) if look.get("twin_stacks") else (1,)
    for side in sides:
        length = roof - Y(1.0) + 0.5
        parts.append(part("Stack%d" % (side + 1), [side * 1.05, Y(1.0) + length / 2, z_cab_back - 0.12], pipe(0.09, length, 0.4), "chrome"))
        parts.append(bb("HeatShield%d" % (side + 1), [side * 1.12, Y(1.0) + length * 0.55, z_cab_back - 0.12], [0.05, length * 0.35, 0.2], "metal_grey", 0.02))
    return parts


def chassis(z_front, lamps, body):
    """Frame rails, fifth wheel, rear mudguards, rear bar and the rear lamps:
    the same on every truck, so every trailer couples alike."""
    length = z_front - REAR_Z
    cz = (z_front + REAR_Z) / 2
    body += [
        bb("RailL", [-0.5, Y(0.85), cz], [0.22, 0.34, length], "chassis", 0.03),
        bb("RailR", [0.5, Y(0.85), cz], [0.22, 0.34, length], "chassis", 0.03),
        part("FifthWheel", [0, Y(1.12), -2.3], lathe([(0, -0.07), (0.62, -0.07), (0.62, 0.03), (0.5, 0.07), (0, 0.07)], 24), "metal_dark"),
        part("GuardRL", [-1.05, 0, 0], extrusion([(-3.3, Y(1.1)), (-1.2, Y(1.1)), (-1.35, Y(1.2)), (-3.15, Y(1.2))], 0.62, 0.02), "chassis"),
        part("GuardRR", [1.05, 0, 0], extrusion([(-3.3, Y(1.1)), (-1.2, Y(1.1)), (-1.35, Y(1.2)), (-3.15, Y(1.2))], 0.62, 0.02), "chassis"),
        bb("RearBar", [0, Y(0.72), REAR_Z], [2.3, 0.14, 0.1], "chassis", 0.03),
        bb("LampBar", [0, Y(0.95), REAR_Z + 0.03], [2.2, 0.22, 0.05], "chassis", 0.02),
    ]
    lamps.rear(body)


def front_guards(front_z, y_top, paint, thick=0.2):
    """Wings over the front wheels: flat on top, sloping down at both ends."""
    out = []
    for side, tag in ((-1, "L"), (1, "R")):
        out.append(part("GuardF" + tag, [side * 1.02, 0, 0], extrusion(
            [(front_z - 0.72, y_top - thick), (front_z + 0.72, y_top - thick), (front_z + 0.5, y_top), (front_z - 0.5, y_top)],
            0.56, 0.03), paint))
    return out


# ---------------------------------------------------------------- the two builds

def cab_over(look, front_z, paint, trim):
    """The cab sits over the front axle. Returns (body parts, lamps, seat, cab box, roof, cab front z)."""
    lamps = Lamps()
    zf = front_z + 1.0
    zb = zf - look["cab_length"]
    floor = Y(1.15)
    body, roof = cab_shell(look, zb, zf, floor, paint, trim)
    body += grille(look.get("grille", "bars"), 0.85, Y(1.45), Y(2.15), zf, trim)
    front_end(look, zf, trim, lamps, body)
    body += front_guards(front_z, Y(1.17), "chassis", 0.08)
    body += side_mirrors(1.72, Y(2.8), zf - 0.35)
    body += steps_and_tanks(look, zb, zf - 1.0, paint)
    body += exhaust(look, zb, roof)
    chassis(zf - 0.2, lamps, body)
    seat = [-0.6, Y(2.05), zf - 1.3]
    cab = (floor, roof - 0.02, zb + 0.05, zf - look.get("rake", 0.25) - 0.02, HALF_WIDTH - 0.03)
    return body, lamps, seat, cab, roof, zf, []


def long_nose(look, front_z, paint, trim):
    """The engine under a hood ahead of the cab."""
    lamps = Lamps()
    hood_len = look["hood_length"]
    zh = front_z + 1.1  # the hood's front
    zc = zh - hood_len  # the cab's front
    zb = zc - look["cab_length"]
    floor = Y(1.2)
    body, roof = cab_shell(look, zb, zc, floor, paint, trim)
    hood_top = Y(2.45)
    body.append(part("Hood", [0, 0, 0], extrusion([(zc - 0.05, Y(1.15)), (zh, Y(1.15)), (zh, hood_top - 0.35),
                                                   (zh - 0.4, hood_top - 0.05), (zc - 0.05, hood_top)], 1.9, 0.12), paint))
    body += grille(look.get("grille", "chrome"), 0.72, Y(1.25), hood_top - 0.5, zh, trim)
    body.append(bb("HoodOrnament", [0, hood_top - 0.15, zh - 0.25], [0.06, 0.1, 0.2], "chrome", 0.02))
    front_end(look, zh, trim, lamps, body)
    body += front_guards(front_z, Y(1.45), paint)
    for side, tag in ((-1, "L"), (1, "R")):
        body.append(part("AirFilter" + tag, [side * 1.15, Y(1.85), zc + 0.4], pipe(0.2, 0.9, 0.3), "chrome"))
    body += side_mirrors(1.72, Y(2.95), zc - 0.3)
    body += steps_and_tanks(look, zb, zc - 0.7, paint)
    body += exhaust(look, zb, roof)
    chassis(zh - 0.3, lamps, body)
    seat = [-0.6, Y(2.1), zc - 1.3]
    cab = (floor, roof - 0.02, zb + 0.05, zc - look.get("rake", 0.25) - 0.02, HALF_WIDTH - 0.03)
    # From the seat the hood is in view over the dashboard (the body is hidden then).
    view = [part("HoodView", [0, 0, 0], extrusion([(zc - 0.05, Y(1.15)), (zh, Y(1.15)), (zh, hood_top - 0.35),
                                                   (zh - 0.4, hood_top - 0.05), (zc - 0.05, hood_top)], 1.9, 0.12), paint)]
    return body, lamps, seat, cab, roof, zc, view
