#!/usr/bin/env python3
"""Writes the shop panel, Shop.json: two tab pages with a dragged row of ten cards
each, the large preview, the buy / select / selected buttons and the wallet.

Twenty cards and their badges repeat in ways a program lays out better than a hand.
Edit this file and run it (python3 generate_shop.py) rather than the JSON. The panel
is laid out for the 1920x1080 reference canvas, y up, and shrinks on narrower screens.
"""
import json
from pathlib import Path

HERE = Path(__file__).resolve().parent

CARD = (240, 300)  # shown size of a card (its picture is 360x450, for the grown card)
STEP = 300         # card to card along a row
PREVIEW_X, PREVIEW_Y = -560, -10
BODY = 420         # preview body size; the body frames are 160 px, soles 74 px under the centre
K = BODY / 160.0
SOLE = -74 * K
GRIP = (0.16 * 128 * K, -0.29 * 128 * K)  # where the player's gun and hand sit, scaled up

# A soft drop shadow under raised buttons; hidden while a button is held.
DROP = {"type": "Shadow", "effectDistance": [0, -9], "effectColor": [0.1, 0.06, 0.2, 0.3]}


def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rt((0, 0), (0, 0), (0, 0), (1, 1))


def img(sprite, **kw):
    return {"type": "Image", "sprite": sprite, **kw}


