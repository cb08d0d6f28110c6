"""The truck showroom "0_Showroom" (data/scenes/0_Showroom.json): every
truck of the fleet on its own plinth in a hall, one camera that travels
from truck to truck (UpgradeHandler), the price and BUY or SELECT for the
truck in view, the coin total, a store page, and back to the menu. The
main menu's GARAGE button opens it (ShowroomDoor).

SELECT keeps the truck as the saved selected truck and as the truck the
play scene will spawn, and goes on to the level map: a level has to be
chosen before the play scene can start, and the vehicle page then opens
on the truck chosen here.
"""
import trucks
from common import write_json
from truck_pages import card, fleet_ranges, image, node, rect, text

SPACING = 14.0  # metres between trucks along the hall
# The camera's place and turn relative to a truck: the vehicle page's view.
CAM_OFFSET = [-8.5, 3.6, 11.5]
CAM_ROT = [10, 139, 0]
HANDLER = "/Showroom"


def click(method, arg=None):
    c = {"target": HANDLER, "component": "UpgradeHandler", "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, anchor, pos, size, colour, method, children, arg=None, escape=False, **extra):
    comps = [rect(anchorMin=anchor, anchorMax=anchor, pivot=anchor, anchoredPosition=pos, sizeDelta=size),
             {"type": "Image", "color": colour},
             {"type": "Button", "onClick": [click(method, arg)]},
             {"type": "ButtonClickEffect"}]
    comps[2].update(extra.pop("button", {}))
    if escape:  # Escape (or the pad's Start) presses it, as on the other pages' back buttons
        comps.append({"type": "KeyShortcut", "button": "Pause"})
    return {"prefab": "Prefabs/ui/menu/MenuButton", "name": name, "components": comps, "children": children, **extra}


def label(t, size, colour="#FFFFFF", **kw):
    place = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    place.update(kw)
    return node("Label", [rect(**place), text(t, size, colour)])


def arrow(left):
    s = 1 if left else -1
    return node("Arrow", [rect(sizeDelta=[80, 80])], [
        node("Upper", [rect(anchoredPosition=[4.0 * s, 13.6], sizeDelta=[49.6, 13.6]), image("#FFFFFF")],
             rotation=[0, 0, 45 * s]),
        node("Lower", [rect(anchoredPosition=[4.0 * s, -13.6], sizeDelta=[49.6, 13.6]), image("#FFFFFF")],
             rotation=[0, 0, -45 * s]),
    ])


def canvas():
    # In portrait the bar grows and the title gets a row of its own under the
    # back arrow and the coins, as on the other pages.
    back = button("BackBtn", [0, 0.5], [40, 0], [120, 110], "#2F6DB5", "Upgrade_BackBtnClicked", [arrow(True)],
                  escape=True)
    back["components"].insert(0, portrait([0, 1], [0, 1], [0, 1], [40, -20], [120, 110]))
    top = node("TopBar", [portrait([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 250]),
                          rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 150]),
                          image("#14202BD0")], [
        node("Edge", [rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 8]), image("#F5A623")]),
        back,
        {"prefab": "Prefabs/ui/menu/CoinCounter", "name": "Coins", "components": [
            portrait([0, 1], [0, 1], [0, 1], [200, -30], [330, 90]),
            rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[190, 0], sizeDelta=[330, 90])]},
        node("Title", [{"type": "ScreenPlacement", "landscape": True, "landscapeAnchorMin": [0, 0], "landscapeAnchorMax": [1, 1],
                        "landscapePivot": [0.5, 0.5], "landscapePosition": [5, 0], "landscapeSize": [-1090, -20],
                        "portraitAnchorMin": [0, 0], "portraitAnchorMax": [1, 0], "portraitPivot": [0.5, 0],
                        "portraitPosition": [0, 14], "portraitSize": [-40, 96]},
                       rect(sizeDelta=[900, 130]),
                       text("SHOWROOM", 72, "#FFFFFF", resizeTextForBestFit=True, resizeTextMinSize=30, resizeTextMaxSize=72,
                            horizontalOverflow="Overflow")]),
    ])
    # Below the bar on the right, clear of the banner ad's corner.
    store_btn = button("StoreBtn", [1, 1], [-40, -190], [260, 100], "#3E9B4F", "StoreBtnClicked", [label("STORE", 44)])
    store_btn["components"].insert(0, portrait([1, 1], [1, 1], [1, 1], [-40, -290], [260, 100]))
    # The slide-in moves the holder, so the button keeps the place its screen
    # shape gives it (the slide would put it back at its landscape place).
    store_corner = node("StoreCorner", [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])], [store_btn])
    prev = button("PrevBtn", [0, 0.5], [60, -20], [130, 170], "#2F6DB5", "PrevbtnClicked", [arrow(True)])
    nxt = button("NextBtn", [1, 0.5], [-60, -20], [130, 170], "#2F6DB5", "nextBtnClicked", [arrow(False)])
    buy = button("BuyBtn", [0.5, 0], [0, 70], [520, 130], "#F5A623", "BuyBtnClick", [
        node("Label", [rect(anchoredPosition=[-130, 0], sizeDelta=[220, 130]), text("BUY", 60, "#15191E")]),
        node("Price", [rect(anchoredPosition=[90, 0], sizeDelta=[300, 130]), text("0", 54, "#15191E", "MiddleLeft")]),
    ], arg=0, active=False)
    # SELECT shows only for a truck the player has; its top line says so, so
    # the first truck (every player's own) does not read as merely on offer.
    select = button("SelectBtn", [0.5, 0], [0, 70], [520, 130], "#3C9A4E", "SelectBtnClicked", [
        node("Owned", [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -8], sizeDelta=[0, 40]),
                       text("OWNED", 30, "#D9F2DD")]),
        label("SELECT", 56, anchoredPosition=[0, -16], sizeDelta=[0, -32])])
    store = node("StorePage", [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]), {"type": "Image", "color": "#0A1018C0"}], [
        node("Panel", [rect(sizeDelta=[900, 560]), image("#18222DF0")], [
            node("Title", [rect(anchoredPosition=[0, 190], sizeDelta=[860, 100]), text("STORE", 72, "#FFFFFF")]),
            node("Wallet", [rect(anchoredPosition=[0, 60], sizeDelta=[800, 110]), text("0", 100, "#FFD95A"),
                            {"type": "TotalCoinsLabel"}]),
            node("HowTo", [rect(anchoredPosition=[0, -60], sizeDelta=[840, 110]),
                           text("Deliver loads to earn coins, then come back\nfor a bigger truck.", 34, "#FFFFFF",
                                bold=False, lineSpacing=1.2)]),
            button("BackBtn", [0.5, 0], [0, 40], [360, 110], "#F5A623", "Store_BackBtnClicked", [label("BACK", 56, "#15191E")],
                   escape=True),
        ])], active=False)
    loading = {"prefab": "Prefabs/ui/menu/LoadingPage", "name": "LoadingPage", "active": False}
    # The message strip: why a BUY did nothing (too few coins).
    toast = {"prefab": "Prefabs/ui/Toast", "name": "Toast"}
    return node("Canvas", [rect(), {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
                                    "sortingOrder": 1}], [top, store_corner, prev, nxt, buy, select, figures(), store, toast, loading])


