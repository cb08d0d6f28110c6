"""The physical figures of a player truck, from a few numbers a truck maker
would quote: its mass, engine power, top speed, wheelbase and track.

trucks.py (the looks, the cab, the cameras) asks `handling(spec)` for the
component fields and lays them onto the truck's Rigidbody, VehicleController
and WheelCollider components, so every truck drives by the same rules and a
new truck needs only its five numbers:

    spec = {"mass": 8000,       # kg, the tractor alone
            "power_kw": 226,    # rated engine power
            "top_kmh": 100,     # where the governor cuts the drive
            "wheelbase": 4.85,  # m, front axle to the middle of the rear tandem
            "track": 2.1,       # m, between the wheel centres of an axle
            "rear_axle_z": -2.25}  # optional: where the rear tandem's middle sits (truck frame)

The returned dict has "rigidbody", "controller" and "wheel" parts, each a
dict of component fields (only the physical ones: the caller adds fuel,
damage, sounds and the like).
"""
import math

# Every truck rides on the same tyres (radius in metres): the gear ratios
# below are worked out from it.
WHEEL_RADIUS = 0.52
RATED_RPM = 1800   # where the engine gives its rated power (the torque plateau's end)
CRUISE_RPM = 1350  # the engine speed at 100 km/h in top gear, where a diesel is thriftiest
REVERSE_KMH = 11   # backing up at a walking pace
REVERSE_RPM = 1300  # the engine speed there
WHEELS = 6         # every tractor: a steered front axle and a driven rear tandem
G = 9.81

# The gearbox: six speeds with steps that close up towards the top, so an
# upshift at 85 % of the revs lands well above the downshift point.
GEAR_STEPS = [4.6, 3.3, 2.4, 1.75, 1.3, 1.0]


def handling(spec):
    mass = spec["mass"]
    power = float(spec["power_kw"]) * 1000.0
    top = spec["top_kmh"]
    wheelbase = float(spec["wheelbase"])
    rear_z = float(spec.get("rear_axle_z", -2.25))

    # The torque plateau that gives the rated power at its upper end.
    torque = round(power / (RATED_RPM * 2 * math.pi / 60) / 10) * 10
    # Final drive: CRUISE_RPM at 100 km/h in top gear.
    wheel_rpm_100 = 100 / 3.6 / WHEEL_RADIUS * 60 / (2 * math.pi)
    final_drive = round(CRUISE_RPM / wheel_rpm_100, 2)
    # Reverse is a low gear: at the reverse limit the engine turns at
    # REVERSE_RPM, so backing up its revs follow the road speed (at idle from
    # about 6 km/h) instead of sitting at idle below a gear as tall as first.
    wheel_rpm_reverse = REVERSE_KMH / 3.6 / WHEEL_RADIUS * 60 / (2 * math.pi)
    reverse = round(REVERSE_RPM / (wheel_rpm_reverse * final_drive), 1)
    # A tractor's centre of mass: about 1.05 m above the road (its origin
    # rests 0.345 m up), a little behind the middle of the wheelbase.
    com = [0, 0.7, round(rear_z + 0.5 * wheelbase, 2)]
    # Air brakes sized for 7.4 m/s^2 of the truck's own mass; the tyres' grip
    # and ABS hold a solo stop to about 6.5 m/s^2 (heavy vehicles must reach
    # 5). A trailer brings its own, weaker per kilogram.
    brake = round(mass * 7.4 * WHEEL_RADIUS / WHEELS / 100) * 100
    # Enough lock for the body's outer corner to stay inside a 12.5 m circle.
    steer = 44 if wheelbase < 5.2 else 46

    rigidbody = {"mass": mass, "centerOfMass": com}
    controller = {
        "maxspeed": top, "maxEngineTorque": torque, "minEngineRPM": 800, "maxEngineRPM": 2500,
        "gearRatios": GEAR_STEPS, "finalDriveRatio": final_drive, "reverseRatio": reverse,
        "brakeTorque": brake, "handbrakeTorque": brake * 2, "brakeBuildUpTime": 0.4,
        "clutchEngageTime": 1.9, "gearShiftingDelay": 0.8, "shiftSettleTime": 1.0,
        # An exhaust brake's worth of drag at full revs with the accelerator up.
        "engineBrakeTorque": round(torque * 0.3 / 10) * 10,
        "steerAngle": steer, "highspeedsteerAngle": 8,
        # A held key at speed turns no tighter than 0.28 g: steady on a
        # keyboard. The wheels take most of a second to turn to that lock (a
        # tap is a small correction) and come back four times as fast, so the
        # truck stops turning soon after the key comes up.
        "steerTime": 0.8, "steerLateralG": 0.28, "steerReturnTime": 0.2,
        # Backing up at a walking pace, and holding still on the brakes when
        # left in gear with no pedal down (on a grade too, up to about 12 %).
        "maxReverseSpeed": REVERSE_KMH, "holdBrake": 0.25,
        # S selects reverse once the truck has stood still on it 0.4 s: a
        # tap of the brake that stops the truck leaves it in D.
        "reverseEngageTime": 0.4,
        # Pulling away uphill the hold keeps the brakes on while the clutch
        # bites, until the drive carries the rig (two seconds at most).
        "hillStartTime": 2.0,
        # Pulling away under load the drive doubles the engine's torque at
        # stall, as an automatic truck's torque converter does (stall ratios
        # run 1.8 to 2.5), fading out as the wheels come up to speed: a loaded
        # rig starts up a 13 % bank or with its trailer folded, where first
        # gear alone gave it barely 13 %.
        "launchTorqueRatio": 2.0,
    }
    # Softer springs than a car's per kilogram: a loaded truck visibly leans
    # and dives. Tyre forces act at the road, so the body rolls about it.
    static = mass * G / WHEELS
    wheel = {"radius": WHEEL_RADIUS, "mass": 60, "suspensionDistance": 0.3,
             "spring": round(static / 0.11 / 1000) * 1000,  # 11 cm of sag at rest
             "damper": round(static / 0.11 / 1000) * 90,
             "forceAppPointDistance": 0.0, "forwardGrip": 1.0, "sidewaysGrip": 1.0,
             "sidewaysStiffness": 7.0}
    return {"rigidbody": rigidbody, "controller": controller, "wheel": wheel}


def trailer_handling(laden_mass, wheels):
    """The trailer's brakes: about 3.6 m/s^2 for its laden mass, well below the
    truck's own, so a loaded combination stops clearly later than a solo truck."""
    return {"brakeTorque": round(laden_mass * 3.6 * WHEEL_RADIUS / wheels / 100) * 100}
