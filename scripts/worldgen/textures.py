"""Textures drawn in code and written as PNG files (no image library needed).

Every texture is deterministic: the same bytes on every run.
Box faces show their texture mirrored left to right (their u axis runs
towards the viewer's left), so texts meant for box faces are drawn mirrored.
"""
import os
import struct
import zlib

from common import DATA


def write_png(relpath, w, h, px):
    """px: a list of rows (top row first), each a list of (r, g, b) tuples."""
    raw = bytearray()
    for row in px:
        raw.append(0)
        for (r, g, b) in row:
            raw += bytes((r, g, b))
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    path = os.path.join(DATA, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def noise(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h ^ (h >> 16)) & 0xFF


def clamp(v):
    return max(0, min(255, int(v)))


def canvas(w, h, colour):
    return [[colour for _ in range(w)] for _ in range(h)]


def fill(px, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(px), y1)):
        row = px[y]
        for x in range(max(0, x0), min(len(row), x1)):
            row[x] = colour


# A 5 x 7 block font: enough letters for the signs of the level.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["01110", "10000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00001", "01110"],
    " ": ["00000"] * 7,
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    ">": ["10000", "01000", "00100", "00010", "00100", "01000", "10000"],
}


def text_width(text, cell):
    return len(text) * 6 * cell - cell


def draw_text(px, text, cx, cy, cell, colour):
    """Centred at (cx, cy) in pixels; each font dot is cell x cell pixels."""
    w = text_width(text, cell)
    x0 = cx - w // 2
    y0 = cy - (7 * cell) // 2
    for i, ch in enumerate(text):
        glyph = FONT[ch]
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit == "1":
                    x = x0 + i * 6 * cell + gx * cell
                    y = y0 + gy * cell
                    fill(px, x, y, x + cell, y + cell, colour)


def mirrored(px):
    return [list(reversed(row)) for row in px]