def portrait(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "ScreenPlacement", "portraitAnchorMin": anchor_min, "portraitAnchorMax": anchor_max,
            "portraitPivot": pivot, "portraitPosition": pos, "portraitSize": size}


def figures():
    """The card of the truck in view: the vehicle page's card (name, a line
    about it, top speed, power and weight against the fleet's range), one per
    truck, of which ShowroomCard shows the one the camera is at."""
    ranges = fleet_ranges()
    cards = []
    for i, spec in enumerate(trucks.FLEET):
        panel = card(i, spec, ranges)["children"][0]
        panel["name"] = "Card%d" % i
        panel["active"] = False
        cards.append(panel)
    return node("Figures", [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                            {"type": "ShowroomCard", "cards": ["./Card%d" % i for i in range(len(cards))]}], cards)


# Lower left on a wide screen, clear of the arrows and BUY; above BUY, under
# the truck, on a tall one.
CARD_PLACEMENT = node("CardPlacement", [{
    "type": "ScreenPlacement", "under": "/Canvas/Figures", "keepSize": True,
    "landscape": True, "landscapeAnchorMin": [0, 0], "landscapeAnchorMax": [0, 0], "landscapePivot": [0, 0],
    "landscapePosition": [40, 40], "landscapeScale": 0.75,
    "portraitAnchorMin": [0.5, 0], "portraitAnchorMax": [0.5, 0], "portraitPivot": [0.5, 0],
    "portraitPosition": [0, 240], "portraitScale": 0.9}])


