#!/usr/bin/env python3
"""Writes the levels of world 3 (Level_41 ... Level_60): snow fields, the ice caves and the
dark castle at the end, ship levels among them. Built from the placement helpers of
generate_levels.py, within the same jump envelope.

    python3 generate_world3.py            # every level of the world
    python3 generate_world3.py 41 47      # only these

Star thresholds come from the level bot's best score (solutions/figures.json) once a level
has been solved; before that, from the coins (as the first world does).
"""
import json
import math
import re
import sys
from pathlib import Path

import generate_levels as G
from generate_levels import Level
from generate_world2 import restar_figures

HERE = Path(__file__).resolve().parent
FIGURES = HERE / "solutions" / "figures.json"

SHIP = {43, 46, 49, 52, 55, 58}
# The look of each stretch of the world: snow fields, ice caves, the dark castle.
THEMES = {n: "snow" if n <= 47 else "ice" if n <= 54 else "castle" for n in range(41, 61)}
MUSIC = {"snow": "music_frost", "ice": "music_frost", "castle": "music_castle"}
# Whose creatures live where: the ice fields have the snow world's frozen, the castle has them
# haunted (the same bodies, so a level plays the same).
CREATURES = {"snow": "snow", "ice": "ice", "castle": "castle"}


def kind(theme, what):
    return ("kind", "string", f"{CREATURES[theme]}_{what}")


