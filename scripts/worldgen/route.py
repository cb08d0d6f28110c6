"""The road of level 1 as straights and arcs, and points along it.

Headings are degrees from +z towards +x (a positive yaw turns +z towards
+x); the right-hand side of heading h is (cos h, 0, -sin h). Traffic keeps
to the right: the player's lane centre is 1.75 m right of the centre line.
"""
import math

LANE = 1.75
ROAD_WIDTH = 8.0


def fwd(h):
    r = math.radians(h)
    return (math.sin(r), math.cos(r))


def right(h):
    r = math.radians(h)
    return (math.cos(r), -math.sin(r))


class Route:
    """segments: ("S", length) or ("R"/"L", radius, degrees)."""

    def __init__(self, start, heading, segments, step=4.0):
        self.pieces = []  # (kind, start chainage, length, start point, start heading, radius, sign)
        x, z = start
        h = heading
        c = 0.0
        for seg in segments:
            if seg[0] == "S":
                length = seg[1]
                self.pieces.append(("S", c, length, (x, z), h, 0.0, 0))
                f = fwd(h)
                x, z = x + f[0] * length, z + f[1] * length
            else:
                radius, ang = seg[1], seg[2]
                sign = 1 if seg[0] == "R" else -1
                length = radius * math.radians(ang)
                self.pieces.append(("A", c, length, (x, z), h, radius, sign))
                x, z, h = self._arc_point((x, z), h, radius, sign, length)
            c += length
        self.length = c
        self.step = step

    @staticmethod
    def _arc_point(p, h, radius, sign, s):
        r = right(h)
        cx, cz = p[0] + r[0] * radius * sign, p[1] + r[1] * radius * sign
        hh = h + sign * math.degrees(s / radius)
        rr = right(hh)
        return cx - rr[0] * radius * sign, cz - rr[1] * radius * sign, hh

    def at(self, c):
        """(x, z, heading) of the centre line at chainage c."""
        c = max(0.0, min(self.length, c))
        for kind, c0, length, p, h, radius, sign in self.pieces:
            if c <= c0 + length + 1e-9:
                s = c - c0
                if kind == "S":
                    f = fwd(h)
                    return p[0] + f[0] * s, p[1] + f[1] * s, h
                return self._arc_point(p, h, radius, sign, s)
        raise ValueError(c)

    def offset(self, c, side):
        """A point `side` metres right of the centre line (negative: left)."""
        x, z, h = self.at(c)
        r = right(h)
        return x + r[0] * side, z + r[1] * side, h

    def samples(self, c0=0.0, c1=None, step=None):
        """Chainages from c0 to c1: every `step` metres on arcs, only the ends on straights."""
        c1 = self.length if c1 is None else c1
        step = step or self.step
        out = [c0]
        for kind, s0, length, *_ in self.pieces:
            a, b = max(c0, s0), min(c1, s0 + length)
            if b <= a:
                continue
            if kind == "A":
                n = max(1, int(math.ceil((b - a) / step)))
                out += [a + (b - a) * i / n for i in range(1, n + 1)]
            else:
                out.append(b)
        cleaned = []
        for c in out:
            if not cleaned or c - cleaned[-1] > 0.05:
                cleaned.append(c)
        return cleaned
