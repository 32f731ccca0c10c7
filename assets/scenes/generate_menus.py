#!/usr/bin/env python3
"""Writes the scenes around play: the start scene, the home scene "Menu" and
the three level maps ("MissionManager_1", "LevelProgress", "LevelsMap").

Their buttons, spots and paths repeat in ways a program lays out better than a
hand: 60 level buttons in the world panels, 60 spots along a winding path.
Edit this file and run it (python3 generate_menus.py) rather than the JSON.
The UI is laid out for the 1920x1080 reference canvas, y up.
"""
import json
import math
from pathlib import Path

HERE = Path(__file__).resolve().parent
THEMES = ["grass", "desert", "snow"]
LEVELS_PER_WORLD = 20
TOTAL_LEVELS = 60


# --------------------------------------------------------------------------
# Building blocks

def rt(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rt((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def node(name, *components, children=None, active=True, rotation=None):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    if rotation is not None:
        n["rotation"] = rotation
    return n


def image(sprite, raycast=False, **kw):
    c = {"type": "Image", "sprite": sprite}
    if not raycast:
        c["raycastTarget"] = False
    c.update(kw)
    return c


def text(value, size, color=None, align="MiddleCenter", bold=True):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "bold": bold, "raycastTarget": False}
    if color:
        c["color"] = color
    return c


def shadow(d=(3, -4), alpha=0.55):
    return {"type": "Shadow", "effectDistance": list(d), "effectColor": [0, 0, 0, alpha]}


def call(target, component, method, arg=None):
    b = {"target": {"ref": target}, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def set_active(target, on):
    return {"target": {"ref": target}, "component": "GameObject", "method": "SetActive", "arg": on}


def button(name, pos, size, color, bindings, children=(), anchor=(0.5, 0.5), active=True, extra=()):
    face = "ui/button_round" if color == "round" else "ui/button_" + color
    return node(name, rt(pos, size, anchor),
                {"type": "Image", "sprite": face + "_up", "imageType": "sliced"},
                {"type": "Button", "transition": "spriteSwap", "pressedSprite": face + "_down",
                 "disabledSprite": "ui/button_grey_up", "hitPadding": [12, 12], "onClick": bindings},
                # Big round buttons sink while held; the others shrink a little.
                {"type": "ButtonEffect", "effectType": "moveDown" if color == "round" else "zoomOut"},
                *extra, children=list(children), active=active)


def icon(sprite, size=96, pos=(0, 6), rotation=None):
    return node("Icon", rt(pos, (size, size * 104 / 96)), image(sprite), rotation=rotation)


def word(key, inset=(40, 30), pos=(0, 6)):
    """A button's localised word."""
    return node("Label", rt(pos, (-inset[0], -inset[1]), (0, 0), (1, 1)),
                image("i18n/English/" + key, preserveAspect=True), {"type": "LocaliseRawImage", "rawImageKey": key})


def picture(key, size, pos=(0, 6)):
    """A localised picture of our own screens (texts.json "screen_pictures"), by name."""
    return node("Label", rt(pos, size), image("i18n/English/" + key, preserveAspect=True),
                {"type": "LocalisePicture", "picture": key})


def canvas(name, children, *components, order=0):
    return node(name, {"type": "Canvas", "sortingOrder": order},
                {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
                *components, children=children)


def scenery(theme, name="Scenery", height=1080, sky=True):
    """A theme's parallax layers as one still picture filling the parent."""
    k = 800 / height  # a layer is 1600x800 canvas units at multiplier 1
    layers = [node("Sky", stretch(), image(f"bg/{theme}/layer_0"))] if sky else []
    for i in (1, 2, 3):
        layers.append(node(f"Layer{i}", stretch(),
                           image(f"bg/{theme}/layer_{i}", imageType="tiled", pixelsPerUnitMultiplier=round(k, 4))))
    return node(name, stretch(), children=layers)


def dim(alpha=0.6):
    return node("Dim", stretch(), image("ui/white", raycast=True, color=[0.05, 0.08, 0.15, alpha]))


def loading_overlay():
    return node("Loading", stretch(), image("ui/white", raycast=True, color=[0.06, 0.09, 0.16, 0.92]),
                children=[node("Spinner", rt((0, 0), (160, 160)), image("ui/loading_spinner"),
                               {"type": "Spin", "degreesPerSecond": -240, "unscaled": True})],
                active=False)


def round_button(name, pos, anchor, sprite, bindings, size=150, rotation=None):
    return button(name, pos, (size, size * 172 / 160), "round", bindings,
                  [icon(sprite, size * 0.62, rotation=rotation)], anchor)


def promo_slot(pos, anchor, size=300):
    """Where the promotion frames take turns (the canvas itself is a prefab, made once per process)."""
    return node("AppPromoSlot", rt(pos, (size, size), anchor),
                {"type": "AppPromoTransform", "appPromoCanvasTemplate": "AppPromoCanvas", "changeAdAfterSeconds": 5})


def promo_cover(entry):
    """A pop-up over the promotion slot hides the frames while it is open."""
    entry.setdefault("components", []).append({"type": "AppPromoCover"})
    return entry


def dumps(value, depth=0):
    """Object trees one object per line block, each component on one line."""
    pad, inner = " " * depth, " " * (depth + 1)
    if isinstance(value, dict) and any(k in value for k in ("objects", "children", "components")):
        parts = []
        for k, v in value.items():
            if k in ("objects", "children"):
                items = ",\n".join(inner + " " + dumps(x, depth + 2).lstrip() for x in v)
                parts.append(f'{inner}"{k}": [\n{items}\n{inner}]')
            elif k == "components":
                items = ",\n".join(inner + " " + json.dumps(x, ensure_ascii=False) for x in v)
                parts.append(f'{inner}"{k}": [\n{items}\n{inner}]')
            else:
                parts.append(f"{inner}{json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}")
        return pad + "{\n" + ",\n".join(parts) + "\n" + pad + "}"
    return pad + json.dumps(value, ensure_ascii=False)


def write(name, scene):
    (HERE / f"{name}.json").write_text(dumps(scene) + "\n")


def write_prefab(name, tree):
    (HERE.parent / "prefabs" / f"{name}.json").write_text(dumps(tree) + "\n")


def instance(prefab, name, pos, *components, children=None):
    """A prefab placed at `pos`, with fields and children overridden."""
    n = {"name": name, "prefab": prefab,
         "components": [{"type": "RectTransform", "anchoredPosition": [round(pos[0], 1), round(pos[1], 1)]},
                        *components]}
    if children:
        n["children"] = children
    return n


def relabel(value):
    return [{"name": "Number", "components": [{"type": "Text", "text": value}]}]


# --------------------------------------------------------------------------
# The start scene: title art and a loading bar for its two seconds.

def first_scene():
    # Only ui/start_* pictures: they share one small atlas page, so the first frame comes quickly.
    ui = canvas("StartCanvas", [
        node("Splash", stretch(), image("ui/start_splash")),
        node("Title", rt((0, -300), (1400, 358), (0.5, 1)), image("ui/start_title", preserveAspect=True)),
        node("LoadingBar", rt((0, 150), (900, 72), (0.5, 0)), image("ui/start_bar"),
             {"type": "LoadingBar", "fill": {"ref": "Fill"}, "seconds": 2},
             children=[node("Fill", rt((22, 0), (856, 44), (0, 0.5), pivot=(0, 0.5)),
                            image("ui/start_bar_fill", imageType="filled", fillAmount=0))]),
    ])
    write("FirstScene", {"objects": [
        {"name": "LocalizationManager", "prefab": "LocalizationManager"},
        {"name": "FirstScene", "components": [{"type": "FirstScene", "totalLevels": TOTAL_LEVELS,
                                               "resetPlayerPrefs": False}]},
        ui]})


# --------------------------------------------------------------------------
# The home scene

def level_button_prefab():
    stars = []
    for k, (x, y) in enumerate(((-52, -78), (0, -70), (52, -78)), 1):
        stars.append(node(f"Slot{k}", rt((x, y), (56, 56)), image("ui/star_empty")))
    for k, (x, y) in enumerate(((-52, -78), (0, -70), (52, -78)), 1):
        stars.append(node(f"Star{k}", rt((x, y), (56, 56)), image("ui/star_full"), active=False))
    write_prefab("LevelButton", node(
        "LevelButton", rt((0, 0), (200, 200)), image("ui/map_spot", raycast=True),
        {"type": "Button", "transition": "colorTint", "hitPadding": [8, 8],
         "onClick": [{"component": "Level", "method": "LoadLevel"}]},
        {"type": "ButtonEffect"},
        {"type": "Level", "level": 1, "Locked": {"ref": "Lock"},
         "Star1": {"ref": "Stars/Star1"}, "Star2": {"ref": "Stars/Star2"}, "Star3": {"ref": "Stars/Star3"}},
        children=[
            node("Number", rt((0, 8), (180, 120)), text("1", 72), shadow()),
            node("Stars", rt((0, 0), (200, 200)), children=stars),
            node("Lock", rt((0, 0), (200, 200)), image("ui/map_spot_locked"), active=False),
        ]))


def level_button(world, level, pos):
    """The button's name is the scene it opens; its number is the level's within the world."""
    n = (world - 1) * LEVELS_PER_WORLD + level
    return instance("LevelButton", f"Level_{n}", pos, {"type": "Level", "level": level}, children=relabel(str(level)))


def world_panel(world):
    theme = THEMES[world - 1]
    panel = f"/HomeCanvas/World{world}"
    blocks = []
    block_w, per_block = 1500, 8
    count = math.ceil(LEVELS_PER_WORLD / per_block)
    for b in range(count):
        buttons = []
        for i in range(per_block):
            level = b * per_block + i + 1
            if level > LEVELS_PER_WORLD:
                break
            col, row = i % 4, i // 4
            # Rows close enough that the map buttons below keep clear of the stars with the banner up.
            buttons.append(level_button(world, level, (-510 + col * 340, 140 - row * 270)))
        blocks.append(node(f"Block{b + 1}", rt((b * block_w + block_w / 2, 0), (block_w, 640), (0, 0.5)),
                           children=buttons))
    maps = []
    if world == 1:
        # The three level maps, each a scene of its own.
        maps = [
            button("MapButton", (-220, 75), (190, 150), "green",
                   [call("/HomeCanvas", "Menu_HomeScreen", "OpenMap", "MissionManager_1")],
                   [icon("ui/icon_map", 90)], (0.5, 0)),
            button("LevelProgressButton", (0, 75), (190, 150), "blue",
                   [call("/HomeCanvas", "Menu_HomeScreen", "OpenMap", "LevelProgress")],
                   [node("Icon", rt((0, 6), (90, 110)), image("ui/map_set_grass", preserveAspect=True))], (0.5, 0)),
            button("LevelsMapButton", (220, 75), (190, 150), "orange",
                   [call("/HomeCanvas", "Menu_HomeScreen", "OpenMap", "LevelsMap")],
                   [icon("ui/map_marker", 80)], (0.5, 0)),
        ]
    return node(f"World{world}", stretch(), {"type": "KeepClearOfBanner"},
                {"type": "World_1", "BlockLevel": {"ref": "Viewport/BlockLevel"}, "howManyBlocks": count,
                 "step": block_w, "smooth": 10},
                children=[
                    scenery(theme),
                    node("Ribbon", rt((0, -110), (960, 200), (0.5, 1)), image("ui/banner_ribbon", imageType="sliced"),
                         children=[node("Title", rt((0, 18), (600, 110)),
                                        image("i18n/English/selectLevel_Button", preserveAspect=True),
                                        {"type": "LocaliseRawImage", "rawImageKey": "selectLevel_Button"})]),
                    node("WorldBadge", rt((-110, -110), (120, 150), (1, 1)),
                         image(f"ui/world_card_{world}", preserveAspect=True)),
                    node("Viewport", rt((0, -30), (1500, 640)), {"type": "RectMask2D"},
                         children=[node("BlockLevel", rt((0, 0), (block_w * count, 640), (0, 0.5), pivot=(0, 0.5)),
                                        children=blocks)]),
                    round_button("PreviousPageButton", (110, -30), (0, 0.5), "ui/icon_next",
                                 [call(panel, "World_1", "Pre")], rotation=180),
                    round_button("NextPageButton", (-110, -30), (1, 0.5), "ui/icon_next",
                                 [call(panel, "World_1", "Next")]),
                    round_button("BackButton", (110, -100), (0, 1), "ui/icon_home", [set_active(panel, False)], 130),
                    *maps,
                ], active=False)


def home_scene():
    c = "/HomeCanvas"
    world_cards = []
    for w in (1, 2, 3):
        lock = [node(f"Lock{w}", rt((0, -20), (160, 186)), image("ui/lock"))] if w > 1 else []
        world_cards.append(node(f"World{w}Button", rt((-560 + (w - 1) * 560, -40), (400, 500)),
                                image(f"ui/world_card_{w}", raycast=True),
                                {"type": "Button", "transition": "colorTint", "hitPadding": [8, 8],
                                 "onClick": [call(c, "Menu_HomeScreen", f"ShowWorld{w}")]},
                                {"type": "ButtonEffect"},
                                children=lock))
    world_choose = node("WorldChoose", stretch(), {"type": "KeepClearOfBanner"},
                        {"type": "Menu_WorldChoose", "Lock2": {"ref": "World2Button/Lock2"},
                         "Lock3": {"ref": "World3Button/Lock3"}, "World2": {"ref": "World2Button"},
                         "World3": {"ref": "World3Button"}},
                        children=[scenery("grass"),
                                  node("Ribbon", rt((0, -110), (960, 200), (0.5, 1)),
                                       image("ui/banner_ribbon", imageType="sliced"),
                                       children=[node("Title", rt((0, 18), (600, 110)),
                                                      image("i18n/English/selectLevel_Button", preserveAspect=True),
                                                      {"type": "LocaliseRawImage", "rawImageKey": "selectLevel_Button"})]),
                                  *world_cards,
                                  round_button("BackButton", (110, -100), (0, 1), "ui/icon_home",
                                               [call(c, "Menu_HomeScreen", "Menu")], 130)])
    links = []
    for k, (name, glyph, method) in enumerate((("FacebookButton", "f", "Facebook"), ("TwitterButton", "t", "Twitter"),
                                               ("MoreGameButton", "+", "MoreGame"))):
        links.append(button(name, (-230 + k * 230, 90), (150, 161), "round",
                            [call(c, "Menu_HomeScreen", method)],
                            [node("Glyph", rt((0, 8), (120, 120)), text(glyph, 84), shadow())], (0.5, 0)))
    main_menu = node("MainMenu", stretch(), {"type": "KeepClearOfBanner"}, children=[
        scenery("grass"),
        node("Castle", rt((600, 200), (320, 384), (0.5, 0), pivot=(0.5, 0)), image("level/castle_3")),
        node("CastleSmall", rt((-640, 200), (240, 288), (0.5, 0), pivot=(0.5, 0)), image("level/castle_1")),
        node("Title", rt((0, -230), (1300, 334), (0.5, 1)), image("ui/title_logo", preserveAspect=True)),
        button("PlayButton", (0, 20), (460, 180), "green", [call(c, "Menu_HomeScreen", "Play")],
               [word("Spare_16", (60, 40))]),
        round_button("ShopButton", (130, -120), (0, 1), "ui/icon_shop", [set_active(c + "/Shop", True)]),
        round_button("SettingsButton", (-130, -120), (1, 1), "ui/icon_settings",
                     [set_active(c + "/SettingAlert", True)]),
        *links,
        node("Tutorial", rt((150, -150), (160, 190)), image("ui/help_hand")),
        promo_slot((190, -420), (0, 1)),
    ])
    progress = node("ProgressTools", stretch(), {"type": "ResetData"}, {"type": "KeepClearOfBanner"}, children=[
        dim(0.7),
        node("Panel", rt((0, -20), (900, 600)), image("ui/panel", raycast=True, imageType="sliced"), children=[
            node("Heading", rt((0, 210), (800, 100)), image("i18n/English/progress_Title", preserveAspect=True),
                 {"type": "LocalisePicture", "picture": "progress_Title"}),
            button("OpenAllButton", (0, 60), (560, 150), "green", [call(c + "/ProgressTools", "ResetData", "OpenAllWorlds")],
                   [picture("openAllWorlds_Button", (500, 100))]),
            button("ResetButton", (0, -120), (560, 150), "red", [set_active(c + "/ProgressTools/ResetConfirm", True)],
                   [picture("eraseProgress_Button", (500, 100))]),
            button("CloseButton", (430, 280), (120, 120), "red", [set_active(c + "/ProgressTools", False)],
                   [icon("ui/icon_close", 74)]),
        ]),
        node("ResetConfirm", stretch(), children=[
            dim(0.6),
            node("Panel", rt((0, -20), (820, 480)), image("ui/panel", raycast=True, imageType="sliced"), children=[
                node("Question", rt((0, 100), (740, 200)), image("i18n/English/eraseConfirm_Message", preserveAspect=True),
                     {"type": "LocalisePicture", "picture": "eraseConfirm_Message"}),
                button("YesButton", (-190, -120), (300, 140), "red",
                       [call(c + "/ProgressTools", "ResetData", "Reset")],
                       [picture("erase_Button", (260, 90))]),
                button("NoButton", (190, -120), (300, 140), "green",
                       [set_active(c + "/ProgressTools/ResetConfirm", False)],
                       [picture("keep_Button", (260, 90))]),
            ])], active=False),
    ], active=False)
    # The settings pop-up, with the progress tools beside its links.
    settings = {"name": "SettingAlert", "prefab": "SettingAlert", "active": False, "children": [
        {"name": "Panel", "children": [
            {"name": "RateUsButton", "components": [{"type": "RectTransform", "anchoredPosition": [-280, -170]}]},
            {"name": "MoreGamesButton", "components": [{"type": "RectTransform", "anchoredPosition": [0, -170]}]},
            button("ProgressButton", (280, -170), (240, 150), "blue", [set_active(c + "/ProgressTools", True)],
                   [node("Icon", rt((0, 8), (90, 105)), image("ui/lock"))]),
        ]}]}
    shop = {"name": "Shop", "prefab": "Shop", "active": False}
    ui = canvas("HomeCanvas", [
        world_choose, world_panel(1), world_panel(2), world_panel(3), main_menu,
        *map(promo_cover, [shop, settings, progress]), loading_overlay()],
        {"type": "Menu_HomeScreen", "MainMenu": {"ref": "MainMenu"}, "WorldChoose": {"ref": "WorldChoose"},
         "World1": {"ref": "World1"}, "World2": {"ref": "World2"}, "World3": {"ref": "World3"},
         "Loading": {"ref": "Loading"},
         "popups": [{"ref": "SettingAlert"}, {"ref": "ProgressTools"}, {"ref": "ProgressTools/ResetConfirm"}]},
        {"type": "Menu_UI", "tutorial": {"ref": "MainMenu/Tutorial"}})
    write("Menu", {"objects": [
        {"name": "LocalizationManager", "prefab": "LocalizationManager"},
        {"name": "SoundManager", "components": [{"type": "SoundManager", "musics": ["music_menu"],
                                                 "soundButton": "button_click"}]},
        {"name": "Reset", "components": [{"type": "Reset"}]},
        # The shop's preview plays the characters' frames from here.
        {"name": "PlayerFrames", "prefab": "PlayerFrames"},
        ui]})


# --------------------------------------------------------------------------
# Level maps

def home_button():
    return round_button("HomeButton", (110, -100), (0, 1), "ui/icon_home",
                        [{"component": "SceneButton", "method": "Open", "arg": "Menu"}], 130)


def with_scene_button(btn, loading):
    # The back key leaves a map as its home button does.
    btn["components"].append({"type": "SceneButton", "loading": {"ref": loading}, "backScene": "Menu"})
    return btn


def map_prefabs():
    stars = []
    for k, (x, y) in enumerate(((-40, -62), (0, -70), (40, -62)), 1):
        stars.append(node(f"Slot{k}", rt((x, y), (44, 44)), image("ui/star_empty")))
    for k, (x, y) in enumerate(((-40, -62), (0, -70), (40, -62)), 1):
        stars.append(node(f"Star{k}", rt((x, y), (44, 44)), image("ui/star_full"), active=False))
    write_prefab("MapSpot", node(
        "MapSpot", rt((0, 0), (150, 150), (0, 0)), image("ui/map_spot", raycast=True),
        {"type": "Button", "transition": "colorTint", "hitPadding": [10, 10], "onClick": []},
        {"type": "ButtonEffect"},
        {"type": "LevelSpot", "level": 1, "Star1": {"ref": "Stars/Star1"}, "Star2": {"ref": "Stars/Star2"},
         "Star3": {"ref": "Stars/Star3"}},
        children=[node("Number", rt((0, 6), (140, 100)), text("1", 56), shadow()),
                  node("Stars", rt((0, 0), (150, 150)), children=stars),
                  node("Lock", rt((0, 0), (150, 150)), image("ui/map_spot_locked"))]))
    write_prefab("MapPathDot", node("MapPathDot", rt((0, 0), (26, 26), (0, 0)),
                                    image("ui/map_path_dot", color=[1, 1, 1, 0.9])))


def path_dots(points, per_leg):
    dots = []
    for n in range(1, len(points)):
        (ax, ay), (bx, by) = points[n - 1], points[n]
        for k in range(1, per_leg + 1):
            t = k / (per_leg + 1)
            dots.append(instance("MapPathDot", f"Dot{n}_{k}", (ax + (bx - ax) * t, ay + (by - ay) * t)))
    return dots


def mission_manager():
    """60 spots along a winding path over the three worlds' scenery."""
    content = "/MapCanvas/ScrollView/Content"
    # The last spot is brought to 40 % of the screen: the map goes on well past it.
    step, margin, tail, height = 250, 260, 1300, 1080
    section = LEVELS_PER_WORLD * step
    width = margin + tail + TOTAL_LEVELS * step - step
    def spot_xy(n):
        x = margin + (n - 1) * step
        y = height / 2 - 40 + 250 * math.sin((n - 1) * 0.75) + 60 * math.sin((n - 1) * 0.23)
        return x, y
    sections = []
    for w in (1, 2, 3):
        x0 = 0 if w == 1 else margin - step / 2 + (w - 1) * section
        x1 = width if w == 3 else margin - step / 2 + w * section
        if w == 2:
            # The desert gives way to the seaside of the swimming levels half-way through.
            half = x0 + (x1 - x0) / 2
            sections.append(node("World2Scenery", rt((x0, 0), (half - x0, 0), (0, 0), (0, 1), pivot=(0, 0.5)),
                                 children=[scenery(THEMES[1], sky=False)]))
            sections.append(node("World2Seaside", rt((half, 0), (x1 - half, 0), (0, 0), (0, 1), pivot=(0, 0.5)),
                                 children=[scenery("seaside", sky=False)]))
            sections.append(node("SeasidePalms", rt((half, 95), (360, 420), (0, 0), pivot=(0.5, 0)),
                                 image("ui/map_palms")))
            continue
        sections.append(node(f"World{w}Scenery", rt((x0, 0), (x1 - x0, 0), (0, 0), (0, 1), pivot=(0, 0.5)),
                             children=[scenery(THEMES[w - 1], sky=False)]))
    # One sky over the three worlds; a castle stands where one world gives way to the next.
    sky = node("Sky", stretch(), image("bg/grass/layer_0"))
    for w in (1, 2):
        x = margin - step / 2 + w * section
        sections.append(node(f"WorldGate{w}", rt((x, 95), (300, 360), (0, 0), pivot=(0.5, 0)),
                             image(f"level/castle_{2 + w}")))
    titles = []
    for w in (1, 2, 3):
        x = margin + (w - 1) * section + 2.5 * step
        titles.append(node(f"WorldTitle{w}", rt((x, -95), (560, 140), (0, 1)),
                           image(f"ui/map_title_{THEMES[w - 1]}", preserveAspect=True)))
    dots = path_dots([spot_xy(n) for n in range(1, TOTAL_LEVELS + 1)], 3)
    spots, locks = [], []
    for n in range(1, TOTAL_LEVELS + 1):
        spots.append(instance("MapSpot", f"LevelSpot_{n}", spot_xy(n),
                              {"type": "Button", "onClick": [call(content, "LevelProgress1", "PlayLevelNumber", n)]},
                              {"type": "LevelSpot", "level": n}, children=relabel(str(n))))
        locks.append({"ref": f"{content}/LevelSpot_{n}/Lock"})
    marker = node("Marker", rt(spot_xy(1), (100, 132), (0, 0), pivot=(0.5, 10 / 132)), image("ui/map_marker"))
    content_node = node("Content", rt((0, 0), (width, 0), (0, 0), (0, 1), pivot=(0, 0.5)),
                        {"type": "AudioSource", "playOnAwake": False},
                        {"type": "LevelProgress1", "rwTitleBgs": [{"ref": f"{content}/WorldTitle{w}"} for w in (1, 2, 3)],
                         "locks": locks, "content": {"ref": content}, "player": {"ref": f"{content}/Marker"},
                         "_scrollview": {"ref": "/MapCanvas/ScrollView"}, "_buttonSound": "map_button",
                         "_audioSource": {"ref": content}},
                        children=[sky] + sections + titles + dots + spots + [marker])
    ui = canvas("MapCanvas", [
        node("ScrollView", stretch(), image("ui/white", raycast=True, color=[0.3, 0.6, 1, 1]),
             {"type": "ScrollRect", "content": {"ref": "Content"}, "horizontal": True, "vertical": False,
              "movementType": "clamped", "inertia": True, "decelerationRate": 0.135},
             {"type": "RectMask2D"},
             children=[content_node]),
        with_scene_button(home_button(), "/MapCanvas/Loading"),
        promo_slot((-160, 160), (1, 0), 260),
        loading_overlay()])
    write("MissionManager_1", {"objects": [ui]})


def level_progress():
    """Levels in sets of four, three sets in view, each set on its theme's scene."""
    strip = "/StripCanvas/Viewport/Strip"
    set_w, gap, left = 560, 40, 80
    sets, icons, labels, depths, locks, bgs, titles = [], [], [], [], [], [], []
    zig = [(-150, -170), (-40, 40), (70, -150), (170, 80)]
    for k in range(3):
        cx = left + k * (set_w + gap) + set_w / 2
        children = [
            node("Background", stretch(), {"type": "RawImage", "texture": f"ui/map_set_{THEMES[k]}", "raycastTarget": False}),
            node("Title", rt((0, -80), (520, 130), (0.5, 1)),
                 {"type": "RawImage", "texture": f"ui/map_title_{THEMES[k]}", "raycastTarget": False}),
        ]
        bgs.append({"ref": f"{strip}/Set{k + 1}/Background"})
        titles.append({"ref": f"{strip}/Set{k + 1}/Title"})
        for i, (x, y) in enumerate(zig):
            n = k * 4 + i
            children.append(node(f"Icon{n + 1}", rt((x, y), (160, 160)), image("ui/map_spot"), children=[
                node("Depth", rt((4, 0), (150, 100)), text("", 64, "#2a1f3d")),
                node("Label", rt((0, 6), (150, 100)), text("", 64)),
                node("Lock", rt((0, 0), (160, 160)), image("ui/map_spot_locked")),
            ]))
            icons.append({"ref": f"{strip}/Set{k + 1}/Icon{n + 1}"})
            labels.append({"ref": f"{strip}/Set{k + 1}/Icon{n + 1}/Label"})
            depths.append({"ref": f"{strip}/Set{k + 1}/Icon{n + 1}/Depth"})
            locks.append({"ref": f"{strip}/Set{k + 1}/Icon{n + 1}/Lock"})
        sets.append(node(f"Set{k + 1}", rt((cx, 0), (set_w, 800), (0, 0.5)),
                         image("ui/panel_dark", imageType="sliced", color=[1, 1, 1, 0.0]), children=children))
    # The road goes on past the last set, towards the castles.
    end_x = left + 3 * (set_w + gap)
    tail = node("RoadOn", rt((end_x + 700, 0), (1400, 800), (0, 0.5)), children=[
        node("Castle", rt((200, -250), (320, 384), (0.5, 0.5)), image("level/castle_2")),
        node("CastleFar", rt((-250, -200), (200, 240), (0.5, 0.5)), image("level/castle_4", color=[1, 1, 1, 0.8])),
    ])
    marker = node("Marker", rt((0, 0), (100, 132), (0, 0.5), pivot=(0.5, 10 / 132)), image("ui/map_marker"))
    strip_node = node("Strip", rt((0, 0), (end_x + 1400, 800), (0, 0.5), pivot=(0, 0.5)),
                      {"type": "LevelProgress", "rwBgs": bgs, "rwTitleBgs": titles, "levelIcons": icons,
                       "levelLabels": labels, "depthTexts": depths, "locks": locks, "player": {"ref": f"{strip}/Marker"},
                       "newBgs": [f"ui/map_set_{t}" for t in THEMES], "titleBgs": [f"ui/map_title_{t}" for t in THEMES]},
                      children=sets + [tail, marker])
    ui = canvas("StripCanvas", [
        scenery("grass", "Sky"),
        node("Viewport", stretch(), children=[strip_node]),
        with_scene_button(home_button(), "/StripCanvas/Loading"),
        loading_overlay()])
    write("LevelProgress", {"objects": [ui]})


def levels_map():
    """World 1's twenty levels on one wide map with a first-visit pan."""
    m = "/TrailCanvas/Viewport/Map"
    width = 3840
    def spot_xy(n):
        x = 220 + (n - 1) * 178
        y = 540 + 230 * math.sin((n - 1) * 0.7) - 40
        return x, y
    dots = path_dots([spot_xy(n) for n in range(1, 21)], 2)
    spots = []
    for n in range(1, 21):
        spots.append(node(f"LevelSpot_{n}", rt(spot_xy(n), (130, 130), (0, 0)), image("ui/map_spot"),
                          children=[node("Number", rt((0, 6), (120, 90)), text(str(n), 50), shadow())]))
    marker = node("Marker", rt(spot_xy(1), (100, 132), (0, 0), pivot=(0.5, 10 / 132)), image("ui/map_marker"))
    map_node = node("Map", rt((0, 0), (width, 0), (0, 0), (0, 1), pivot=(0, 0.5)),
                    {"type": "LevelsMap", "target": {"ref": f"{m}/Marker"},
                     "levels": [{"ref": f"{m}/LevelSpot_{n}"} for n in range(1, 21)]},
                    children=[scenery("grass", "Scenery"),
                              node("Title", rt((560, -95), (560, 140), (0, 1)),
                                   image("ui/map_title_grass", preserveAspect=True)),
                              node("Castle", rt((width - 260, 140), (320, 384), (0, 0), pivot=(0.5, 0)),
                                   image("level/castle_5"))]
                    + dots + spots + [marker])
    ui = canvas("TrailCanvas", [
        node("Viewport", stretch(), children=[map_node]),
        with_scene_button(home_button(), "/TrailCanvas/Loading"),
        loading_overlay()])
    write("LevelsMap", {"objects": [ui]})


if __name__ == "__main__":
    level_button_prefab()
    map_prefabs()
    first_scene()
    home_scene()
    mission_manager()
    level_progress()
    levels_map()
