#!/usr/bin/env python3
"""Writes the levels of world 2 (21-40): the desert, and the seaside levels where the
character swims (isWaterLevel). Built with the placement helpers of generate_levels.py and
within the same jump envelope; harder than world 1 (wider pits back to back, gaps up, spikes,
shooting cacti, falling boulders, fish, waterspouts) and longer.

Star thresholds come from the level bot's best score (solutions/figures.json) once the level
has a solution (30 / 60 / 90 % of it), from the coins before that. After re-making a solution,
run this again to move the thresholds (and the stars in figures.json that follow from them):
python3 generate_world2.py 23 24 (default: all of them). Thresholds change no play, so the
solutions stay valid.
"""
import json
import sys
from pathlib import Path

import generate_levels as G

HERE = G.HERE
FIGURES = HERE / "solutions" / "figures.json"
FIRST, LAST = 21, 40

# Seaside levels: the swimmer at the water line over a sandy sea floor.
SURFACE = 0.45  # water line above the sea floor the character swims over


class Level(G.Level):
    def __init__(self, number, seed, water=False):
        super().__init__(number - FIRST + 1, seed)  # its number within the world
        self.water = water

    def obj(self, cls, x, y, props=None, size=None, name=""):
        if cls == "KillZone" and self.water:
            props = list(props or []) + [("soundWater", "string", "water_splash")]
        return super().obj(cls, x, y, props, size, name)

    # Creatures -------------------------------------------------------------
    def enemy(self, kind, dx=0.5, dy=1.0, props=()):
        """A desert creature by kind (walker, flyer, faller, rider, turret); see
        README "Enemies and monsters" for what each does from here."""
        self.obj("Enemy", self.x + dx, self.h + dy, [("kind", "string", "desert_" + kind), *props])

    def walker(self, run=6):
        """A scorpion patrolling the flat ground just laid (it walks 2 to the left)."""
        self.flat(run)
        self.enemy("walker", dx=-0.5)

    def turret(self):
        """A cactus shooting left at the run line; jumped or shot."""
        self.flat(2)
        self.enemy("turret", dx=-0.5)
        self.flat(8)

    def boulder(self):
        """A boulder hanging high over the run, dropped as the player nears: it lands on the
        ground and stays there to be jumped."""
        self.flat(4)
        self.enemy("faller", dx=-1.5, dy=6)
        self.flat(8)

    def vulture(self, dy=0.75):
        self.flat(6)
        self.enemy("flyer", dx=-0.5, dy=dy)

    def genie(self):
        """A sand genie riding up and down across the run line."""
        self.flat(4)
        self.enemy("rider", dx=-1.5, dy=0.6)
        self.flat(4)

    def blob(self):
        self.obj("MonsterV", self.x + 0.5, self.h + 1)

    def spider(self):
        """A spider over the run line, dropped by its detector a few tiles before it."""
        sx = self.x + 7.5
        spider = self.obj("MonsterIV", sx, self.h + 4.5, name="spider")
        self.obj("DetectMonsterFalling", sx - 5, self.h, [("monsterIV", "object", spider)], size=(1, 4))
        self.flat(12)

    def fish_pit(self, n=3):
        """A pit whose fish leaps up and to the left as the player comes over it."""
        x = self.x
        fish = self.obj("MonsterFish", x + n - 0.5, self.h - 1.8, name="fish")
        self.obj("MonsterFishDetect", x + n - 6, self.h, [("monster", "object", fish)], size=(1, 4))
        self.gap(n)

    # Hazards ---------------------------------------------------------------
    def spike_trench(self, n=2):
        """Spikes in a trench one down, carried over by the jump. Two at most: a touch is
        death, so spikes are a wider pit than their width."""
        assert n <= 2
        self.step(-1)
        self.obj("Spikes", self.x, self.h, size=(n, 1))
        self.arc(self.x - 1, self.x + n + 1, self.h + 2)
        self.no_deco.update(range(self.x, self.x + n))
        self.flat(n)
        self.step(1)

    def gaps(self, widths, landing=3):
        """Pits back to back with short landings between them."""
        for i, n in enumerate(widths):
            self.gap(n)
            self.flat(landing if i + 1 < len(widths) else 5)

    def sky_bonus(self, n=6, dy=5.5):
        """A string of coins high up: only a spring's throw reaches it."""
        for i in range(n):
            self.obj("Coin", self.x - n - 2 + i + 0.5, self.h + dy)

    # Output ----------------------------------------------------------------
    def decoration(self):
        grid = super().decoration()
        if self.water:
            # Nothing of the dunes grows under the sea; the beach stays bare too.
            grid = [[0] * len(row) for row in grid]
        return grid

    def finish(self, world_props):
        if self.water:
            # The sea ends on a beach one up, where the castles stand.
            self.flat(4)
            shore = self.x
            self.step(1)
            self.flat(2)
            sea = self.h - 1 + SURFACE
            self.obj("Water", -6, -1, size=(shore + 6, sea + 1), name="sea")
            self.obj("Splash", -6, self.h - 1, size=(shore + 6, SURFACE + 0.1), name="splash")
        for o in self.objects:
            # Object properties name another object of the map by its id (its place, from 1).
            o["props"] = [(n, t, self.objects.index(v) + 1 if t == "object" else v) for n, t, v in o["props"]]
        text = super().finish(world_props)
        return text.replace("tilesets/grass.tsj", "tilesets/%s.tsj" % world_props["theme"][1])