def obj(name, comps, children=None, active=True):
    o = {"name": name, "components": comps}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def shop_call(method, arg=None):
    b = {"target": {"ref": "^"}, "component": "ShopManager", "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(onclick, pressed=None, effect="zoomOut", shadow=True):
    b = {"type": "Button", "onClick": onclick}
    if pressed:
        b["transition"] = "spriteSwap"
        b["pressedSprite"] = pressed
    return [b, {"type": "ButtonEffect", "effectType": effect}] + ([DROP] if shadow else [])


def label_image(key, size=(300, 90), pos=(0, 4)):
    return obj("Label", [rt(pos, size), img("i18n/English/" + key, preserveAspect=True, raycastTarget=False),
                         {"type": "LocaliseRawImage", "rawImageKey": key}])


def text(t, size, font, pos, amin, amax):
    return [rt(pos, size, amin, amax),
            {"type": "Text", "text": t, "fontSize": font, "alignment": "MiddleCenter", "bold": True,
             "raycastTarget": False},
            {"type": "Shadow", "effectDistance": [2, -3], "effectColor": [0, 0, 0, 0.5]}]


def plate(name, label_name, size, pos, font):
    """A dark plate with a coin at its left; the number fills the rest."""
    h = size[1]
    return obj(name, [rt(pos, size), img("ui/shop_price_plate", raycastTarget=False)],
               [obj(label_name, text("0", (-(h + 10), 0), font, ((h - 4) / 2, 0), (0, 0), (1, 1)))])


def card(kind, k):
    sprite = f"{kind}/{k}/card"
    return obj(f"Card_{k}",
               [rt((STEP / 2 + STEP * (k - 1), 0), CARD, (0, 0.5)), img(sprite),
                {"type": "Button", "onClick": [shop_call("TapCard", k)], "normalColor": [1, 1, 1, 1],
                 "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.92, 0.92, 0.92, 1]},
                # The shop scales the cards itself; a tap only hides the shadow.
                {"type": "ButtonEffect", "effectType": "none"},
                {"type": "Shadow", "effectDistance": [0, -8], "effectColor": [0, 0, 0, 0.35]}],
               [plate("Price", "Label", (190, 60), (0, -107), 38),
                obj("Tick", [rt((92, 124), (72, 72)), img("ui/shop_tick", raycastTarget=False)], active=False)])


def page(name, row_name, kind, active):
    # Card 1 starts 50 left of the page centre: the highlighted card comes to rest 50 right
    # of card 1's first place, that is at the centre.
    row = obj(row_name, [rt((-200, 0), (STEP * 10, 460), (0.5, 0.5), None, (0, 0.5))],
              [card(kind, k) for k in range(1, 11)])
    return obj(name, [rt((320, -40), (1120, 640)), img("ui/white", color=[1, 1, 1, 0]), {"type": "RectMask2D"},
                      {"type": "ScrollRect", "content": {"ref": row_name}, "horizontal": True, "vertical": False,
                       "movementType": "unrestricted", "inertia": False,
                       "onBeginDrag": [shop_call("OnBeginDrag")], "onEndDrag": [shop_call("OnEndDrag")]}],
               [row], active)


def tab(name, back, onclick, title_key, pos):
    return obj(name, [rt(pos, (440, 130)), img(back)] + button([shop_call(onclick)], shadow=False),
               [obj("Title", [rt((0, 4), (380, 96)),
                              img("i18n/English/" + title_key, preserveAspect=True, raycastTarget=False)])])


def preview():
    return obj("Preview", [rt((PREVIEW_X, PREVIEW_Y), (10, 10))], [
        obj("Body", [rt((0, 0), (BODY, BODY)), {"type": "RawImage", "texture": "char/1/run_0", "raycastTarget": False},
                     {"type": "UIPlayerAnimator", "gun": {"ref": "../Gun"}, "hand": {"ref": "../Hand"},
                      "interval": 0.08}]),
        obj("Gun", [rt(GRIP, (112 * K, 64 * K), (0.5, 0.5), None, (30 / 112.0, 24 / 64.0)),
                    {"type": "RawImage", "texture": "gun/1/held", "raycastTarget": False}]),
        obj("Hand", [rt(GRIP, (32 * K, 32 * K)), {"type": "RawImage", "texture": "char/1/hand", "raycastTarget": False}]),
    ])


def gun_preview():
    return obj("GunPreview", [rt((PREVIEW_X, PREVIEW_Y - 20), (10, 10))], [
        obj("OnlyGun", [rt((0, 0), (560, 342)), {"type": "RawImage", "texture": "gun/1/shop", "raycastTarget": False}])])


def actions():
    at = (PREVIEW_X, -400)
    return [
        obj("BuyButton", [rt(at, (460, 150)), img("ui/button_green_up", imageType="sliced")]
            + button([shop_call("BuyHighlightedItem")], "ui/button_green_down"),
            [label_image("buyButton", (190, 80), (-108, 6)), plate("PricePlate", "PriceLabel", (220, 76), (100, 6), 44)]),
        obj("SelectButton", [rt(at, (400, 150)), img("ui/button_blue_up", imageType="sliced")]
            + button([shop_call("SelectHighlightedCharacter")], "ui/button_blue_down"),
            [label_image("selectButton")], active=False),
        obj("SelectedButton", [rt(at, (400, 150)), img("ui/button_grey_up", imageType="sliced")]
            + button([], "ui/button_grey_down"),
            [label_image("selectedButton")], active=False),
    ]


def manager():
    ref = lambda path: {"ref": "Content/" + path}
    at_grip = [round(GRIP[0], 1), round(GRIP[1] - 135, 1)]  # the manager adds 135 upwards
    return {"type": "ShopManager",
            "charactersLayer": ref("CharactersPage/CharacterRow"), "gunsLayer": ref("GunsPage/GunRow"),
            "characterTab": ref("CharactersTab/Title"), "gunTab": ref("GunsTab/Title"),
            "tab1": ref("CharactersTab/Title"), "tab2": ref("GunsTab/Title"),
            "characterTabBack": ref("CharactersTab"), "gunTabBack": ref("GunsTab"),
            "tabBackOn": "ui/shop_tab_on", "tabBackOff": "ui/shop_tab_off",
            "soundBuy": "buy", "soundNoMoney": "no_money",
            "selectionBorder": ref("SelectionBorder"),
            "selectButton": ref("SelectButton"), "buyButton": ref("BuyButton"), "selectedButton": ref("SelectedButton"),
            "availableCoinsLabel": ref("Wallet/WalletLabel"), "priceLabel": ref("BuyButton/PricePlate/PriceLabel"),
            "hand": ref("Preview/Hand"), "gun": ref("Preview/Gun"), "_body": ref("Preview/Body"),
            "handPos": [at_grip] * 10, "gunPos": [at_grip] * 10, "bodyPos": [[0, -135]] * 10,
            "bodySizes": [[BODY, BODY]] * 10,
            "onlyGun": ref("GunPreview/OnlyGun"),
            "gunSelctionTextures": [f"gun/{k}/shop" for k in range(1, 11)],
            "onlyGun_Pos": [[0, -175]] * 10,  # the manager adds 175 upwards
            "onlyGun_size": [[560, 342]] * 10}


def shop():
    content = obj("Content", [rt((0, 0), (1920, 1080)), {"type": "ScaleToFit"}], [
        obj("Frame", [rt((0, -40), (1820, 900)), img("ui/panel", imageType="sliced", raycastTarget=False)]),
        obj("PreviewBack", [rt((PREVIEW_X, 40), (620, 680)), img("ui/panel_dark", imageType="sliced", raycastTarget=False)]),
        obj("Spotlight", [rt((PREVIEW_X, PREVIEW_Y + 90), (520, 640)), img("ui/shop_spotlight", raycastTarget=False)]),
        obj("Stage", [rt((PREVIEW_X, PREVIEW_Y + SOLE - 28), (540, 174)), img("ui/shop_stage", raycastTarget=False)]),
        preview(), gun_preview(),
        obj("SelectionBorder", [rt((0, 0), (10, 10)), img("ui/shop_card_selected", raycastTarget=False)], active=False),
        page("CharactersPage", "CharacterRow", "char", True),
        page("GunsPage", "GunRow", "gun", False),
        tab("CharactersTab", "ui/shop_tab_on", "ShowCharacters", "Character_Title_On", (-235, 432)),
        tab("GunsTab", "ui/shop_tab_off", "ShowGuns", "Gun_Title_Off", (235, 432)),
        plate("Wallet", "WalletLabel", (320, 100), (610, 432), 58),
        obj("CloseButton", [rt((860, 450), (140, 150)), img("ui/button_close_up")]
            + button([shop_call("Close")], "ui/button_close_down", "moveDown")),
    ] + actions())
    return {"name": "Shop",
            "comment": "The shop panel: two tab pages with a dragged row of ten cards each, the preview, "
                       "the buy / select / selected buttons and the wallet. Instanced by the level canvas "
                       "(opened with ShowMenu) and by the home screen. Written by generate_shop.py.",
            "components": [stretch(), img("ui/white", color=[0.05, 0.08, 0.15, 0.85]), manager(),
                           {"type": "KeepClearOfBanner"}],
            "children": [content]}


if __name__ == "__main__":
    (HERE / "Shop.json").write_text(json.dumps(shop(), indent=1) + "\n")
