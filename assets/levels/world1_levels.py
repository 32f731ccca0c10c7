"""World 1, levels 6-20: each level brings one thing in alone, then mixes it with what came
before; the rests after the peaks are shorter and gentler. Written by generate_levels.py
(python3 generate_levels.py 6 7 ...).
"""
import math

from generate_levels import Level, checkpoint, settings, start


class World1(Level):
    """Level with the creatures and secrets of world 1 placed the way the README describes."""

    def props(self, names, x0=0):
        """Decoration standing on the start's flat ground from x0 on, one tile each ("" skips
        one): each level's first screen has a look of its own."""
        if not hasattr(self, "fixed"):
            self.fixed = {}
        for i, name in enumerate(names):
            if name:
                self.fixed[x0 + i] = "deco_" + name

    def decoration(self):
        grid = super().decoration()
        for x, name in getattr(self, "fixed", {}).items():
            grid[len(grid) - 1 - self.height_at(x)][x] = self.gid(name)
        return grid

    @staticmethod
    def gid(name):
        from generate_levels import GID
        return GID[name]

    def ref(self, o):
        return self.objects.index(o) + 1

    def walker(self, dx=0.5, rng=2.0, speed=0.03):
        self.obj("Enemy", self.x + dx, self.h + 1, [("motionType", "string", "horizontal"),
                                                    ("range", "float", rng), ("speed", "float", speed)])

    def stander(self, dx=0.5):
        self.obj("Enemy", self.x + dx, self.h + 1, [("motionType", "string", "stationary")])

    def kind(self, kind, dx=0.5, dy=1.0, props=()):
        return self.obj("Enemy", self.x + dx, self.h + dy, [("kind", "string", kind)] + list(props))

    def bee(self, dx=0.5):
        # In the bullet's path: shoot it or jump it.
        self.kind("grass_flyer", dx, 0.4)

    def chestnut(self, dx=3.0):
        self.kind("grass_faller", dx, 4.5)

    def ladybird(self, dx=0.5):
        # Its point is the low end of its ride, at the bullet's height.
        self.kind("grass_rider", dx, 0.4)

    def seed_plant(self, dx=0.5):
        self.kind("grass_turret", dx)

    def blob(self, dx=0.5):
        self.obj("MonsterV", self.x + dx, self.h + 1)

    def spider(self):
        """A spider over the run line 7 ahead, dropped as the player passes under its detector."""
        s = self.obj("MonsterIV", self.x + 7, self.h + 4.5)
        self.obj("DetectMonsterFalling", self.x, self.h, [("monsterIV", "object", self.ref(s))], size=(1, 4))

    def fish_pit(self, n=3):
        """A pit with a fish in it that leaps as the player comes near."""
        x = self.x
        self.gap(n)
        f = self.obj("MonsterFish", x + n / 2, self.h - 0.4)
        self.obj("MonsterFishDetect", x - 5.5 + n / 2, self.h, [("monster", "object", self.ref(f))], size=(1, 4))

    def surprise(self, dx=0.5):
        w = self.kind("grass_walker", dx, props=[("range", "float", 1.5)])
        self.obj("MonsterBlock", self.x + dx, self.h + 1, [("BlockMonster", "object", self.ref(w))])

    def walker_pen(self, n=8):
        """A monster walker between a pipe and a step up of 2, which holds it in."""
        self.obj("MonsterPipe", self.x + 0.5, self.h + 1)
        self.flat(n // 2)
        self.obj("MonsterWalk", self.x, self.h + 1)
        self.flat(n - n // 2)
        self.step(2)

    def snake(self):
        """A snake lying ahead that slides towards a point further on once the player passes."""
        s = self.obj("Snake", self.x + 5, self.h + 1)
        m = self.obj("Marker", self.x + 13, self.h + 1)
        self.obj("BeholdSnake", self.x, self.h, [("snakeObj", "object", self.ref(s)),
                                                 ("targetForSnake", "object", self.ref(m)),
                                                 ("speed", "float", 0.8)], size=(1, 4))

    def spikes_trench(self):
        self.step(-1)
        self.obj("Spikes", self.x, self.h, size=(2, 1))
        self.arc(self.x - 1, self.x + 3, self.h + 2)
        self.no_deco.update({self.x, self.x + 1})
        self.flat(2)
        self.step(1)

    def spikes_flat(self):
        self.obj("Spikes", self.x + 3, self.h, size=(1, 0.5))
        self.arc(self.x + 2, self.x + 5, self.h + 1, count=4)
        self.no_deco.add(self.x + 3)
        self.flat(7)

    def loft(self, n=8):
        """A secret: a pillar 2 high whose top leads by a jump onto a shelf 1 higher, with coins
        and a fruit; the main route drops off the pillar and runs on underneath."""
        self.step(2)
        self.flat(3)
        top = self.h
        self.step(-2)
        self.flat(2)
        x = self.x
        self.platform(x, top + 1, n)
        self.arc(x - 3, x + 1, top + 1, 1)
        for i in range(n - 2):
            self.obj("Coin", x + 1.5 + i, top + 2)
        self.obj("Fruit", x + n - 0.5, top + 2)
        self.flat(n + 4)

    def wheel(self, dx=0, dy=5.0, speed=0.5):
        self.obj("RotateAround", self.x + dx, self.h + dy, [("speed", "float", speed)])

    def jetpack_valley(self, n=15):
        """A valley crossed on the jetpack; without it, stones at jump distance."""
        self.pickup("JetpackStart")
        self.flat(4)
        v = self.x
        self.cols += [(None, 0)] * n
        self.platform(v + 3, self.h, 4)
        self.platform(v + 9, self.h + 1, 3)
        for i in range(n):
            self.obj("Coin", v + 0.5 + i, round(self.h + 3 + 1.5 * math.sin(i / 2.5), 3))
        self.flat(4)
        self.pickup("JetpackEnd")
        self.flat(8)


def level(number, seed, theme):
    L = World1(number, seed)
    L.theme = theme
    start(L)
    return L


def finish(L, last=False):
    s = settings()
    s["theme"] = ("string", L.theme)
    if last:
        s["isFinishWorld"] = ("bool", True)
    return L.finish(s)


# 6: a breather after the first peak: rolling meadow, pits, bridges, one magnet run.
def level_6():
    L = level(6, 66, "hills")
    L.coins(4, x=L.x - 5)
    L.gentle_up(); L.flat(5); L.gentle_down(); L.flat(4)
    L.gap(2); L.flat(6); L.bridge(2); L.flat(6)
    L.pickup("Ammo"); L.flat(4)
    L.gentle_up(); L.gentle_up(); L.flat(4); L.coins(3, x=L.x - 4); L.down45(); L.flat(3); L.down45(); L.flat(6)
    checkpoint(L)
    L.flat(4); L.gap(3); L.flat(5); L.pickup("Fruit"); L.flat(5)
    L.pickup("Magnet"); L.flat(2); L.coins(8, x=L.x); L.flat(10)
    L.bridge(3); L.flat(6); L.step(1); L.flat(6); L.gap(2, land=-1); L.flat(6)
    return finish(L)


# 7: bees alone: they hover at head height over flat ground, to jump over or shoot.
def level_7():
    L = level(7, 77, "forest")
    L.props(["fence", "fence", "", "mushroom", "", "", "", "", "", "", "mushroom", "mushroom"])
    L.flat(4); L.gap(2); L.flat(8)
    L.bee(); L.flat(10)
    L.pickup("Ammo"); L.flat(6)
    L.step(1); L.flat(8); L.bee(); L.flat(8)
    L.gap(2); L.flat(6); L.bee(dx=0.5); L.flat(3); L.bee(dx=2.5); L.flat(8)
    checkpoint(L)
    L.flat(4); L.stones(2, width=3); L.flat(10)
    L.bee(); L.flat(6); L.pickup("Fruit"); L.flat(4)
    L.step(-1); L.flat(6); L.loft(); L.flat(4)
    L.gap(3); L.flat(6); L.bee(); L.flat(8)
    return finish(L)


# 8: lifts: a horizontal one, then rising ones, then a ladybird riding up and down.
def level_8():
    L = level(8, 88, "grass")
    L.props(["flower", "fence", "fence", "fence", "flower", "", "", "", "flower", "fence", "fence", "flower"])
    L.flat(4); L.gap(2); L.flat(6)
    L.lift_pit(3, "horizontal", 1.0, 1.0); L.flat(8)
    L.pickup("Ammo"); L.flat(4)
    L.lift_pit(3, "vertical", 2.0, 1.0); L.flat(6)
    L.step(1); L.flat(6); L.lift_pit(3, "horizontal", 1.0, 1.2); L.flat(6)
    checkpoint(L)
    L.flat(4); L.ladybird(dx=3); L.flat(8)
    L.lift_pit(3, "vertical", 2.0, 1.4); L.flat(4); L.lift_pit(3, "vertical", 2.0, 1.0); L.flat(6)
    L.pickup("Fruit"); L.flat(4); L.gentle_down(); L.flat(6)
    L.ladybird(dx=3); L.flat(8); L.gap(2); L.flat(8)
    return finish(L)


# 9: spiders dropping into the way, between stones and spikes.
def level_9():
    L = level(9, 99, "caves")
    L.flat(2); L.step(1); L.flat(4); L.gap(2); L.flat(4)
    L.spider(); L.flat(14)
    L.pickup("Ammo"); L.flat(4); L.pickup("Stone"); L.flat(8)
    L.spikes_trench(); L.flat(6)
    L.spider(); L.flat(12)
    checkpoint(L)
    L.flat(4); L.up45(); L.flat(6); L.spikes_flat(); L.pickup("Fruit"); L.flat(4)
    L.spider(); L.flat(10); L.pickup("Stone"); L.flat(6)
    L.down45(); L.flat(4); L.gap(3); L.flat(6); L.spikes_trench(); L.flat(8)
    return finish(L)


# 10: the first half's peak: swinging bars, chestnuts dropping, the wheel in the hills.
def level_10():
    L = level(10, 1010, "dusk")
    L.flat(2); L.wheel(dx=2); L.flat(4); L.gap(2); L.flat(6)
    L.swing_pit(3, 12); L.flat(8)
    L.chestnut(); L.flat(8); L.pickup("Ammo"); L.flat(4)
    L.up45(); L.flat(4); L.swing_pit(3, 16, 0.6); L.flat(6)
    L.walker(dx=3.5); L.flat(8); L.down45(); L.flat(4)
    L.stones(2, width=2); L.flat(6)
    checkpoint(L)
    L.flat(4); L.chestnut(); L.flat(6); L.bridge(3); L.flat(6)
    L.pickup("Fruit"); L.flat(4); L.swing_pit(3, 20, 0.6); L.flat(6)
    L.bee(); L.flat(6); L.wheel(dx=2, dy=6); L.gentle_up(); L.flat(4); L.chestnut(dx=2); L.flat(6)
    L.spikes_trench(); L.flat(4); L.swing_pit(3, 12, 0.8); L.flat(6)
    L.gentle_down(); L.flat(6)
    return finish(L)


# 11: rest: springs and blobs, coins high in the air.
def level_11():
    L = level(11, 1111, "hills")
    L.props(["tree", "", "", "tree", "", "", "", "", "tree", "", "tree"])
    L.blob(dx=-2); L.flat(2)
    L.spring(); L.flat(2); L.blob(); L.flat(6)
    L.gap(2); L.flat(6); L.pickup("Ammo"); L.flat(4)
    L.spring([("isGiraffe", "bool", True)]); L.flat(4)
    checkpoint(L)
    L.flat(2); L.blob(); L.flat(3); L.blob(); L.flat(6)
    L.pickup("Spring", [("force", "float", 750.0)]); L.flat(2); L.step(2); L.flat(8)
    L.coins(4, x=L.x - 6); L.gentle_down(); L.gentle_down(); L.flat(6)
    return finish(L)


# 12: the walker in its pen and the surprise blocks, the seed plant shooting.
def level_12():
    L = level(12, 1212, "forest")
    L.walker_pen(); L.flat(8); L.gap(2); L.flat(6)
    L.pickup("Ammo"); L.flat(4); L.step(-2); L.flat(6)
    L.surprise(); L.flat(10); L.gap(2); L.flat(6)
    L.seed_plant(dx=6); L.flat(10)
    checkpoint(L)
    L.flat(4); L.pickup("Obstacle"); L.flat(8); L.surprise(); L.flat(8)
    L.walker_pen(6); L.flat(6); L.pickup("Fruit"); L.flat(4)
    L.gentle_down(); L.gentle_down(); L.flat(6); L.seed_plant(dx=6); L.flat(8)
    L.walker(dx=2.5); L.flat(6); L.gap(3); L.flat(6)
    return finish(L)


# 13: cannons and a fish-filled pond country; a giraffe into a valley.
def level_13():
    L = level(13, 1313, "grass")
    L.wheel(dx=-9, dy=4.5); L.wheel(dx=-2, dy=6, speed=-0.4)
    L.flat(4); L.fish_pit(2); L.flat(8)
    L.cannon(); L.pickup("Ammo"); L.flat(4)
    L.fish_pit(3); L.flat(6); L.step(1); L.flat(6)
    checkpoint(L)
    L.flat(4); L.spring([("isGiraffe", "bool", True)])
    L.fish_pit(3); L.flat(6); L.pickup("Fruit"); L.flat(4)
    L.cannon([("force", "float", 700.0)]); L.walker(dx=1.5); L.flat(6)
    L.gap(2, land=-1); L.flat(6); L.fish_pit(3); L.flat(8)
    return finish(L)


# 14: snakes and long bridges; a secret loft on the way.
def level_14():
    L = level(14, 1414, "caves")
    L.props(["", "mushroom", "mushroom", "", "", "", "", "", "", "mushroom", "", "mushroom"])
    L.snake(); L.flat(16); L.gap(2); L.flat(6)
    L.bridge(3); L.flat(6); L.pickup("Ammo"); L.flat(4)
    L.loft(); L.flat(4)
    L.bridge(2); L.flat(3); L.bridge(3); L.flat(6)
    checkpoint(L)
    L.flat(4); L.snake(); L.flat(16)
    L.stander(dx=3.5); L.flat(6); L.pickup("Fruit"); L.flat(4)
    L.up45(); L.flat(4); L.bridge(3); L.flat(4); L.down45(); L.flat(6)
    L.snake(); L.flat(16)
    return finish(L)


# 15: the second peak: a jetpack valley with bees, a gun box, the speed boost and a cannon.
def level_15():
    L = level(15, 1515, "dusk")
    L.props(["", "", "fence", "fence", "", "", "", "", "", "fence", "fence", "fence"])
    L.flat(2); L.shot_target("PowerBox", [("power", "string", "S")]); L.flat(6)
    L.gap(3); L.flat(6); L.pickup("Ammo"); L.flat(4)
    L.jetpack_valley()
    L.bee(); L.flat(6); L.walker(dx=3.5); L.flat(8)
    checkpoint(L)
    L.flat(4); L.pickup("Fruit"); L.flat(4)
    L.pickup("SpeedBoost"); L.flat(6); L.gap(2); L.flat(6); L.spikes_flat(); L.gap(3); L.flat(6)
    L.lift_pit(3, "horizontal", 1.0, 1.2); L.flat(6)
    L.cannon(); L.chestnut(dx=4); L.flat(6)
    L.bee(); L.flat(6); L.swing_pit(3, 16, 0.6); L.flat(6)
    L.spider(); L.flat(12)
    return finish(L)


# 16: rest: a long gentle run of hills, magnet coins and a speed boost.
def level_16():
    L = level(16, 1616, "hills")
    L.flat(1); L.up45(); L.flat(2); L.up45(); L.flat(4); L.coins(3, x=L.x - 4)
    L.gentle_down(); L.flat(3); L.gentle_down(); L.flat(6)
    L.pickup("Ammo"); L.flat(4); L.gap(2); L.flat(6)
    L.pickup("Magnet"); L.flat(2); L.coins(8, x=L.x); L.flat(10)
    checkpoint(L)
    L.flat(4); L.blob(); L.flat(6); L.loft(6); L.flat(2)
    L.pickup("SpeedBoost"); L.flat(8); L.gap(2); L.flat(8)
    L.up45(); L.flat(6); L.down45(); L.flat(6)
    return finish(L)


# 17: the gauntlet: patrols, seed plants, spikes and lifts together.
def level_17():
    L = level(17, 1717, "forest")
    L.wheel(dx=-3, dy=5.5, speed=0.8)
    L.seed_plant(dx=6); L.flat(8); L.gap(2); L.flat(6)
    L.walker(dx=3.5, speed=0.04); L.flat(8); L.pickup("Ammo"); L.flat(4)
    L.spikes_trench(); L.flat(6)
    L.lift_pit(3, "vertical", 2.0, 1.2); L.flat(4); L.bee(); L.flat(6)
    L.walker_pen(); L.flat(6)
    checkpoint(L)
    L.flat(4); L.pickup("Fruit"); L.flat(4)
    L.lift_pit(3, "horizontal", 1.0, 1.2); L.flat(4); L.ladybird(dx=3); L.flat(8)
    L.spikes_flat(); L.surprise(dx=3); L.flat(8); L.pickup("Ammo"); L.flat(4)
    L.seed_plant(dx=6); L.flat(8); L.stones(2, width=2); L.flat(6)
    L.walker(dx=3.5, rng=3.0, speed=0.04); L.flat(8); L.spikes_trench(); L.flat(6)
    return finish(L)


# 18: the jump blocker in the middle of the hills: shoot the obstacles to get through.
def level_18():
    L = level(18, 1818, "caves")
    L.bee(dx=2.5); L.flat(4); L.step(1); L.flat(4); L.gap(2); L.flat(6)
    L.pickup("Ammo"); L.flat(4); L.step(1); L.flat(4); L.step(1); L.flat(6)
    L.fish_pit(3); L.flat(6); L.spider(); L.flat(10)
    checkpoint(L)
    L.flat(4)
    L.obj("JumpBlocker", L.x + 1, L.h, size=(2, 4)); L.flat(4)
    L.pickup("Obstacle"); L.flat(6); L.step(-1); L.flat(6); L.pickup("Fruit"); L.flat(4)
    L.pickup("Obstacle"); L.flat(6); L.gentle_down(); L.flat(4); L.pickup("Obstacle"); L.flat(8)
    L.blob(); L.flat(6)
    return finish(L)


# 19: everything mixed on a long road: swings, bridges, snakes, spiders, cannons, a jetpack.
def level_19():
    L = level(19, 1919, "grass")
    L.flat(2); L.swing_pit(3, 16, 0.6); L.flat(4); L.pickup("Ammo"); L.flat(4)
    L.gap(2); L.flat(4); L.bee(); L.flat(6)
    L.bridge(3); L.flat(4); L.snake(); L.flat(16)
    L.spikes_trench(); L.flat(4); L.lift_pit(3, "vertical", 2.0, 1.2); L.flat(6)
    L.cannon(); L.spider(); L.flat(12)
    checkpoint(L)
    L.flat(4); L.pickup("Fruit"); L.flat(4)
    L.jetpack_valley(12)
    L.walker_pen(); L.flat(6); L.fish_pit(3); L.flat(6)
    L.seed_plant(dx=6); L.flat(8); L.swing_pit(3, 20, 0.8); L.flat(6)
    L.chestnut(); L.flat(8); L.stones(2, width=3); L.flat(6)
    L.surprise(dx=3); L.flat(8); L.pickup("Ammo"); L.flat(6)
    return finish(L)


# 20: the finale: the boss overhead, dropping blobs and chestnuts, over all of world 1.
def level_20():
    L = level(20, 2020, "dusk")
    # Low enough to hover under the start title on the first screen.
    L.obj("Boss", 24, L.h + 3.0, [("kind", "string", "grass"), ("minAttackTime", "float", 2.0),
                                   ("maxAttackTime", "float", 4.0)])
    L.flat(4); L.gap(2); L.flat(6); L.pickup("Ammo"); L.flat(6)
    L.bridge(3); L.flat(6); L.swing_pit(3, 12, 0.6); L.flat(6)
    L.step(1); L.flat(6); L.lift_pit(3, "horizontal", 1.0, 1.2); L.flat(6)
    L.spikes_trench(); L.flat(6); L.pickup("Fruit"); L.flat(6)
    checkpoint(L)
    L.flat(4); L.stones(2, width=3); L.flat(6); L.pickup("Ammo"); L.flat(4)
    L.gap(3); L.flat(6); L.spikes_flat(); L.down45(); L.flat(6)
    L.lift_pit(3, "vertical", 2.0, 1.2); L.flat(6); L.pickup("Fruit"); L.flat(6)
    L.gap(2, land=1); L.flat(8)
    return finish(L, last=True)


LEVELS = {n: globals()[f"level_{n}"] for n in range(6, 21)}
