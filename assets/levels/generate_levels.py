#!/usr/bin/env python3
"""Writes the three tilesets from assets/art/tiles.json and the first sample
levels of world 1, in the JSON format Tiled 1.8 reads and writes.

This is how the first levels were laid out, kept so that the design rules
(README.md) can be tuned and the levels made again. Once a level has been
edited in Tiled, that file is the truth: regenerate only the levels you have
not touched (python3 generate_levels.py 1 3 ...).
"""
import json
import math
import random
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
TILES = json.loads((HERE.parent / "art" / "tiles.json").read_text())
PX = TILES["tileSize"]  # Tiled pixels in one tile, one world unit
HEIGHT = 20              # tiles
TILED = {"tiledversion": "1.8.2", "version": "1.8"}

ID = {t["name"]: t["id"] for t in TILES["tiles"]}
GID = {name: tid + 1 for name, tid in ID.items()}  # the tileset is first, firstgid 1


# --------------------------------------------------------------------------
# Tilesets

def tile_class(name):
    for prefix, cls in (("ground", "ground"), ("slope", "slope"), ("platform", "platform"),
                        ("block", "block"), ("deco", "decoration")):
        if name.startswith(prefix):
            return cls
    return ""


def collision_object(collision):
    """tiles.json shapes (tile units, y up, origin bottom-left) as Tiled's
    y-down pixel objects."""
    base = {"id": 1, "name": "", "type": "", "rotation": 0, "visible": True}
    if collision == "box":
        return dict(base, x=0, y=0, width=PX, height=PX)
    points = [{"x": round(x * PX, 3), "y": round((1 - y) * PX, 3)} for x, y in collision]
    return dict(base, x=0, y=0, width=0, height=0, polygon=points)