class Builder:
    """One world-3 level: the helpers of generate_levels plus the combinations this world
    is made of. Every piece leaves flat ground under the cursor."""

    def __init__(self, number):
        self.n = number
        self.L = Level(number - 40, seed=number * 7919)
        self.theme = THEMES[number]
        self.hard = (number - 41) / 19.0   # 0 at the first level, 1 at the finale
        # Tiles taken off the run between pieces: the later levels come at the runner faster.
        self.squeeze = 0 if number <= 44 else 1 if number <= 50 else 2

    def run(self, n):
        """Flat ground between pieces, `squeeze` tiles shorter later in the world (never under 2)."""
        self.L.flat(max(2, n - self.squeeze))

    def pace(self, base):
        """A mover's speed, up to twice `base` at the finale; few digits, as Tiled writes them."""
        return round(base * (1 + self.hard), 2)

    # Pieces ----------------------------------------------------------------
    def start(self):
        G.start(self.L)
        self.L.coins(4, x=self.L.x - 5)

    def gaps(self, *widths):
        """Pits in a row with short run-ups, the run-up shrinking as the world goes on: from
        the middle of the world a pit's landing is the next one's take-off."""
        L = self.L
        run = 3 if self.hard < 0.5 else 2
        for w in widths:
            L.gap(w)
            L.flat(run)

    def staircase(self, ups=2, tread=3):
        L = self.L
        for _ in range(ups):
            L.step(1); self.run(tread)
        L.gap(3, land=-1); self.run(4)

    def gap_up_down(self):
        L = self.L
        L.gap(2, land=1); self.run(4); L.gap(3, land=-1); self.run(5)

    def slopes(self):
        L = self.L
        L.up45(); L.flat(3); L.gentle_up(); L.flat(4); L.coins(3, x=L.x - 4)
        L.down45(); L.flat(2); L.gentle_down(); L.flat(5)

    def ice_stones(self, count=3, rise=1):
        L = self.L
        L.stones(count, width=2, rise=rise); self.run(5)

    def walker(self, dx=-2.5, rng=2.0, speed=0.04):
        L = self.L
        self.run(6)
        L.obj("Enemy", L.x + dx, L.h + 1, [kind(self.theme, "walker"), ("motionType", "string", "horizontal"),
                                            ("range", "float", rng), ("speed", "float", speed)])
        self.run(4)

    def turret(self):
        L = self.L
        self.run(8)
        L.obj("Enemy", L.x - 0.5, L.h + 1, [kind(self.theme, "turret")])
        self.run(6)

    def flyer(self):
        L = self.L
        self.run(4)
        # At the bullet's height: shoot it or jump it.
        L.obj("Enemy", L.x + 3, L.h + 0.4, [kind(self.theme, "flyer")])
        self.run(8)

    def faller_over_gap(self):
        L = self.L
        self.run(4)
        L.obj("Enemy", L.x + 2, L.h + 5, [kind(self.theme, "faller")])
        L.flat(6); L.gap(2); self.run(6)

    def rider_gap(self):
        """A rider bobbing just past a pit: jump the pit, then time the rider."""
        L = self.L
        L.gap(2); L.flat(3)
        # Its lowest point at the bullet's height; it rises 1.5 into the landing.
        L.obj("Enemy", L.x + 2, L.h + 0.4, [kind(self.theme, "rider")])
        self.run(8)

    def obstacle(self, then_gap=0):
        L = self.L
        self.run(3); L.pickup("Obstacle"); self.run(5)
        if then_gap:
            L.gap(then_gap); self.run(5)

    def spikes_trench(self):
        L = self.L
        L.step(-1); L.obj("Spikes", L.x, L.h, size=(2, 1)); L.arc(L.x - 1, L.x + 3, L.h + 2)
        L.no_deco.update({L.x, L.x + 1}); self.run(2); L.step(1); self.run(6)

    def spring_ledge(self):
        """A spring up onto a plateau two tiles higher."""
        L = self.L
        L.flat(2)
        L.pickup("Spring", [("force", "float", 750.0)]); L.flat(2)
        L.step(2); L.flat(8); L.coins(4, x=L.x - 6)
        L.gentle_down(); L.gentle_down(); L.flat(5)

    def secret_ledge(self):
        """A strong spring throws the runner onto a high shelf of coins; jumping over the
        spring keeps to the ground below, which has head room for a full jump."""
        L = self.L
        L.flat(3)
        sx = L.x
        L.obj("Spring", sx + 0.5, L.h + 1, [("force", "float", 900.0)])
        L.flat(1)
        L.flat(4)
        top = L.h + 5
        L.platform(L.x, top, 10)
        for i in range(8):
            L.obj("Coin", L.x + 1.5 + i, top + 1)
        L.flat(10)
        L.flat(8)

    def bridge_lift(self):
        L = self.L
        L.bridge(3); self.run(3)
        L.lift_pit(3, "vertical", 2.0, self.pace(1.0)); self.run(5)

    def swing(self, degrees=15):
        L = self.L
        L.swing_pit(3, degrees, speed=self.pace(0.5)); self.run(6)

    def lift_h(self):
        L = self.L
        L.lift_pit(3, "horizontal", 1.0, self.pace(1.0)); self.run(6)

    def cannon(self):
        L = self.L
        L.flat(2); L.cannon(); L.flat(2)

    def giraffe(self):
        L = self.L
        L.spring([("isGiraffe", "bool", True)]); L.flat(2)

    def jetpack_valley(self, width=15):
        L = self.L
        L.pickup("JetpackStart"); L.flat(4)
        valley = L.x
        L.cols += [(None, 0)] * width
        L.platform(valley + 3, L.h, 4)
        L.platform(valley + 9, L.h + 1, 3)
        for i in range(width):
            L.obj("Coin", valley + 0.5 + i, round(L.h + 3 + 1.5 * math.sin(i / 2.5), 3))
        L.flat(4); L.pickup("JetpackEnd"); L.flat(8)

    def spider(self):
        L = self.L
        L.flat(4)
        x = L.x
        spider = L.obj("MonsterIV", x + 7, L.h + 4.5)
        L.objects.append({"cls": "DetectMonsterFalling", "x": x, "y": L.h, "size": (1, 4), "name": "spiderDetect",
                          "props": [("monsterIV", "object", spider)]})
        L.flat(12)

    def pen(self):
        """A walker in its pen: a pipe behind, a step ahead."""
        L = self.L
        L.flat(2)
        L.obj("MonsterPipe", L.x + 0.5, L.h + 1)
        L.flat(3)
        L.obj("MonsterWalk", L.x + 3, L.h + 1)
        L.flat(6)
        L.step(2); L.flat(6); L.step(-1); L.flat(3); L.step(-1); L.flat(5)

    def surprise(self):
        L = self.L
        L.flat(6)
        inner = L.obj("Enemy", L.x + 0.5, L.h + 1, [kind(self.theme, "walker"), ("range", "float", 1.5)],
                      name="surprise")
        L.objects.append({"cls": "MonsterBlock", "x": L.x + 0.5, "y": L.h + 1, "size": None, "name": "block",
                          "props": [("BlockMonster", "object", inner)]})
        L.flat(8)

    def snake(self):
        L = self.L
        L.flat(4)
        x = L.x
        snake = L.obj("Snake", x + 5, L.h + 1, name="snake")
        hole = L.obj("Marker", x + 13, L.h + 1, name="snakeHole")
        L.objects.append({"cls": "BeholdSnake", "x": x, "y": L.h, "size": (1, 4), "name": "beholder",
                          "props": [("snakeObj", "object", snake), ("targetForSnake", "object", hole),
                                    ("speed", "float", 0.8)]})
        L.flat(14)

    def blocker_run(self):
        """No jumps after this: flat ground, drops and an obstacle to shoot."""
        L = self.L
        L.obj("JumpBlocker", L.x + 1, L.h, size=(2, 4)); L.flat(4)
        L.pickup("SpeedBoost"); L.flat(6); L.step(-1); L.flat(5)
        L.pickup("Obstacle"); L.flat(5); L.pickup("Fruit"); L.flat(4)

    def power(self, letter):
        L = self.L
        L.flat(2); L.shot_target("PowerBox", [("power", "string", letter)]); L.flat(5)

    def magnet_run(self):
        L = self.L
        L.pickup("Magnet"); L.flat(2); L.coins(8, x=L.x); L.flat(10)

    def boss(self, offset_x, height=3.4, lo=2.0, hi=4.0, ahead=8.6):
        """The boss hovers `height` above the run line (the body's middle), out of the way, and
        `ahead` of the player: far enough right that the first screen shows it clear of the
        start title, which covers the middle of the top."""
        L = self.L
        L.obj("Boss", offset_x, L.h + 1 + height, [("kind", "string", CREATURES[self.theme]),
                                                   ("minAttackTime", "float", lo), ("maxAttackTime", "float", hi),
                                                   ("offsetPlayer", "float", ahead)], name="boss")

    def checkpoint(self):
        G.checkpoint(self.L)

    def pickup(self, cls):
        self.L.pickup(cls); self.run(4)

    # Output -----------------------------------------------------------------
    def settings(self):
        s = G.settings()
        s.update(world=("int", 3), theme=("string", self.theme), isShipLevel=("bool", self.n in SHIP),
                 isFinishWorld=("bool", self.n == 60), bullets=("int", 10 if self.n < 50 else 15))
        s["music"] = ("string", MUSIC[self.theme])
        return s

    def finish(self):
        # Object properties name other objects by their id, the place in the list from 1.
        ids = {id(o): i for i, o in enumerate(self.L.objects, start=1)}
        for o in self.L.objects:
            o["props"] = [(n, t, ids[id(v)] if t == "object" else v) for n, t, v in o["props"]]
        text = self.L.finish(self.settings())
        # One tileset per map, the level's theme.
        text = text.replace('"tilesets/grass.tsj"', f'"tilesets/{self.theme}.tsj"')
        return restar(text, self.n)


