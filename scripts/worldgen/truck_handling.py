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
RATED_RPM = 1800  # where the engine gives its rated power (the torque plateau's end)


def handling(spec):
    mass = spec["mass"]
    power = float(spec["power_kw"]) * 1000.0
    top = spec["top_kmh"]
    wheelbase = float(spec["wheelbase"])
    rear_z = float(spec.get("rear_axle_z", -2.25))

    # The torque plateau that gives the rated power at its upper end.
    torque = round(power / (RATED_RPM * 2 * math.pi / 60) / 10) * 10
    # The centre of mass sits ahead of the rear tandem by a share of the wheelbase.
    com_z = round(rear_z + 0.546 * wheelbase, 2)
    # A longer wheelbase needs less lock for the same circle.
    steer = round(35 - 2.5 * (wheelbase - 4.85) / 0.8)

    rigidbody = {"mass": mass, "centerOfMass": [0, 0.45, com_z]}
    controller = {
        "maxspeed": top, "maxEngineTorque": torque, "minEngineRPM": 800, "maxEngineRPM": 2500,
        "gearRatios": [7.0, 4.5, 3.0, 2.0, 1.4, 1.0], "finalDriveRatio": 4.0, "reverseRatio": 6.0,
        "brakeTorque": round(mass * 1.75 / 1000) * 1000, "handbrakeTorque": 25000,
        "steerAngle": steer, "highspeedsteerAngle": 8,
    }
    wheel = {"radius": WHEEL_RADIUS, "mass": 60, "suspensionDistance": 0.3, "spring": 200000,
             "damper": 16000, "forceAppPointDistance": 0.8, "forwardGrip": 1.0, "sidewaysGrip": 1.0}
    return {"rigidbody": rigidbody, "controller": controller, "wheel": wheel}