def settings(water=False, finale=False):
    s = G.settings()
    s.update(world=("int", 2), theme=("string", "desert"), isWaterLevel=("bool", water),
             isFinishWorld=("bool", finale), music=("string", "music_sea" if water else "music_desert"), bullets=("int", 12))
    if water:
        s["background"] = ("string", "seaside")
    return s


def start(L):
    G.start(L)
    # A narrow pit first: the run is up to speed and the first jump an easy one.
    L.flat(3); L.gap(2); L.flat(4)


# --------------------------------------------------------------------------
# The levels. Land levels in the dunes, seaside levels (W) in between:
# 21 land, 22 W, 23 land, 24 land, 25 W, 26 land, 27 land, 28 W, 29 land, 30 W,
# 31 land, 32 land, 33 W, 34 land, 35 W, 36 land, 37 land, 38 W, 39 land, 40 land finale.

def level_21():
    L = Level(21, seed=2101)
    start(L)
    L.flat(4); L.gap(2); L.flat(5); L.gap(3); L.flat(6)
    L.coins(4, x=L.x - 5); L.walker(); L.flat(4)
    L.pickup("Ammo"); L.flat(4)
    L.step(1); L.flat(4); L.gap(3, land=-1); L.flat(6)
    L.turret(); L.gentle_up(); L.flat(4); L.up45(); L.flat(6)
    L.gaps([2, 3]); L.pickup("Fruit"); L.flat(4)
    checkpoint(L)
    L.boulder(); L.down45(); L.flat(4); L.gentle_down(); L.flat(4)
    L.spike_trench(); L.flat(5); L.vulture(); L.flat(6)
    L.stones(2, width=2); L.flat(4)
    L.spring(); L.sky_bonus(); L.flat(2)
    L.gap(2, land=1); L.flat(6); L.step(-1); L.flat(6)
    return L.finish(settings())


def level_22():
    L = Level(22, seed=2202, water=True)
    start(L)
    L.flat(4); L.gap(2); L.flat(6); L.coins(4, x=L.x - 5)
    L.fish_pit(3); L.flat(6)
    L.pickup("Ammo"); L.flat(4); L.gap(3); L.flat(5)
    L.spring([("isWaterspout", "bool", True)]); L.sky_bonus(); L.flat(2)
    L.stones(2, width=2); L.flat(5); L.blob(); L.flat(5)
    checkpoint(L)
    L.gaps([2, 3]); L.fish_pit(3); L.flat(6)
    L.pickup("Fruit"); L.flat(4); L.vulture(); L.flat(4)
    L.gap(3); L.flat(4); L.gap(2); L.flat(6)
    return L.finish(settings(water=True))


