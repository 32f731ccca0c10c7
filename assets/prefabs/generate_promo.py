#!/usr/bin/env python3
"""Writes the promotion canvas template (AppPromoCanvas.json): three promotion
frames, each with its button's two layouts (portrait and landscape: a backdrop,
the artwork and the tap area), and the anchors where the level-complete,
game-over and pause panels show a frame. The slots in the home and map scenes
clone it once per process. Edit this file and run it rather than the JSON.
Laid out for the 1920x1080 reference canvas, y up; every part is sized by the
slot it is shown in, so the sizes here only matter before the first reveal.
"""
import json
from pathlib import Path

HERE = Path(__file__).resolve().parent
NAME = "AppPromoCanvas"
# Right of the result panels (1000 wide, centred) and of the pause panel (900 wide).
ANCHORS = {"gameWonTransform": ("GameWonAnchor", (730, -20)),
           "gameLostTransform": ("GameLostAnchor", (730, -20)),
           "gamePauseTransform": ("GamePauseAnchor", (710, -60)),
           "gameCrashTransform": ("GameCrashAnchor", (0, 0))}


def rt(pos=(0, 0), size=(300, 300)):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, *components, children=None, active=True):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def layout(tap, picture, backdrop, size, frame):
    """One layout: a tap area over its backdrop and its artwork (a GIF plays in it)."""
    return node(tap, rt((0, 0), size),
                {"type": "Image", "sprite": "ui/white", "color": [1, 1, 1, 0]},
                {"type": "Button", "transition": "none", "hitPadding": [6, 6],
                 "onClick": [{"target": {"ref": f"^/AppPromo/{frame}/AppPromoButton"}, "component": "AppPromoButton",
                              "method": "OpenURL"}]},
                {"type": "ButtonEffect", "effectType": "zoomOut"},
                children=[node(backdrop, rt((0, 0), (size[0] * 1.15, size[1] * 1.25)),
                               {"type": "Image", "sprite": "ui/promo_frame", "imageType": "sliced",
                                "raycastTarget": False}, active=False),
                          node(picture, rt((0, 0), size), {"type": "RawImage", "raycastTarget": False},
                               {"type": "GifPlayer", "autoPlay": True}, active=False)])


def frame(i):
    name = f"AppPromoFrame{i}"
    button = node("AppPromoButton", rt(),
                  {"type": "AppPromoButton", "adNumber": i, "savedURLPlayerPref": f"PromoStoreURL{i}",
                   "RimagePortrait": {"ref": "portraitButton/RimagePortrait"},
                   "RimageLandScape": {"ref": "LandScapeButton/RimageLandScape"},
                   "RimagePortraitBackground": {"ref": "portraitButton/RimagePortraitBackground"},
                   "RimageLandScapeBackground": {"ref": "LandScapeButton/RimageLandScapeBackground"},
                   "portraitButton": {"ref": "portraitButton"}, "LandScapeButton": {"ref": "LandScapeButton"}},
                  children=[layout("portraitButton", "RimagePortrait", "RimagePortraitBackground", (200, 300), name),
                            layout("LandScapeButton", "RimageLandScape", "RimageLandScapeBackground", (300, 200),
                                   name)])
    return node(name, rt(), {"type": "AppPromoFrame"}, children=[button])


def canvas():
    anchors = [node(n, rt(pos)) for n, pos in ANCHORS.values()]
    fields = {k: {"ref": f"AppPromo/{n}"} for k, (n, _) in ANCHORS.items()}
    # One child holds everything: the canvas shows up in the UI report as "AppPromo".
    stretch = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
               "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"comment": "Written by generate_promo.py.", "name": NAME, "components": [
        {"type": "Canvas", "sortingOrder": 500},
        {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
        {"type": "AppPromoCanvas", **fields,
         "appPromoFrames": [{"ref": f"AppPromo/AppPromoFrame{i}"} for i in range(3)]}],
        "children": [node("AppPromo", stretch, children=anchors + [frame(i) for i in range(3)])]}


if __name__ == "__main__":
    (HERE / f"{NAME}.json").write_text(json.dumps(canvas(), indent=1, ensure_ascii=False) + "\n")