def tileset(theme):
    tiles = []
    for t in TILES["tiles"]:
        entry = {"id": t["id"], "type": tile_class(t["name"]),
                 "properties": [{"name": "name", "type": "string", "value": t["name"]}]}
        if t["collision"] is not None:
            entry["objectgroup"] = {"draworder": "index", "name": "", "objects": [collision_object(t["collision"])],
                                    "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0}
        tiles.append(entry)
    columns = TILES["columns"]
    rows = math.ceil(len(TILES["tiles"]) / columns)
    return dict({"columns": columns,
                 "image": f"../../../build/gen/art/tiles_{theme}.png",
                 "imageheight": rows * PX, "imagewidth": columns * PX,
                 "margin": 0, "name": theme, "spacing": 0, "tilecount": len(TILES["tiles"]),
                 "tileheight": PX, "tiles": tiles, "tilewidth": PX, "type": "tileset"}, **TILED)


# --------------------------------------------------------------------------
# Levels

# Column kinds: the solid height at the column's left and right edge.
EDGES = {"flat": (0, 0), "s45u": (0, 1), "s45d": (1, 0), "gu1": (0, .5), "gu2": (.5, 1),
         "gd1": (1, .5), "gd2": (.5, 0)}
SLOPE_TILE = {"s45u": "slope_up", "s45d": "slope_down", "gu1": "slope_up_low", "gu2": "slope_up_high",
              "gd1": "slope_down_high", "gd2": "slope_down_low"}

# Jump envelope assumed until the player is tuned (README.md).
MAX_GAP = 3
MAX_STEP = 2
APEX = 1.6  # coin arcs: height above the run line at the middle of a jump


class Level:
    def __init__(self, number, seed):
        self.number = number
        self.cols = []        # (kind, base height) per column; kind None is a gap
        self.h = 3            # ground height at the cursor, in tiles
        self.objects = []
        self.solid = {}       # extra solid cells (x, y) -> tile name: platforms, blocks
        self.rng = random.Random(seed)
        self.no_deco = set()

    @property
    def x(self):
        return len(self.cols)

    # Ground ----------------------------------------------------------------
    def flat(self, n):
        self.cols += [("flat", self.h)] * n

    def gap(self, n, coins=True, land=0):
        """A pit of n tiles; the far side is `land` tiles higher (or lower)."""
        assert 1 <= n <= MAX_GAP and land <= MAX_STEP
        assert self.cols[-1][0], "two pits in a row make one too wide"
        assert land <= 0 or n <= MAX_GAP - land, "a gap up must be shorter"
        if coins:
            self.arc(self.x - 1, self.x + n + 1, self.h + 1, land)
        self.cols += [(None, 0)] * n
        self.h += land

    def step(self, dh):
        assert abs(dh) <= MAX_STEP
        if dh > 0:
            self.arc(self.x - 1.5, self.x + 1.5, self.h + 1, dh, count=3)
        self.h += dh

    def up45(self):
        self.cols.append(("s45u", self.h))
        self.h += 1

    def down45(self):
        self.h -= 1
        self.cols.append(("s45d", self.h))

    def gentle_up(self):
        self.cols += [("gu1", self.h), ("gu2", self.h)]
        self.h += 1

    def gentle_down(self):
        self.h -= 1
        self.cols += [("gd1", self.h), ("gd2", self.h)]

    def stones(self, count, width=2, rise=1, gap=2):
        """A pit crossed on `count` floating platforms `width` tiles wide
        whose tops are `rise` above the ground, `gap` tiles apart."""
        assert self.cols[-1][0], "two pits in a row make one too wide"
        base = self.h
        for _ in range(count):
            self.arc(self.x - 1, self.x + gap + 1, base + 1, rise)
            self.cols += [(None, 0)] * gap
            self.platform(self.x, base + rise, width)
            self.coins(width, x=self.x, dy=rise + 1) if width > 2 else None
            self.cols += [(None, 0)] * width
        self.arc(self.x - 1, self.x + gap + 1, base + rise + 1, -rise)
        self.cols += [(None, 0)] * gap

    def platform(self, x, top, n):
        """Floating platform of n tiles whose top is at height `top`."""
        names = ["block"] if n == 1 else ["platform_left"] + ["platform_mid"] * (n - 2) + ["platform_right"]
        for i, name in enumerate(names):
            self.solid[(x + i, top - 1)] = name

    # Objects ----------------------------------------------------------------
    def obj(self, cls, x, y, props=None, size=None, name=""):
        """x, y in world units (y up). Points without size; rectangles by
        their bottom-left corner and size."""
        o = {"cls": cls, "x": x, "y": y, "props": props or [], "size": size, "name": name}
        self.objects.append(o)
        return o

    def coins(self, n, x=None, dy=1.0):
        x = self.x if x is None else x
        for i in range(n):
            self.obj("Coin", x + 0.5 + i, self.height_at(x + i) + dy)

    def arc(self, x0, x1, base, land=0, count=None):
        count = count or int(round(x1 - x0)) + 1
        for i in range(count):
            t = i / (count - 1)
            y = base + land * t + APEX * 4 * t * (1 - t)
            self.obj("Coin", round(x0 + (x1 - x0) * t + 0.5, 3), round(y, 3))

    def pickup(self, cls, props=None, dx=0.5):
        self.obj(cls, self.x + dx, self.h + 1, props)

    def shot_target(self, cls, props=None, dx=0.5):
        # Half a unit up: the box meets a straight shot from the ground (the catalogue's shot band).
        self.obj(cls, self.x + dx, self.h + 0.5, props)

    def height_at(self, x):
        x = int(x)
        if 0 <= x < len(self.cols):
            kind, h = self.cols[x]
            return h if kind else self.h
        return self.h

    # Mechanisms (prefab geometry in assets/levels/README.md) ----------------
    def spring(self, props=()):
        """A spring (or giraffe, waterspout) on the ground here, coins at the top of its
        throw, and flat ground to land on."""
        self.flat(1)
        self.obj("Spring", self.x + 0.5, self.h + 1, list(props))
        for i in range(3):
            self.obj("Coin", self.x + 2 + i * 1.2, self.h + 6)
        self.flat(10)

    def cannon(self, props=()):
        """A cannon here, coins along its 45-degree arc, and flat ground under the whole
        flight (the barrel swings 18 degrees either way: it lands 9 to 12 units on)."""
        self.flat(1)
        x = self.x + 0.5
        self.obj("Cannon", x, self.h + 1, list(props))
        for i in range(1, 10):
            t = i / 10
            self.obj("Coin", round(x + 0.92 + 11 * t, 3), round(self.h + 1.45 + 11 * t * (1 - t), 3))
        self.flat(16)

    def bridge(self, n):
        """A pit of n tiles (the jump clears it too) bridged by planks level with the ground."""
        x = self.x
        self.gap(n, coins=False)
        for i in range(n):
            self.obj("Bridge", x + 0.5 + i, self.h - 0.15)
        self.coins(n, x=x)

    def lift_pit(self, n, motion, rng, speed):
        """A pit of n tiles with a lift in it whose top never rises above the ground."""
        x = self.x
        self.gap(n)
        if motion == "horizontal":
            self.obj("Lift", x + 1, self.h - 0.15, [("motionType", "string", motion), ("range", "float", rng),
                                                     ("speed", "float", speed)])
        else:
            self.obj("Lift", x + n / 2, self.h - 0.15 - rng / 2, [("motionType", "string", motion),
                                                                 ("range", "float", rng), ("speed", "float", speed)])

    def swing_pit(self, n, degrees, speed=0.5):
        """A pit of n tiles with a bar across it swinging `degrees` either way."""
        x = self.x
        self.gap(n)
        o = self.obj("Rotater", x + n / 2, self.h - 0.15, [("rotationType", "string", "ToFro"),
                                                          ("speed", "float", speed)])
        o["rotation"] = -degrees

    # Output -----------------------------------------------------------------
    def edges(self, c):
        if c < 0 or c >= len(self.cols):
            c = min(max(c, 0), len(self.cols) - 1)
            kind, h = self.cols[c]
            return (h, h) if kind else (0, 0)
        kind, h = self.cols[c]
        if kind is None:
            return (0, 0)
        dl, dr = EDGES[kind]
        return (h + dl, h + dr)

    def ground(self):
        w = len(self.cols)
        grid = [[0] * w for _ in range(HEIGHT)]

        def put(x, y, name):
            grid[HEIGHT - 1 - y][x] = GID[name]

        for c, (kind, h) in enumerate(self.cols):
            if kind is None:
                continue
            left = self.edges(c - 1)[1]
            right = self.edges(c + 1)[0]
            for y in range(h):
                open_l, open_r = left < y + 1, right < y + 1
                if kind == "flat" and y == h - 1:
                    put(c, y, "ground_top_left" if open_l else "ground_top_right" if open_r else "ground_top")
                else:
                    put(c, y, "ground_fill_left" if open_l else "ground_fill_right" if open_r else "ground_fill")
            if kind != "flat":
                put(c, h, SLOPE_TILE[kind])
        for (x, y), name in self.solid.items():
            put(x, y, name)
        return grid

    def decoration(self):
        w = len(self.cols)
        grid = [[0] * w for _ in range(HEIGHT)]
        # No rocks: they would read as the Stone hazard.
        choices = ["deco_grass"] * 5 + ["deco_flower"] * 3 + ["deco_bush"] * 2 + ["deco_mushroom", "deco_tree",
                                                                                  "deco_fence"]
        for c, (kind, h) in enumerate(self.cols):
            if kind != "flat" or c in self.no_deco or (c, h) in self.solid:
                continue
            if self.rng.random() < 0.35:
                grid[HEIGHT - 1 - h][c] = GID[self.rng.choice(choices)]
        return grid

    def finish(self, world_props):
        """Castle row, finish point, kill zone; returns the map JSON."""
        # Five castles on flat ground, then room for the view past the finish.
        self.flat(3)
        row_x = self.x
        self.no_deco.update(range(row_x, row_x + 15))
        self.flat(15)
        self.obj("CastleRow", row_x, self.h, size=(15, 4), name="castles")
        self.obj("FinishPoint", row_x + 7.5, self.h + 1, name="finish")
        self.flat(12)
        w = len(self.cols)
        self.obj("KillZone", -5, -3, [("changeValue", "bool", True), ("yValue", "float", -2.0)],
                 size=(w + 10, 2), name="below")
        return self.to_json(world_props)

    def to_json(self, settings):
        w = len(self.cols)
        coins = sum(1 for o in self.objects if o["cls"] == "Coin")
        objs = []
        for i, o in enumerate(self.objects, start=1):
            props = [{"name": n, "type": t, "value": v} for n, t, v in o["props"]]
            entry = {"id": i, "name": o["name"], "type": o["cls"], "rotation": o.get("rotation", 0), "visible": True}
            if o["size"]:
                sw, sh = o["size"]
                entry.update(x=round(o["x"] * PX, 3), y=round((HEIGHT - o["y"] - sh) * PX, 3),
                             width=sw * PX, height=sh * PX)
            else:
                entry.update(point=True, x=round(o["x"] * PX, 3), y=round((HEIGHT - o["y"]) * PX, 3),
                             width=0, height=0)
            if props:
                entry["properties"] = props
            objs.append(dict(sorted(entry.items())))
        stars = star_thresholds(self.number, coins)
        props = dict(settings, levelNumber=("int", self.number), star1=("int", stars[0]),
                     star2=("int", stars[1]), star3=("int", stars[2]))
        layer = lambda lid, name, grid: {
            "data": "@DATA%d@" % lid, "height": HEIGHT, "id": lid, "name": name, "opacity": 1,
            "type": "tilelayer", "visible": True, "width": w, "x": 0, "y": 0}
        grids = {1: self.ground(), 2: self.decoration()}
        m = dict({"compressionlevel": -1, "height": HEIGHT, "infinite": False,
                  "layers": [layer(1, "Ground", grids[1]), layer(2, "Decoration", grids[2]),
                             {"draworder": "topdown", "id": 3, "name": "Objects", "objects": objs, "opacity": 1,
                              "type": "objectgroup", "visible": True, "x": 0, "y": 0}],
                  "nextlayerid": 4, "nextobjectid": len(objs) + 1, "orientation": "orthogonal",
                  "properties": [{"name": n, "type": t, "value": v} for n, (t, v) in sorted(props.items())],
                  "renderorder": "right-down", "tileheight": PX,
                  "tilesets": [{"firstgid": 1, "source": "tilesets/%s.tsj" % settings["theme"][1]}],
                  "tilewidth": PX, "type": "map", "width": w}, **TILED)
        text = json.dumps(dict(sorted(m.items())), indent=1)
        for lid, grid in grids.items():
            rows = ",\n".join("  " + ",".join(str(g) for g in row) for row in grid)
            text = text.replace('"@DATA%d@"' % lid, "[\n" + rows + "]")
        return text + "\n"


def star_thresholds(number, coins):
    """Once the level bot has won a level, from its best score (30 / 60 / 90 %: three stars
    need nearly its haul of coins); before that from the coins alone (40 / 70 / 90 %)."""
    figures = HERE / "solutions" / "figures.json"
    row = json.loads(figures.read_text()).get(f"Level_{number}", {}) if figures.exists() else {}
    if number > 5 and row.get("won"):
        return [int(row["score"] * f) // 10 * 10 for f in (0.3, 0.6, 0.9)]
    return [int(coins * 10 * f) // 10 * 10 for f in (0.4, 0.7, 0.9)]


def settings():
    return {"world": ("int", 1), "isFinishWorld": ("bool", False), "theme": ("string", "grass"),
            "bullets": ("int", 10), "isWaterLevel": ("bool", False), "isShipLevel": ("bool", False),
            "cameraLimitLeft": ("float", 8.0), "cameraLimitDown": ("float", 5.0), "cameraLimitUp": ("float", 9.0)}


def start(level):
    level.flat(12)
    level.obj("Player", 5, level.h + 1, name="player")


def checkpoint(level):
    level.flat(2)
    level.obj("Checkpoint", level.x - 1, level.h + 1, name="checkpoint")
    level.flat(2)


# Level 1: learn to jump. Small pits on one level, a gentle hill, one step.
def level_1():
    L = Level(1, seed=11)
    start(L)
    L.coins(4, x=L.x - 5)
    L.flat(6); L.gap(1); L.flat(8)
    L.coins(3, x=L.x - 6)
    L.gap(2); L.flat(10)
    L.pickup("Fruit"); L.flat(6)
    L.gentle_up(); L.flat(6); L.coins(4, x=L.x - 5); L.gentle_down()
    L.flat(8); L.gap(2); L.flat(6)
    L.pickup("Ammo"); L.flat(6)
    checkpoint(L)
    L.flat(8); L.step(1); L.flat(10); L.coins(5, x=L.x - 8)
    # a raised platform to hop over a pit
    L.flat(4); L.stones(1, width=3)
    L.flat(8); L.step(-1); L.flat(8)
    L.pickup("Fruit"); L.flat(6)
    L.gap(1); L.flat(10)
    return L.finish(settings())


# Level 2: steps up and down, slopes, a first shootable obstacle.
def level_2():
    L = Level(2, seed=22)
    start(L)
    L.flat(4); L.gap(2); L.flat(6)
    L.step(1); L.flat(6); L.coins(3, x=L.x - 4); L.step(1); L.flat(8)
    L.pickup("Ammo"); L.flat(4)
    L.gap(2); L.flat(6); L.down45(); L.flat(4); L.down45(); L.flat(8)
    L.pickup("Obstacle", dx=0.5); L.flat(8)
    L.gentle_up(); L.gentle_up(); L.flat(6); L.coins(4, x=L.x - 5)
    L.stones(2, width=2); L.flat(4)
    L.gap(3, land=-1); L.flat(6)
    checkpoint(L)
    L.flat(6); L.pickup("Fruit"); L.flat(6)
    L.gap(2); L.flat(4); L.up45(); L.flat(6); L.step(-1); L.flat(6)
    L.pickup("Magnet"); L.flat(4); L.coins(6, x=L.x); L.flat(8)
    L.gap(2, land=1); L.flat(6); L.gentle_down(); L.flat(6)
    L.gap(3); L.flat(8); L.step(-1); L.flat(6)
    return L.finish(settings())


# Level 3: stepping-stone platforms over a wide pit, stones, a standing enemy; a first spring,
# a bridge, a lift and a swinging bar (each over a pit the plain jump clears too).
def level_3():
    L = Level(3, seed=33)
    start(L)
    L.flat(6); L.gap(2); L.flat(6)
    L.obj("RotateAround", L.x - 3, L.h + 5)
    L.spring(); L.flat(2)
    L.pickup("Stone"); L.flat(8)
    L.step(1); L.flat(6); L.step(1); L.flat(4); L.coins(3, x=L.x - 4)
    # three pits of two with floating stones between them
    pit = L.x
    L.arc(pit - 1, pit + 3, L.h + 1); L.arc(pit + 3, pit + 7, L.h + 1); L.arc(pit + 7, pit + 11, L.h + 1)
    L.cols += [(None, 0)] * 10
    L.platform(pit + 2, L.h, 2); L.platform(pit + 6, L.h, 2)
    L.flat(8); L.pickup("Ammo"); L.flat(6)
    L.obj("Enemy", L.x + 0.5, L.h + 1, [("motionType", "string", "stationary")]); L.flat(10)
    L.down45(); L.flat(4); L.down45(); L.flat(6)
    checkpoint(L)
    L.flat(6); L.bridge(3); L.flat(6); L.pickup("Fruit"); L.flat(6)
    L.gentle_up(); L.flat(4); L.up45(); L.flat(6); L.coins(5, x=L.x - 6)
    L.stones(2, width=3); L.flat(6)
    L.pickup("Obstacle"); L.flat(6)
    L.lift_pit(3, "horizontal", 1.0, 1.0); L.flat(6)
    L.gap(2, land=-1); L.flat(6); L.pickup("Stone"); L.flat(8)
    L.gentle_down(); L.flat(6); L.swing_pit(3, 12); L.flat(8)
    L.obj("Enemy", L.x - 3.5, L.h + 1, [("motionType", "string", "stationary")])
    L.flat(4); L.step(-1); L.flat(8)
    return L.finish(settings())


# Level 4: patrolling enemies, spikes in a trench, a spring up to a ledge.
def level_4():
    L = Level(4, seed=44)
    start(L)
    L.flat(6); L.gap(2); L.flat(8)
    L.obj("Enemy", L.x - 2.5, L.h + 1, [("motionType", "string", "horizontal"), ("range", "float", 2.0),
                                         ("speed", "float", 0.03)]); L.flat(6)
    L.pickup("Ammo"); L.flat(6)
    L.step(1); L.flat(4); L.step(1); L.flat(6); L.gap(3, land=-1); L.flat(6)
    # spikes lie in a shallow trench the jump carries over
    L.step(-1); L.obj("Spikes", L.x, L.h, size=(2, 1)); L.arc(L.x - 1, L.x + 3, L.h + 2)
    L.no_deco.update({L.x, L.x + 1}); L.flat(2); L.step(1); L.flat(8)
    L.pickup("Fruit"); L.flat(6)
    L.pickup("Spring", [("force", "float", 750.0)]); L.flat(2)
    L.step(2); L.flat(8); L.coins(4, x=L.x - 6)
    L.gentle_down(); L.gentle_down(); L.flat(6)
    checkpoint(L)
    L.flat(4); L.gap(3); L.flat(6)
    L.obj("Enemy", L.x - 2.5, L.h + 1, [("motionType", "string", "horizontal"), ("range", "float", 3.0),
                                         ("speed", "float", 0.04)]); L.flat(6)
    L.up45(); L.flat(6); L.stones(2, width=3); L.flat(4)
    L.pickup("Obstacle"); L.flat(6); L.pickup("SpeedBoost"); L.flat(6)
    L.gap(2); L.flat(4); L.gap(2); L.flat(6)
    L.pickup("Stone"); L.flat(6); L.down45(); L.flat(6)
    L.gap(3); L.flat(4); L.pickup("Fruit"); L.flat(4)
    L.obj("Enemy", L.x + 0.5, L.h + 1, [("motionType", "string", "stationary")]); L.flat(6)
    L.obj("Spikes", L.x + 3, L.h, size=(1, 0.5)); L.arc(L.x + 2, L.x + 5, L.h + 1, count=4)
    L.no_deco.add(L.x + 3); L.flat(10)
    return L.finish(settings())


# Level 5: everything so far, longer, with a jetpack stretch over a valley, a cannon, a
# giraffe, a rising lift and a bridge, and a jump blocker on the last stretch (flat, with
# an obstacle to shoot).
def level_5():
    L = Level(5, seed=55)
    start(L)
    L.flat(4); L.gap(2); L.flat(4); L.gap(3); L.flat(6)
    L.pickup("Ammo"); L.flat(6)
    L.gentle_up(); L.flat(3); L.up45(); L.flat(6)
    L.obj("Enemy", L.x - 2.5, L.h + 1, [("motionType", "string", "horizontal"), ("range", "float", 2.0)])
    L.flat(4); L.gap(2, land=-1); L.flat(6); L.pickup("Obstacle"); L.flat(8)
    L.spring([("isGiraffe", "bool", True)])
    L.shot_target("PowerBox", [("power", "string", "M")]); L.flat(6)
    L.pickup("JetpackStart"); L.flat(4)
    # valley crossed on the jetpack; coins float along the way. Without it:
    # 3 across, 2 across and one up (a gap up is shorter), 3 across and down.
    valley = L.x
    L.cols += [(None, 0)] * 15
    L.platform(valley + 3, L.h, 4)
    L.platform(valley + 9, L.h + 1, 3)
    for i in range(15):
        L.obj("Coin", valley + 0.5 + i, round(L.h + 3 + 1.5 * math.sin(i / 2.5), 3))
    L.flat(4); L.pickup("JetpackEnd"); L.flat(8)
    checkpoint(L)
    L.flat(4); L.pickup("Fruit"); L.flat(6)
    L.cannon()
    L.step(1); L.flat(4); L.step(1); L.flat(6)
    L.obj("Enemy", L.x - 3.5, L.h + 1, [("motionType", "string", "horizontal"), ("range", "float", 3.0),
                                         ("speed", "float", 0.04)])
    L.gap(3, land=-1); L.flat(6); L.pickup("Stone"); L.flat(6)
    L.step(-1); L.obj("Spikes", L.x, L.h, size=(2, 1)); L.arc(L.x - 1, L.x + 3, L.h + 2)
    L.no_deco.update({L.x, L.x + 1}); L.flat(2); L.step(1); L.flat(6)
    L.pickup("Magnet"); L.flat(2); L.coins(8, x=L.x); L.flat(10)
    L.pickup("Spring", [("force", "float", 750.0)]); L.flat(2)
    L.step(2); L.flat(6); L.stones(3, width=2); L.flat(4)
    L.gentle_down(); L.down45(); L.flat(6)
    L.gap(2); L.flat(3); L.lift_pit(3, "vertical", 2.0, 1.0); L.flat(3); L.bridge(3); L.flat(6)
    L.obj("JumpBlocker", L.x + 1, L.h, size=(2, 4)); L.flat(4)
    L.pickup("SpeedBoost"); L.flat(8); L.pickup("Obstacle"); L.flat(5); L.pickup("Fruit"); L.flat(5)
    return L.finish(settings())


LEVELS = {1: level_1, 2: level_2, 3: level_3, 4: level_4, 5: level_5}


def main(args):
    import world1_levels
    LEVELS.update(world1_levels.LEVELS)
    (HERE / "tilesets").mkdir(exist_ok=True)
    for theme in TILES["themes"]:
        path = HERE / "tilesets" / f"{theme}.tsj"
        path.write_text(json.dumps(dict(sorted(tileset(theme).items())), indent=1) + "\n")
    for n in (int(a) for a in args) if args else LEVELS:
        text = LEVELS[n]()
        (HERE / f"Level_{n}.tmj").write_text(text)
        width = json.loads(text)["width"]
        print(f"Level_{n}.tmj: {width} tiles")
    if not args:
        import generate_world2  # world 2's levels have their own file
        generate_world2.main([])


if __name__ == "__main__":
    main(sys.argv[1:])