def level_23():
    L = Level(23, seed=2303)
    start(L)
    L.flat(3); L.gaps([3, 3]); L.pickup("Ammo"); L.flat(4)
    L.step(2); L.flat(5); L.walker(); L.flat(3); L.gap(3, land=-1); L.flat(5)
    L.pickup("Obstacle"); L.flat(6); L.turret()
    L.gentle_down(); L.flat(3); L.spike_trench(2); L.flat(5)
    checkpoint(L)
    L.bridge(3); L.flat(5); L.genie(); L.flat(3)
    L.up45(); L.up45(); L.flat(5); L.gap(2, land=-1); L.flat(4); L.gap(3, land=-1); L.flat(5)
    L.pickup("Fruit"); L.flat(4); L.boulder()
    L.lift_pit(3, "horizontal", 1.0, 1.2); L.flat(6); L.vulture(); L.flat(6)
    return L.finish(settings())


def level_24():
    L = Level(24, seed=2404)
    start(L)
    L.flat(3); L.gap(3); L.flat(3); L.gap(2, land=1); L.flat(5)
    L.walker(); L.flat(2); L.pickup("Ammo"); L.flat(4)
    L.spike_trench(2); L.flat(3); L.spike_trench(2); L.flat(5)
    L.stones(3, width=2); L.flat(5); L.turret()
    checkpoint(L)
    L.spider(); L.gaps([3, 2, 3]); L.pickup("Fruit"); L.flat(4)
    L.cannon(); L.step(1); L.flat(5); L.boulder()
    L.swing_pit(3, 15); L.flat(5); L.gentle_down(); L.down45(); L.flat(6)
    L.vulture(); L.flat(3); L.gap(3); L.flat(6)
    return L.finish(settings())


def level_25():
    L = Level(25, seed=2505, water=True)
    start(L)
    L.flat(3); L.fish_pit(3); L.flat(5); L.gap(2); L.flat(4)
    L.spring([("isWaterspout", "bool", True)]); L.sky_bonus(7); L.flat(2)
    L.pickup("Ammo"); L.flat(4); L.gaps([3, 3]); L.blob(); L.flat(4)
    L.stones(2, width=2, rise=1); L.flat(4); L.fish_pit(3); L.flat(5)
    checkpoint(L)
    L.vulture(); L.flat(3); L.bridge(3); L.flat(5)
    L.spring([("isWaterspout", "bool", True)]); L.flat(2)
    L.fish_pit(2); L.flat(3); L.fish_pit(3); L.flat(5)
    L.pickup("Fruit"); L.flat(4); L.gaps([2, 3, 2]); L.flat(4)
    return L.finish(settings(water=True))


def level_26():
    L = Level(26, seed=2606)
    start(L)
    L.flat(3); L.gap(3); L.flat(4); L.step(1); L.flat(3); L.step(1); L.flat(8)
    L.turret(); L.gap(3, land=-1); L.flat(3); L.gap(3, land=-1); L.flat(5)
    L.pickup("Ammo"); L.flat(3); L.genie(); L.walker(); L.flat(3)
    L.pickup("Magnet"); L.flat(2); L.coins(8, x=L.x); L.flat(10)
    checkpoint(L)
    L.spike_trench(2); L.flat(4); L.boulder(); L.stones(2, width=3); L.flat(4)
    L.lift_pit(3, "vertical", 2.0, 1.2); L.flat(4); L.bridge(3); L.flat(5)
    L.pickup("Fruit"); L.flat(3); L.gaps([3, 3]); L.vulture(); L.flat(5)
    L.spring([("isGiraffe", "bool", True)]); L.sky_bonus(); L.flat(2)
    return L.finish(settings())


def level_27():
    L = Level(27, seed=2707)
    start(L)
    L.flat(3); L.gaps([2, 3, 3]); L.pickup("Ammo"); L.flat(3)
    L.gentle_up(); L.up45(); L.flat(4); L.walker(); L.flat(2)
    L.gap(3, land=-1); L.flat(3); L.spike_trench(2); L.flat(4)
    L.obj("MonsterBlock", L.x + 0.5, L.h + 1); L.flat(8)
    L.turret(); L.stones(3, width=2); L.flat(4)
    checkpoint(L)
    L.shot_target("PowerBox", [("power", "string", "F")]); L.flat(6)
    L.pickup("JetpackStart"); L.flat(3)
    valley = L.x
    L.cols += [(None, 0)] * 13
    L.platform(valley + 3, L.h, 3)
    L.platform(valley + 8, L.h, 2)
    for i in range(13):
        L.obj("Coin", valley + 0.5 + i, round(L.h + 3.5 + 1.2 * (i % 4 == 0), 3))
    L.flat(4); L.pickup("JetpackEnd"); L.flat(6)
    L.boulder(); L.pickup("Fruit"); L.flat(3); L.gaps([3, 2])
    L.vulture(); L.flat(3); L.step(-1); L.flat(5)
    return L.finish(settings())