def hall(n):
    length = SPACING * (n - 1) + 60
    mid = SPACING * (n - 1) / 2
    parts = [
        node("Floor", [{"type": "MeshRenderer", "mesh": {"primitive": "plane", "size": [length, 60]},
                        "material": "materials/concrete.json", "castShadows": False}], position=[mid, 0, 0]),
        node("BackWall", [{"type": "MeshRenderer", "mesh": {"primitive": "box", "size": [length, 12, 0.5]},
                           "material": "materials/plaster_white.json"}], position=[mid, 6, -12]),
        node("WallStripe", [{"type": "MeshRenderer", "mesh": {"primitive": "box", "size": [length, 0.6, 0.2]},
                             "material": "materials/line_yellow.json", "castShadows": False}], position=[mid, 1.2, -11.7]),
    ]
    for i in range(n):
        x = SPACING * i
        parts.append(node("Plinth%d" % i, [{"type": "MeshRenderer", "mesh": {"primitive": "cylinder", "radius": 5.5, "height": 0.12},
                                            "material": "materials/metal_grey.json"}], position=[x, 0.06, 0]))
        parts.append(node("PlinthRim%d" % i, [{"type": "MeshRenderer", "mesh": {"primitive": "cylinder", "radius": 5.9, "height": 0.06},
                                               "material": "materials/line_yellow.json", "castShadows": False}], position=[x, 0.03, 0]))
        # A ceiling lamp over each plinth.
        parts.append(node("Lamp%d" % i, [{"type": "Light", "lightType": "Point", "color": "#FFF1D8", "intensity": 1.2, "range": 16}],
                          position=[x, 8, 2]))
    return node("Hall", children=parts)


def make_all():
    n = len(trucks.FLEET)
    truck_objs, cams = [], []
    for i, spec in enumerate(trucks.FLEET):
        name = trucks.truck_name(i)
        x = SPACING * i
        dz = -(trucks.front_extent(spec) + trucks.BACK_Z) / 2
        truck_objs.append(node(name, children=[
            {"prefab": "Prefabs/menus/%sModel" % name, "name": "Model", "position": [0, 0.47, round(dz, 3)]}],
            position=[x, 0, 0], rotation=[0, 12, 0]))
        cams.append(node("Cam%d" % i, position=[round(x + CAM_OFFSET[0], 3), CAM_OFFSET[1], CAM_OFFSET[2]], rotation=CAM_ROT))
    handler = {"type": "UpgradeHandler",
               "ObjToTween": ["/Canvas/TopBar", "/Canvas/StoreCorner", "/Canvas/PrevBtn", "/Canvas/NextBtn",
                              "/Canvas/Figures"],
               "myTrucksAry": ["/Trucks/%s" % trucks.truck_name(i) for i in range(n)],
               "myCamera": "/MainCamera",
               "cameraPos": ["/CameraPoints/Cam%d" % i for i in range(n)],
               "nextBtn": "/Canvas/NextBtn", "PrevBtn": "/Canvas/PrevBtn",
               "selectBtn": "/Canvas/SelectBtn", "buyBtn": "/Canvas/BuyBtn",
               "truckPrice": [s["price"] for s in trucks.FLEET], "truckPriceText": "/Canvas/BuyBtn/Price",
               "totalTrucks": n, "totalCoinstext": "/Canvas/TopBar/Coins/Amount",
               "loadingPage": "/Canvas/LoadingPage", "storePage": "/Canvas/StorePage",
               "sceneToLoad": "0_LevelSelection"}
    scene = {"objects": [
        node("Services", [{"type": "ServicesBootstrap", "services": {"prefab": "Prefabs/ui/GameServices"}}]),
        node("Music", [{"type": "SceneSound", "slot": "Sound_menu"}]),
        node("Showroom", [handler]),
        node("RenderSettings", [{"type": "RenderSettings", "ambientLight": [0.42, 0.42, 0.46], "fog": True,
                                 "fogColor": "#2A3440", "fogStartDistance": 40, "fogEndDistance": 160}]),
        node("KeyLight", [{"type": "Light", "lightType": "Directional", "color": "#FFF4E0", "intensity": 1.0,
                           "shadows": True, "shadowStrength": 0.5}], rotation=[50, 150, 0]),
        node("MainCamera", [{"type": "Camera", "fieldOfView": 45, "nearClipPlane": 0.3, "farClipPlane": 300,
                             "clearFlags": "SolidColor", "backgroundColor": "#2A3440"}, {"type": "AudioListener"},
                            {"type": "CameraFit", "minHorizontalFov": 60}],
             tag="MainCamera", position=CAM_OFFSET, rotation=CAM_ROT),
        hall(n),
        node("Trucks", children=truck_objs),
        node("CameraPoints", children=cams),
        canvas(),
        CARD_PLACEMENT,
    ]}
    write_json("scenes/0_Showroom.json", scene,
               __doc__.strip() + "\n\nGenerated by scripts/make-world (scripts/worldgen/showroom.py, from the fleet in\n"
               "trucks.py); edit the script, not this file.")
