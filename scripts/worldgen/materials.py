"""The world's material files (data/materials/*.json)."""
from common import write_json

# name: (colour, texture or None, tiling or None, emission or None)
MATERIALS = {
    # ground and road
    "grass": ("#B4BC9C", "generated:grass", None, None),
    "road": ("#FFFFFF", "generated:asphalt", None, None),
    "asphalt_plain": ("#FFFFFF", "textures/asphalt_plain.png", None, None),
    "concrete": ("#FFFFFF", "textures/concrete.png", None, None),
    "line_white": ("#EDEDE6", None, None, None),
    "line_yellow": ("#E8B820", None, None, None),
    "checker": ("#FFFFFF", "generated:checker", [4, 1], None),
    "kerb": ("#FFFFFF", "textures/stripes_red_white.png", [6, 1], None),
    "kerb_tall": ("#FFFFFF", "textures/stripes_red_white.png", [1, 6], None),
    "kerb_stone": ("#D9D7D0", "textures/concrete.png", None, None),
    "pavement": ("#A9A59B", "textures/concrete.png", None, None),
    "dirt": ("#FFFFFF", "textures/field.png", None, None),
    "hill": ("#6F8C62", "generated:grass", [40, 16], None),
    "hill_far": ("#7E9680", "generated:grass", [40, 16], None),
    # the levels' own grounds
    "sand": ("#E2C48A", "textures/concrete.png", None, None),
    "snow": ("#F4F7FA", "textures/concrete.png", None, None),
    "meadow": ("#C8CC8E", "generated:grass", None, None),
    "water": ("#2F6A8C", None, None, "#08202E"),
    "rock": ("#8C857C", "textures/concrete.png", None, None),
    "cactus": ("#557F3C", None, None, None),
    # plants
    "tree_leaves": ("#4E8A3A", None, None, None),
    "tree_leaves_dark": ("#3B6E2E", None, None, None),
    "pine_needles": ("#2F5A32", None, None, None),
    "bark": ("#5C4330", None, None, None),
    "hedge": ("#3F7434", None, None, None),
    # buildings
    "brick": ("#FFFFFF", "textures/brick.png", [3, 1.5], None),
    "plaster_cream": ("#E8DDBE", None, None, None),
    "plaster_white": ("#EFEFEA", None, None, None),
    "plaster_blue": ("#9FB8CC", None, None, None),
    "roof_tiles": ("#FFFFFF", "textures/roof_tiles.png", [3, 3], None),
    "roof_grey": ("#5A5F66", None, None, None),
    "roof_flat": ("#6E6A64", None, None, None),
    "wood": ("#FFFFFF", "textures/wood.png", None, None),
    "door": ("#6B4428", None, None, None),
    "window": ("#3E5A78", None, None, "#10161E"),
    "window_lit": ("#C8D4DC", None, None, "#3A3A30"),
    "hotel_facade": ("#FFFFFF", "textures/hotel_facade.png", [9, 4], None),
    "metal_grey": ("#9AA0A6", None, None, None),
    "metal_dark": ("#3A3D42", None, None, None),
    "steel_blue": ("#4F6E8E", None, None, None),
    "barn_red": ("#8E2B22", None, None, None),
    "silo": ("#B8BCC0", None, None, None),
    "warehouse": ("#B9B2A2", None, None, None),
    "warehouse_door": ("#5E6670", None, None, None),
    "station_red": ("#C62828", None, None, None),
    "canopy_white": ("#F2F2EE", None, None, None),
    "awning_red": ("#B02A22", None, None, None),
    "umbrella": ("#E0A020", None, None, None),
    "police_blue": ("#1F3F8F", None, None, None),
    "lamp_glow": ("#FFF4D0", None, None, "#FFE8A8"),
    "pump_display": ("#203020", None, None, "#50D070"),
    "beacon_red": ("#FF2020", None, None, "#E01010"),
    "beacon_blue": ("#2040FF", None, None, "#1030E0"),
    "cone": ("#F06A10", None, None, None),
    "arrow": ("#FFD21A", None, None, "#B08A00"),
    # signs
    "sign_back": ("#7A7F86", None, None, None),
    "sign_fuel": ("#FFFFFF", "textures/sign_fuel.png", None, None),
    "sign_stop": ("#FFFFFF", "textures/sign_stop.png", None, None),
    "sign_speed60": ("#FFFFFF", "textures/sign_speed60.png", None, None),
    "sign_restaurant": ("#FFFFFF", "textures/sign_restaurant.png", None, "#301008"),
    "sign_hotel": ("#FFFFFF", "textures/sign_hotel.png", None, "#101830"),
    "sign_police": ("#FFFFFF", "textures/sign_police.png", None, None),
    "sign_police_check": ("#FFFFFF", "textures/sign_police_check.png", None, None),
    "sign_depot": ("#FFFFFF", "textures/sign_depot.png", None, None),
    "sign_trailer": ("#FFFFFF", "textures/sign_trailer.png", None, None),
    "sign_area2": ("#FFFFFF", "textures/sign_area2.png", None, None),
    "sign_junction": ("#FFFFFF", "textures/sign_junction.png", None, None),
    "sign_shop": ("#FFFFFF", "textures/sign_shop.png", None, None),
    "sign_finish": ("#FFFFFF", "textures/sign_finish.png", None, "#202020"),
    "sign_farm": ("#FFFFFF", "textures/sign_farm.png", None, None),
    "sign_village": ("#FFFFFF", "textures/sign_village.png", None, None),
    # trucks (their paints: trucks.py) and trailer
    "chrome": ("#D4D8DE", None, None, "#1A1C20"),
    "tyre": ("#1C1C1E", None, None, None),
    "rim": ("#A8ADB4", None, None, None),
    "glass": ("#27384A", None, None, "#06090C"),
    "chassis": ("#2A2A2C", None, None, None),
    "headlamp": ("#FFFFF0", None, None, "#E8E8D8"),
    "taillamp": ("#D01818", None, None, "#A00C0C"),
    "indicator": ("#FF9A20", None, None, "#A05A00"),
    "cab_interior": ("#3C3E42", None, None, None),
    "dashboard": ("#24262A", None, None, None),
    "gauge": ("#34405A", None, None, "#1C2A44"),
    "seat": ("#55473A", None, None, None),
    "steering": ("#1E1E20", None, None, None),
    "skin": ("#D9A47C", None, None, None),
    "shirt": ("#3F6FA8", None, None, None),
    "trousers": ("#2E3442", None, None, None),
    "hair": ("#3A2A1E", None, None, None),
    "trailer_deck": ("#FFFFFF", "textures/wood.png", [2, 8], None),
    "trailer_frame": ("#4A4C50", None, None, None),
    "cargo_crate": ("#FFFFFF", "textures/wood.png", None, None),
    "cargo_blue": ("#2D5FA8", None, None, None),
    "cargo_orange": ("#D8741E", None, None, None),
}

SKIES = {
    "sky_day": {"shader": "skybox/gradient", "top": "#3F73C8", "horizon": "#C9DCEB", "bottom": "#8C9A86",
                "exponent": 1.4},
    "sky_cloudy": {"shader": "skybox/gradient", "top": "#5E6670", "horizon": "#A8AEB4", "bottom": "#6A7068",
                   "exponent": 1.1},
}


def make_all():
    for name, (colour, texture, tiling, emission) in MATERIALS.items():
        m = {"shader": "lit", "color": colour}
        if texture:
            m["texture"] = texture
        if tiling:
            m["tiling"] = tiling
        if emission:
            m["emission"] = emission
        write_json("materials/" + name + ".json", m, "Generated by scripts/make-world; edit the script, not this file.")
    for name, m in SKIES.items():
        write_json("materials/" + name + ".json", m, "Generated by scripts/make-world; edit the script, not this file.")