def restar(text, n):
    """Star thresholds from the bot's best score, when the level has been solved."""
    if not FIGURES.exists():
        return text
    row = json.loads(FIGURES.read_text()).get(f"Level_{n}")
    if not row or not row.get("won"):
        return text
    best = int(row["score"])
    stars = [max(10, int(best * f) // 10 * 10) for f in (0.35, 0.65, 0.9)]
    # Patched in place to keep the file's layout (tile rows one to a line).
    for name, value in zip(("star1", "star2", "star3"), stars):
        text, k = re.subn(r'("name": "%s",\s*"type": "int",\s*"value": )\d+' % name, r"\g<1>%d" % value, text)
        assert k == 1, name
    return text


# --------------------------------------------------------------------------
# The levels. Each is a sequence of pieces; the later ones pack them tighter and mix more.

def level_41():
    b = Builder(41); L = b.L
    b.start(); L.flat(4)
    b.gaps(2, 3); b.walker(); b.slopes(); b.pickup("Ammo")
    b.ice_stones(2); b.turret(); b.faller_over_gap()
    b.checkpoint()
    b.spring_ledge(); b.obstacle(then_gap=2); b.flyer(); b.pickup("Fruit")
    b.staircase(); b.gaps(3, 2); L.flat(4)
    return b.finish()


def level_42():
    b = Builder(42); L = b.L
    b.start(); L.flat(4)
    b.gaps(3, 2, 3); b.rider_gap(); b.bridge_lift(); b.pickup("Ammo")
    b.spikes_trench(); b.walker(rng=3.0); b.swing(12)
    b.checkpoint()
    b.secret_ledge(); b.gap_up_down(); b.turret(); b.pickup("Fruit")
    b.ice_stones(3); b.surprise(); b.gaps(2); L.flat(4)
    return b.finish()


def level_43():  # ship
    b = Builder(43); L = b.L
    b.start(); L.flat(4)
    b.gaps(2, 3, 2); b.flyer(); b.lift_h(); b.pickup("Ammo")
    b.staircase(); b.faller_over_gap(); b.magnet_run()
    b.checkpoint()
    b.gap_up_down(); b.spring_ledge(); b.walker(); b.pickup("Fruit")
    b.swing(15); b.gaps(3, 3); L.flat(4)
    return b.finish()


def level_44():
    b = Builder(44); L = b.L
    b.start(); L.flat(4)
    b.power("S"); b.gaps(3, 2); b.pen(); b.pickup("Ammo")
    b.obstacle(then_gap=3); b.spider(); b.slopes()
    b.checkpoint()
    b.cannon(); b.walker(rng=3.0, speed=0.05); b.bridge_lift(); b.pickup("Fruit")
    b.turret(); b.spikes_trench(); b.gaps(2, 3); L.flat(4)
    return b.finish()


def level_45():
    b = Builder(45); L = b.L
    b.start(); L.flat(4)
    b.gaps(3, 3); b.rider_gap(); b.ice_stones(3, rise=0); b.pickup("Ammo")
    b.jetpack_valley(); b.surprise(); b.faller_over_gap()
    b.checkpoint()
    b.giraffe(); b.gap_up_down(); b.snake(); b.pickup("Fruit")
    b.swing(18); b.walker(); b.gaps(3); L.flat(4)
    return b.finish()


def level_46():  # ship
    b = Builder(46); L = b.L
    b.start(); L.flat(4)
    b.gaps(3, 2, 3); b.lift_h(); b.turret(); b.pickup("Ammo")
    b.secret_ledge(); b.staircase(3); b.flyer()
    b.checkpoint()
    b.bridge_lift(); b.spikes_trench(); b.rider_gap(); b.pickup("Fruit")
    b.ice_stones(3); b.gaps(3, 3); L.flat(4)
    return b.finish()


def level_47():
    b = Builder(47); L = b.L
    b.start(); L.flat(4)
    b.power("M"); b.gaps(3, 3); b.pen(); b.pickup("Ammo")
    b.cannon(); b.spider(); b.obstacle(then_gap=3)
    b.checkpoint()
    b.gap_up_down(); b.magnet_run(); b.walker(rng=3.0, speed=0.05); b.pickup("Fruit")
    b.swing(20); b.faller_over_gap(); b.blocker_run()
    return b.finish()


def level_48():
    b = Builder(48); L = b.L
    b.start(); L.flat(4)
    b.gaps(2, 3, 3); b.surprise(); b.lift_h(); b.pickup("Ammo")
    b.jetpack_valley(); b.turret(); b.spikes_trench()
    b.checkpoint()
    b.giraffe(); b.snake(); b.staircase(3); b.pickup("Fruit")
    b.rider_gap(); b.bridge_lift(); b.gaps(3); L.flat(4)
    return b.finish()


def level_49():  # ship
    b = Builder(49); L = b.L
    b.start(); L.flat(4)
    b.gaps(3, 3, 2); b.flyer(); b.ice_stones(3); b.pickup("Ammo")
    b.swing(18); b.secret_ledge(); b.walker(speed=0.05)
    b.checkpoint()
    b.gap_up_down(); b.lift_h(); b.faller_over_gap(); b.pickup("Fruit")
    b.spikes_trench(); b.turret(); b.gaps(3, 3); L.flat(4)
    return b.finish()


def level_50():
    b = Builder(50); L = b.L
    b.start(); L.flat(4)
    b.boss(40, lo=3.0, hi=5.0)
    b.gaps(3, 2); b.walker(); b.pen(); b.pickup("Ammo")
    b.cannon(); b.obstacle(then_gap=3); b.rider_gap()
    b.checkpoint()
    b.spider(); b.bridge_lift(); b.surprise(); b.pickup("Fruit")
    # Wider treads and room after the stairs: the boss's drops land here too.
    b.staircase(2, tread=4); L.flat(3); b.swing(20); b.gaps(3, 3); L.flat(4)
    return b.finish()


def level_51():
    b = Builder(51); L = b.L
    b.start(); L.flat(4)
    b.power("F"); b.gaps(3, 3, 3); b.slopes(); b.staircase(3); b.turret(); b.pickup("Ammo")
    b.jetpack_valley(); b.spikes_trench(); b.walker(rng=3.0, speed=0.05)
    b.checkpoint()
    b.secret_ledge(); b.lift_h(); b.faller_over_gap(); b.pickup("Fruit")
    b.snake(); b.gap_up_down(); b.ice_stones(3, rise=0); L.flat(4)
    return b.finish()


def level_52():  # ship
    b = Builder(52); L = b.L
    b.start(); L.flat(4)
    b.gaps(3, 3); b.rider_gap(); b.bridge_lift(); b.pickup("Ammo")
    b.flyer(); b.staircase(3); b.swing(22)
    b.checkpoint()
    b.spring_ledge(); b.turret(); b.gaps(3, 2, 3); b.pickup("Fruit")
    b.lift_h(); b.walker(speed=0.05); b.faller_over_gap(); L.flat(4)
    return b.finish()


def level_53():
    b = Builder(53); L = b.L
    b.start(); L.flat(4)
    b.power("L"); b.gaps(3, 3); b.pen(); b.surprise(); b.pickup("Ammo")
    b.cannon(); b.spider(); b.ice_stones(3); b.staircase(3)
    b.checkpoint()
    b.giraffe(); b.gap_up_down(); b.obstacle(then_gap=3); b.pickup("Fruit")
    b.snake(); b.swing(22); b.blocker_run()
    return b.finish()


def level_54():
    b = Builder(54); L = b.L
    b.start(); L.flat(4)
    b.gaps(3, 3, 3); b.walker(rng=3.0, speed=0.05); b.lift_h(); b.pickup("Ammo")
    b.jetpack_valley(); b.rider_gap(); b.spikes_trench()
    b.checkpoint()
    b.secret_ledge(); b.bridge_lift(); b.turret(); b.pickup("Fruit")
    b.staircase(3); b.faller_over_gap(); b.gaps(3, 3); L.flat(4)
    return b.finish()


def level_55():  # ship
    b = Builder(55); L = b.L
    b.start(); L.flat(4)
    b.boss(40, lo=2.0, hi=4.0)
    b.gaps(3, 3); b.flyer(); b.swing(24); b.pickup("Ammo")
    # No stepping stones under this boss: a faller it drops on one would close the way.
    b.gaps(3, 3); b.gap_up_down(); b.staircase(3); b.lift_h()
    b.checkpoint()
    b.magnet_run(); b.rider_gap(); b.spikes_trench(); b.pickup("Fruit")
    b.bridge_lift(); b.walker(speed=0.05); b.gaps(3, 3, 3); L.flat(4)
    return b.finish()


def level_56():
    b = Builder(56); L = b.L
    b.start(); L.flat(4)
    b.power("X"); b.gaps(3, 3); b.pen(); b.turret(); b.pickup("Ammo")
    b.cannon(); b.spider(); b.surprise(); b.obstacle(then_gap=3)
    b.checkpoint()
    b.giraffe(); b.snake(); b.swing(25); b.pickup("Fruit")
    b.staircase(3); b.faller_over_gap(); b.blocker_run()
    return b.finish()


def level_57():
    b = Builder(57); L = b.L
    b.start(); L.flat(4)
    b.gaps(3, 3, 3); b.rider_gap(); b.lift_h(); b.walker(rng=3.0, speed=0.06); b.pickup("Ammo")
    b.jetpack_valley(); b.secret_ledge(); b.spikes_trench(); b.staircase(3)
    b.checkpoint()
    b.bridge_lift(); b.gap_up_down(); b.turret(); b.pickup("Fruit")
    b.ice_stones(3); b.swing(25); b.faller_over_gap(); b.gaps(3, 3); L.flat(4)
    return b.finish()


def level_58():  # ship
    b = Builder(58); L = b.L
    b.start(); L.flat(4)
    b.boss(40, lo=1.8, hi=3.5)
    b.gaps(3, 3, 3); b.flyer(); b.bridge_lift(); b.pickup("Ammo")
    b.staircase(3); b.lift_h(); b.rider_gap(); b.spikes_trench()
    b.checkpoint()
    b.spring_ledge(); b.swing(25); b.walker(speed=0.06); b.pickup("Fruit")
    b.gap_up_down(); b.ice_stones(3); L.flat(2); b.gaps(3, 2, 3); L.flat(4)
    return b.finish()


def level_59():
    b = Builder(59); L = b.L
    b.start(); L.flat(4)
    b.power("Z"); b.gaps(3, 3, 3); b.pen(); b.surprise(); b.pickup("Ammo")
    b.cannon(); b.spider(); b.secret_ledge(); b.lift_h()
    b.checkpoint()
    b.giraffe(); b.snake(); b.bridge_lift(); b.turret(); b.staircase(3); b.pickup("Fruit")
    b.swing(25); b.spikes_trench(); b.faller_over_gap(); b.gaps(3, 3); L.flat(4)
    return b.finish()


def level_60():
    """The finale: the strongest boss over the whole run, every mechanism, a jump blocker on
    the last stretch before the castles."""
    b = Builder(60); L = b.L
    b.start(); L.flat(4)
    b.boss(30, lo=1.2, hi=2.6)
    b.power("K"); b.gaps(3, 3, 3); b.walker(rng=3.0, speed=0.06); b.rider_gap(); b.pickup("Ammo")
    b.jetpack_valley(); b.pen(); b.spider(); b.lift_h(); b.surprise()
    b.checkpoint()
    b.cannon(); b.secret_ledge(); b.bridge_lift(); b.snake(); b.pickup("Fruit")
    b.giraffe(); b.swing(25); b.staircase(3); b.turret(); b.spikes_trench()
    b.faller_over_gap(); b.gap_up_down(); b.blocker_run()
    return b.finish()


LEVELS = {n: globals()[f"level_{n}"] for n in range(41, 61)}


def main(args):
    for theme in sorted(set(THEMES.values())):
        path = HERE / "tilesets" / f"{theme}.tsj"
        path.write_text(json.dumps(dict(sorted(G.tileset(theme).items())), indent=1) + "\n")
    numbers = [int(a) for a in args] if args else list(LEVELS)
    for n in numbers:
        text = LEVELS[n]()
        (HERE / f"Level_{n}.tmj").write_text(text)
        m = json.loads(text)
        print(f"Level_{n}.tmj: {m['width']} tiles" + (" (ship)" if n in SHIP else ""))
    # The stars the stored solutions earn follow the thresholds just written.
    restar_figures(numbers)


if __name__ == "__main__":
    main(sys.argv[1:])