def level_28():
    L = Level(28, seed=2808, water=True)
    start(L)
    L.flat(3); L.gaps([3, 2]); L.fish_pit(3); L.flat(4)
    L.pickup("Ammo"); L.flat(3); L.vulture(); L.flat(3)
    L.spring([("isWaterspout", "bool", True)]); L.sky_bonus(); L.flat(2)
    L.lift_pit(3, "horizontal", 1.0, 1.2); L.flat(4); L.fish_pit(3); L.flat(4)
    L.stones(3, width=2); L.flat(4)
    checkpoint(L)
    L.spider(); L.fish_pit(2); L.flat(3); L.gap(3); L.flat(4)
    L.pickup("Fruit"); L.flat(3); L.blob(); L.flat(3); L.bridge(3); L.flat(4)
    L.spring([("isWaterspout", "bool", True)]); L.flat(2)
    L.gaps([3, 3]); L.fish_pit(3); L.flat(5)
    return L.finish(settings(water=True))


def level_29():
    L = Level(29, seed=2909)
    start(L)
    L.flat(3); L.gap(3); L.flat(3); L.gap(2, land=1); L.flat(3); L.gap(2, land=1); L.flat(7)
    L.turret(); L.spike_trench(2); L.flat(3); L.walker(); L.flat(2)
    L.pickup("Ammo"); L.flat(3); L.gap(3, land=-1); L.flat(3); L.gap(3, land=-1); L.flat(4)
    L.pickup("Obstacle"); L.flat(5); L.genie(); L.boulder()
    checkpoint(L)
    L.swing_pit(3, 18, speed=0.6); L.flat(4); L.lift_pit(3, "vertical", 2.0, 1.4); L.flat(4)
    L.cannon(); L.pickup("Fruit"); L.flat(3); L.gaps([3, 3, 2])
    L.vulture(); L.turret(); L.spike_trench(2); L.flat(6)
    return L.finish(settings())


def level_30():
    L = Level(30, seed=3010, water=True)
    start(L)
    L.flat(3); L.fish_pit(3); L.flat(3); L.fish_pit(3); L.flat(4)
    L.pickup("Ammo"); L.flat(3); L.gaps([3, 3, 2]); L.vulture(); L.flat(2)
    L.spring([("isWaterspout", "bool", True)]); L.sky_bonus(8); L.flat(2)
    L.stones(2, width=2); L.flat(3); L.spider()
    checkpoint(L)
    L.bridge(3); L.flat(3); L.fish_pit(3); L.flat(3); L.blob(); L.flat(3)
    L.swing_pit(3, 15); L.flat(4); L.pickup("Fruit"); L.flat(3)
    L.spring([("isWaterspout", "bool", True)]); L.flat(2)
    L.gaps([3, 2, 3]); L.fish_pit(3); L.flat(5)
    return L.finish(settings(water=True))


def level_31():
    L = Level(31, seed=3111)
    start(L)
    L.flat(3); L.gaps([3, 3]); L.step(2); L.flat(4); L.walker(); L.flat(2)
    L.pickup("Ammo"); L.flat(3); L.turret(); L.spike_trench(2); L.flat(3)
    L.down45(); L.down45(); L.flat(3); L.gap(3); L.flat(3); L.boulder()
    L.obj("MonsterBlock", L.x + 0.5, L.h + 1); L.flat(8)
    checkpoint(L)
    L.stones(3, width=2, rise=1); L.flat(3); L.genie(); L.vulture(); L.flat(3)
    L.lift_pit(3, "horizontal", 1.0, 1.4); L.flat(3); L.bridge(3); L.flat(4)
    L.pickup("Fruit"); L.flat(3); L.gap(2, land=1); L.flat(3); L.gap(3, land=-1); L.flat(5)
    L.spring(); L.sky_bonus(); L.flat(2)
    return L.finish(settings())


