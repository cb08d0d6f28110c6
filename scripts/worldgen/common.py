"""Small helpers for writing scene data: objects, meshes, colliders, JSON output."""
import json
import math
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


def r3(v):
    """Rounds a number or a vector for tidy files."""
    if isinstance(v, (list, tuple)):
        return [r3(x) for x in v]
    if isinstance(v, float):
        x = round(v, 3)
        return 0.0 if x == 0 else x
    return v


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, **extra):
    o = {"name": name}
    for k, v in extra.items():
        o[k] = v
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        o["position"] = r3(list(pos))
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        o["rotation"] = r3(list(rot))
    if scale is not None:
        o["scale"] = r3(list(scale))
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def prefab(path, name=None, pos=None, rot=None, scale=None, **extra):
    o = {"prefab": path}
    if name:
        o["name"] = name
    for k, v in extra.items():
        o[k] = v
    if pos is not None:
        o["position"] = r3(list(pos))
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        o["rotation"] = r3(list(rot))
    if scale is not None:
        o["scale"] = r3(list(scale))
    return o


def mr(mesh, mat, shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "material": "materials/" + mat + ".json"}
    if not shadows:
        c["castShadows"] = False
    return c


def box(size):
    return {"primitive": "box", "size": r3(list(size))}


def cyl(radius, height):
    return {"primitive": "cylinder", "radius": r3(radius), "height": r3(height)}


def sph(radius):
    return {"primitive": "sphere", "radius": r3(radius)}


def bevel_box(size, bevel):
    """A box with its edges cut at 45 degrees, `bevel` metres in."""
    return {"primitive": "bevelBox", "size": r3(list(size)), "bevel": r3(bevel)}


def extrusion(outline, width, bevel=0.0):
    """A convex side outline [(z, y), ...] pushed out `width` along x, its edges cut by `bevel`."""
    return {"primitive": "extrude", "outline": [r3(list(p)) for p in outline], "width": r3(width), "bevel": r3(bevel)}


def lathe(profile, segments=20):
    """A solid of revolution about y from a profile [(radius, y), ...], bottom to top."""
    return {"primitive": "lathe", "profile": [r3(list(p)) for p in profile], "segments": segments}


def tyre_mesh(radius, width, inner, treads):
    return {"primitive": "tyre", "radius": r3(radius), "width": r3(width), "innerRadius": r3(inner), "treads": treads}


def rim_mesh(radius, width, spokes):
    return {"primitive": "rim", "radius": r3(radius), "width": r3(width), "spokes": spokes}


def plane(w, d, rep=(1, 1)):
    return {"primitive": "plane", "size": r3([w, d]), "uvRepeat": r3(list(rep))}


def boxcol(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": r3(list(size))}
    if center is not None:
        c["center"] = r3(list(center))
    if trigger:
        c["isTrigger"] = True
    return c


def part(name, pos, mesh, mat, rot=None, scale=None, shadows=True, **extra):
    """A visual piece: one object with one mesh."""
    return obj(name, pos, rot, scale, [mr(mesh, mat, shadows)], **extra)


def bx(name, pos, size, mat, rot=None, **extra):
    return part(name, pos, box(size), mat, rot, **extra)


def look_euler(d):
    """Euler angles (x, y, 0) that turn +z along the direction d."""
    dx, dy, dz = d
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.asin(max(-1.0, min(1.0, dy / length))))
    return [pitch, yaw, 0.0]


def write_json(relpath, value, comment):
    path = os.path.join(DATA, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(value, indent=1)
    with open(path, "w") as f:
        for line in comment.strip().splitlines():
            f.write("// " + line + "\n")
        f.write(text + "\n")


def write_prefab(relpath, root, comment):
    write_json(relpath, {"object": root}, comment)