def sign(relpath, w, h, bg, fg, lines, border=None, cell=None):
    px = canvas(w, h, bg)
    if border:
        b = max(2, h // 16)
        fill(px, 0, 0, w, b, border)
        fill(px, 0, h - b, w, h, border)
        fill(px, 0, 0, b, h, border)
        fill(px, w - b, 0, w, h, border)
    n = len(lines)
    for i, text in enumerate(lines):
        c = cell or max(1, min((w - w // 8) // (6 * len(text)), (h - h // 6) // (9 * n)))
        cy = h * (2 * i + 1) // (2 * n)
        draw_text(px, text, w // 2, cy, c, fg)
    write_png(relpath, w, h, mirrored(px))


def make_all():
    # Plain asphalt for the junction, forecourts and parking: no markings.
    n = 128
    px = [[(clamp(62 + noise(x, y, 11) % 22 - 11),) * 2 + (clamp(66 + noise(x, y, 11) % 22 - 11),) for x in range(n)]
          for y in range(n)]
    write_png("textures/asphalt_plain.png", n, n, px)

    # Concrete slabs with their joints on the texture's edges.
    px = []
    for y in range(n):
        row = []
        for x in range(n):
            v = 170 + noise(x, y, 12) % 18 - 9 + (noise(x // 8, y // 8, 13) % 10) - 5
            if x < 2 or y < 2:
                v -= 45
            row.append((clamp(v), clamp(v - 2), clamp(v - 6)))
        px.append(row)
    write_png("textures/concrete.png", n, n, px)

    # Bricks: eight courses of staggered bricks with light mortar.
    px = []
    for y in range(n):
        row = []
        course = y // 16
        for x in range(n):
            xo = (x + (16 if course % 2 else 0)) % 32
            mortar = (y % 16) < 2 or xo < 2
            if mortar:
                v = 190 + noise(x, y, 14) % 12
                row.append((clamp(v), clamp(v - 4), clamp(v - 12)))
            else:
                k = noise((x + (16 if course % 2 else 0)) // 32, course, 15) % 40 - 20
                g = noise(x, y, 16) % 16 - 8
                row.append((clamp(150 + k + g), clamp(62 + k // 2 + g), clamp(48 + g)))
        px.append(row)
    write_png("textures/brick.png", n, n, px)

    # Wooden planks, running across the texture.
    px = []
    for y in range(n):
        row = []
        plank = y // 16
        tone = noise(plank, 0, 17) % 30 - 15
        for x in range(n):
            grain = (noise(x // 6, y, 18) % 20) - 10
            gap = (y % 16) < 1
            v = 0.55 if gap else 1.0
            row.append((clamp((140 + tone + grain) * v), clamp((96 + tone + grain) * v), clamp((58 + tone // 2) * v)))
        px.append(row)
    write_png("textures/wood.png", n, n, px)

    # Roof tiles: rows of rounded tiles with dark gaps.
    px = []
    for y in range(n):
        row = []
        for x in range(n):
            ty = y % 16
            tx = (x + (8 if (y // 16) % 2 else 0)) % 16
            shade = 1.0 - 0.5 * (ty / 16.0) - (0.25 if tx < 1 else 0)
            k = noise(x, y, 19) % 14 - 7
            row.append((clamp(165 * shade + k), clamp(70 * shade + k), clamp(50 * shade + k)))
        px.append(row)
    write_png("textures/roof_tiles.png", n, n, px)

    # A hotel floor: cream wall with two lit windows per tile.
    w = 128
    px = canvas(w, w, (222, 210, 180))
    for y in range(w):
        for x in range(w):
            k = noise(x, y, 20) % 10 - 5
            c = px[y][x]
            px[y][x] = (clamp(c[0] + k), clamp(c[1] + k), clamp(c[2] + k))
    for wx in (12, 76):
        fill(px, wx - 3, 28 - 3, wx + 43, 92 + 3, (120, 110, 96))
        fill(px, wx, 28, wx + 40, 92, (62, 88, 120))
        fill(px, wx + 19, 28, wx + 21, 92, (120, 110, 96))
        fill(px, wx, 58, wx + 40, 60, (120, 110, 96))
    fill(px, 0, 120, w, w, (160, 150, 132))
    write_png("textures/hotel_facade.png", w, w, px)

    # A ploughed field: furrows of dark and light soil.
    px = []
    for y in range(n):
        row = []
        for x in range(n):
            furrow = (x % 16) < 7
            v = (112 if furrow else 142) + noise(x, y, 21) % 18 - 9
            row.append((clamp(v), clamp(v * 0.74), clamp(v * 0.5)))
        px.append(row)
    write_png("textures/field.png", n, n, px)

    # Red and white stripes for barriers and kerbs.
    w = 64
    px = [[(210, 30, 30) if ((x + y) // 16) % 2 == 0 else (240, 240, 240) for x in range(w)] for y in range(w)]
    write_png("textures/stripes_red_white.png", w, w, px)

    # Sign faces (drawn mirrored, see above).
    red, white, black = (200, 28, 28), (245, 245, 245), (25, 25, 25)
    blue, yellow, green = (30, 70, 170), (250, 200, 30), (20, 110, 60)
    sign("textures/sign_fuel.png", 128, 128, red, white, ["FUEL"], border=white)
    sign("textures/sign_stop.png", 128, 128, red, white, ["STOP"], border=white)
    sign("textures/sign_restaurant.png", 512, 64, (150, 30, 30), yellow, ["RESTAURANT"])
    sign("textures/sign_hotel.png", 256, 64, blue, white, ["HOTEL"])
    sign("textures/sign_police.png", 256, 64, blue, white, ["POLICE"])
    sign("textures/sign_police_check.png", 128, 128, blue, white, ["POLICE", "CHECK"], border=white)
    sign("textures/sign_depot.png", 256, 64, green, white, ["DEPOT"])
    sign("textures/sign_trailer.png", 128, 128, yellow, black, ["TRAILER", ">"], border=black)
    sign("textures/sign_area2.png", 256, 128, green, white, ["AREA 2"], border=white)
    sign("textures/sign_junction.png", 128, 128, yellow, black, ["JUNCTION"], border=black)
    sign("textures/sign_shop.png", 128, 64, white, red, ["SHOP"])
    sign("textures/sign_farm.png", 256, 64, (120, 70, 30), white, ["FARM"])
    sign("textures/sign_village.png", 256, 64, green, white, ["VILLAGE"])

    # Speed limit: a red ring on white with the limit in black.
    w = 128
    px = canvas(w, w, (120, 120, 120))
    for y in range(w):
        for x in range(w):
            d = ((x - 63.5) ** 2 + (y - 63.5) ** 2) ** 0.5
            if d < 62:
                px[y][x] = red if d > 48 else white
    draw_text(px, "60", 64, 64, 5, black)
    write_png("textures/sign_speed60.png", w, w, mirrored(px))

    # Finish banner: checker bands above and below the word.
    w, h = 512, 128
    px = canvas(w, h, white)
    for y in range(h):
        for x in range(w):
            if y < 28 or y >= h - 28:
                px[y][x] = black if ((x // 14) + (y // 14)) % 2 == 0 else white
    draw_text(px, "FINISH", w // 2, h // 2, 8, (200, 20, 20))
    write_png("textures/sign_finish.png", w, h, mirrored(px))


if __name__ == "__main__":
    make_all()