def level_32():
    L = Level(32, seed=3212)
    start(L)
    L.flat(3); L.gap(3); L.flat(3); L.spike_trench(2); L.flat(3); L.gap(3); L.flat(4)
    L.turret(); L.walker(); L.flat(2); L.pickup("Ammo"); L.flat(3)
    L.gentle_up(); L.gentle_up(); L.flat(4); L.gaps([3, 2, 3]); L.boulder()
    L.pickup("SpeedBoost"); L.flat(8); L.gap(3); L.flat(6)
    checkpoint(L)
    L.spider(); L.swing_pit(3, 18, speed=0.7); L.flat(4)
    L.cannon(); L.turret(); L.genie(); L.pickup("Fruit"); L.flat(3)
    L.stones(2, width=2); L.flat(3); L.spike_trench(2); L.flat(4)
    L.obj("JumpBlocker", L.x + 1, L.h, size=(2, 4)); L.flat(4)
    L.pickup("Obstacle"); L.flat(6); L.step(-1); L.flat(4); L.pickup("Obstacle"); L.flat(6)
    return L.finish(settings())


def level_33():
    L = Level(33, seed=3313, water=True)
    start(L)
    L.flat(3); L.gaps([3, 3, 3]); L.fish_pit(3); L.flat(3)
    L.pickup("Ammo"); L.flat(3); L.vulture(); L.flat(2)
    L.lift_pit(3, "vertical", 2.0, 1.4); L.flat(3); L.fish_pit(2); L.flat(3)
    L.spring([("isWaterspout", "bool", True)]); L.sky_bonus(8); L.flat(2)
    checkpoint(L)
    L.spider(); L.stones(3, width=2); L.flat(3); L.fish_pit(3); L.flat(3)
    L.pickup("Fruit"); L.flat(3); L.blob(); L.flat(2); L.bridge(3); L.flat(3)
    L.gaps([3, 2, 3]); L.spring([("isWaterspout", "bool", True)]); L.flat(2)
    L.fish_pit(3); L.flat(3); L.fish_pit(3); L.flat(5)
    return L.finish(settings(water=True))


def level_34():
    L = Level(34, seed=3414)
    start(L)
    L.flat(3); L.gap(2, land=1); L.flat(3); L.gap(2, land=1); L.flat(3); L.step(1); L.flat(4)
    L.turret(); L.gap(3, land=-1); L.flat(3); L.gap(3, land=-1); L.flat(3); L.gap(3, land=-1); L.flat(4)
    L.walker(); L.flat(2); L.pickup("Ammo"); L.flat(3); L.spike_trench(2); L.flat(3); L.boulder()
    L.obj("MonsterBlock", L.x + 0.5, L.h + 1); L.flat(8)
    checkpoint(L)
    L.swing_pit(3, 18, speed=0.7); L.flat(3); L.lift_pit(3, "horizontal", 1.0, 1.5); L.flat(3)
    L.genie(); L.vulture(); L.flat(2); L.gaps([3, 3, 3]); L.pickup("Fruit"); L.flat(3)
    L.spring([("isGiraffe", "bool", True)]); L.sky_bonus(); L.flat(2)
    L.turret(); L.spike_trench(2); L.flat(5)
    return L.finish(settings())


def level_35():
    L = Level(35, seed=3515, water=True)
    start(L)
    L.flat(3); L.fish_pit(3); L.flat(3); L.gaps([3, 3]); L.vulture(); L.flat(2)
    L.pickup("Ammo"); L.flat(3); L.spring([("isWaterspout", "bool", True)]); L.sky_bonus(8); L.flat(2)
    L.swing_pit(3, 15, speed=0.6); L.flat(3); L.fish_pit(3); L.flat(3); L.spider()
    checkpoint(L)
    L.stones(3, width=2); L.flat(3); L.bridge(3); L.flat(3); L.fish_pit(2); L.flat(3)
    L.pickup("Fruit"); L.flat(3); L.lift_pit(3, "vertical", 2.0, 1.5); L.flat(3)
    L.gaps([3, 3, 3]); L.blob(); L.flat(2)
    L.spring([("isWaterspout", "bool", True)]); L.flat(2); L.fish_pit(3); L.flat(5)
    return L.finish(settings(water=True))


def level_36():
    L = Level(36, seed=3616)
    start(L)
    L.flat(3); L.gaps([3, 3, 3]); L.step(2); L.flat(3); L.turret(); L.walker(); L.flat(2)
    L.pickup("Ammo"); L.flat(3); L.spike_trench(2); L.flat(2); L.spike_trench(2); L.flat(3)
    L.gap(3, land=-1); L.flat(3); L.gap(3, land=-1); L.flat(3); L.boulder(); L.genie()
    checkpoint(L)
    L.cannon(); L.spider(); L.swing_pit(3, 18, speed=0.8); L.flat(3)
    L.stones(3, width=2); L.flat(3); L.pickup("Fruit"); L.flat(3); L.vulture(); L.flat(2)
    L.lift_pit(3, "vertical", 2.0, 1.6); L.flat(3); L.bridge(3); L.flat(3)
    L.up45(); L.flat(3); L.gap(2, land=1); L.flat(3); L.turret(); L.gaps([3, 3])
    return L.finish(settings())


def level_37():
    L = Level(37, seed=3717)
    start(L)
    L.flat(3); L.gap(3); L.flat(3); L.spike_trench(2); L.flat(3); L.gap(2, land=1); L.flat(3)
    L.walker(); L.flat(2); L.turret(); L.pickup("Ammo"); L.flat(3)
    L.gaps([3, 3, 2, 3]); L.boulder(); L.obj("MonsterBlock", L.x + 0.5, L.h + 1); L.flat(8)
    L.shot_target("PowerBox", [("power", "string", "L")]); L.flat(6)
    checkpoint(L)
    L.genie(); L.vulture(); L.flat(2); L.swing_pit(3, 18, speed=0.8); L.flat(3)
    L.lift_pit(3, "horizontal", 1.0, 1.6); L.flat(3); L.spike_trench(2); L.flat(3)
    L.pickup("Fruit"); L.flat(3); L.gentle_down(); L.down45(); L.flat(3); L.gap(3); L.flat(3)
    L.spring(); L.sky_bonus(); L.flat(2); L.turret(); L.gaps([3, 2])
    return L.finish(settings())


def level_38():
    L = Level(38, seed=3818, water=True)
    start(L)
    L.flat(3); L.gaps([3, 3, 3]); L.fish_pit(3); L.flat(3); L.fish_pit(3); L.flat(3)
    L.pickup("Ammo"); L.flat(3); L.vulture(); L.flat(2); L.spider()
    L.spring([("isWaterspout", "bool", True)]); L.sky_bonus(8); L.flat(2)
    L.swing_pit(3, 18, speed=0.7); L.flat(3); L.lift_pit(3, "horizontal", 1.0, 1.5); L.flat(3)
    checkpoint(L)
    L.stones(3, width=2); L.flat(3); L.fish_pit(3); L.flat(3); L.bridge(3); L.flat(3)
    L.pickup("Fruit"); L.flat(3); L.gaps([3, 2, 3]); L.blob(); L.flat(2)
    L.spring([("isWaterspout", "bool", True)]); L.flat(2); L.fish_pit(3); L.flat(3); L.fish_pit(3); L.flat(5)
    return L.finish(settings(water=True))


def level_39():
    L = Level(39, seed=3919)
    start(L)
    L.flat(3); L.gaps([3, 3]); L.gap(2, land=1); L.flat(3); L.gap(2, land=1); L.flat(3)
    L.turret(); L.walker(); L.flat(2); L.spike_trench(2); L.flat(3); L.boulder()
    L.pickup("Ammo"); L.flat(3); L.gap(3, land=-1); L.flat(3); L.gap(3, land=-1); L.flat(3)
    L.spider(); L.genie(); L.vulture(); L.flat(2)
    checkpoint(L)
    L.swing_pit(3, 18, speed=0.8); L.flat(3); L.lift_pit(3, "vertical", 2.0, 1.6); L.flat(3)
    L.cannon(); L.turret(); L.pickup("Fruit"); L.flat(3); L.gaps([3, 3, 3])
    L.spike_trench(2); L.flat(3); L.obj("MonsterBlock", L.x + 0.5, L.h + 1); L.flat(8)
    L.stones(3, width=2); L.flat(3); L.turret(); L.gap(3); L.flat(5)
    return L.finish(settings())


def level_40():
    """The world's finale: the desert boss hovers ahead, dropping blobs and boulders, over
    the hardest ground of the world."""
    L = Level(40, seed=4020)
    start(L)
    # Low and far enough ahead to stand clear of the start title on the first screen.
    L.obj("Boss", L.x + 2, L.h + 4.4, [("kind", "string", "desert"), ("offsetPlayer", "float", 8.6),
                                       ("minAttackTime", "float", 1.5), ("maxAttackTime", "float", 3.0)],
          name="boss")
    L.flat(3); L.gaps([3, 3]); L.pickup("Ammo"); L.flat(3)
    L.turret(); L.spike_trench(2); L.flat(3); L.gap(2, land=1); L.flat(3)
    L.walker(); L.flat(2); L.gaps([3, 3, 3]); L.pickup("Fruit"); L.flat(3)
    L.stones(3, width=2); L.flat(6); L.genie(); L.vulture(); L.flat(2)
    checkpoint(L)
    L.pickup("Ammo"); L.flat(3); L.swing_pit(3, 18, speed=0.8); L.flat(3)
    L.lift_pit(3, "horizontal", 1.0, 1.6); L.flat(3); L.spike_trench(2); L.flat(3)
    L.spring([("isGiraffe", "bool", True)]); L.sky_bonus(); L.flat(2)
    L.pickup("Fruit"); L.flat(3); L.gap(3, land=-1); L.flat(3); L.gap(3, land=-1); L.flat(3)
    L.turret(); L.gaps([3, 2, 3]); L.flat(4)
    return L.finish(settings(finale=True))


def checkpoint(L):
    G.checkpoint(L)


LEVELS = {n: globals()["level_%d" % n] for n in range(FIRST, LAST + 1)}


def stars_from_figures(text, number):
    """Moves the star thresholds to 30 / 60 / 90 % of the bot's best score, rounded down to
    tens, when the level has a winning solution."""
    if not FIGURES.exists():
        return text
    row = json.loads(FIGURES.read_text()).get("Level_%d" % number)
    if not row or not row.get("won") or row.get("score", 0) < 100:
        return text
    best = row["score"]
    thresholds = [max(10, int(best * f) // 10 * 10) for f in (0.3, 0.6, 0.9)]
    # Keep the generator's layout (rows of tiles on a line): edit the three values in place.
    lines = text.split("\n")
    for i, line in enumerate(lines):
        for k in (1, 2, 3):
            if '"name": "star%d"' % k in line:
                for j in range(i, min(i + 4, len(lines))):
                    if '"value":' in lines[j]:
                        indent = lines[j][:len(lines[j]) - len(lines[j].lstrip())]
                        lines[j] = indent + '"value": %d' % thresholds[k - 1]
                        break
    return "\n".join(lines)


def restar_figures(numbers):
    """The stars a solution earns follow from its score and the thresholds just written."""
    if not FIGURES.exists():
        return
    figures = json.loads(FIGURES.read_text())
    for n in numbers:
        row = figures.get("Level_%d" % n)
        if not row or not row.get("won"):
            continue
        props = {p["name"]: p["value"] for p in json.loads((HERE / f"Level_{n}.tmj").read_text())["properties"]}
        row["stars"] = sum(row["score"] >= props["star%d" % k] for k in (1, 2, 3))
    FIGURES.write_text(json.dumps(figures, indent=2, sort_keys=True) + "\n")


def main(args):
    numbers = [int(a) for a in args] if args else list(LEVELS)
    for n in numbers:
        text = stars_from_figures(LEVELS[n](), n)
        (HERE / f"Level_{n}.tmj").write_text(text)
        print(f"Level_{n}.tmj: {json.loads(text)['width']} tiles")
    restar_figures(numbers)


if __name__ == "__main__":
    main(sys.argv[1:])
