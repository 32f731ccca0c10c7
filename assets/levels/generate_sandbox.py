#!/usr/bin/env python3
"""Writes sandbox_mechanisms.tmj, the map of the scene "sandbox_mechanisms":
every mechanism in a row on flat grass, each over ground or a pit the plain
jump also clears, so the run can be watched mechanism by mechanism.

    python3 generate_sandbox.py

Left to right: a spring, a giraffe and a waterspout; a cannon over a field of
coins; a bridge; a horizontal and a vertical lift; a swinging bar; a 45-degree
hill and a gentle one to lean on; the spinning bars (every rotation type) high
overhead with a wheel behind them; the lifts, bars and planks of the other
themes up on a shelf; a jump blocker before the castles.
"""
from pathlib import Path

from generate_levels import Level, settings

HERE = Path(__file__).resolve().parent


def sandbox():
    L = Level(90, seed=90)
    L.flat(12)
    L.obj("Player", 5, L.h + 1, name="player")
    run = L.h + 1  # the run line: the character's middle on the ground

    # Springs: each throws the character high; coins mark the top of the throw.
    for name, props in (("spring", []), ("giraffe", [("isGiraffe", "bool", True)]),
                        ("waterspout", [("isWaterspout", "bool", True)])):
        L.flat(2)
        L.obj("Spring", L.x + 0.5, run, props, name=name)
        for i in range(3):
            L.obj("Coin", L.x + 2 + i * 1.2, run + 5)
        L.flat(12)

    # The cannon: fired at once it lands about 11 units on; the coins follow its arc.
    L.flat(2)
    cannon_x = L.x + 0.5
    L.obj("Cannon", cannon_x, run, name="cannon")
    for i in range(1, 10):
        t = i / 10
        L.obj("Coin", round(cannon_x + 0.92 + 11 * t, 3), round(run + 0.45 + 11 * t - 11 * t * t, 3))
    L.flat(16)

    # A bridge of three planks over a pit of three, level with the ground.
    L.flat(2)
    pit = L.x
    L.gap(3, coins=False)
    for i in range(3):
        L.obj("Bridge", pit + 0.5 + i, L.h - 0.15, name=f"plank{i}")
    L.flat(8)

    # A horizontal lift gliding over a pit, a vertical one rising out of the next.
    pit = L.x
    L.gap(3, coins=False)
    L.obj("Lift", pit + 1, L.h - 0.15, [("motionType", "string", "horizontal"), ("range", "float", 1.0),
                                         ("speed", "float", 1.0)], name="lift_h")
    L.flat(8)
    pit = L.x
    L.gap(3, coins=False)
    # Its top rises from 2 below the ground to level with it, never above: no wall to run into.
    L.obj("Lift", pit + 1.5, L.h - 1.15, [("motionType", "string", "vertical"), ("range", "float", 2.0),
                                           ("speed", "float", 1.0)], name="lift_v")
    L.flat(8)

    # A bar swinging to and fro over a pit, placed at 12 degrees.
    pit = L.x
    L.gap(3, coins=False)
    bar = L.obj("Rotater", pit + 1.5, L.h - 0.15, [("rotationType", "string", "ToFro"), ("speed", "float", 0.5)],
                name="swing")
    bar["rotation"] = -12  # Tiled turns clockwise: -12 is 12 degrees counter-clockwise
    L.flat(8)

    # Hills to lean on: 45 degrees, then gentle.
    L.up45(); L.flat(4); L.down45(); L.flat(6)
    L.gentle_up(); L.flat(4); L.gentle_down(); L.flat(6)

    # Overhead, out of the jump's reach (its head tops 3.5 above the ground, the bars' ends come
    # down to 4): every rotation type, and a wheel turning behind them.
    x0 = L.x
    L.obj("RotateAround", x0 + 9, L.h + 4.5, name="wheel")
    for i, (kind, rot) in enumerate((("Clockwise", 0), ("AntiClockwise", 0), ("LimitToFro", -30),
                                     ("AntiClockwiseToFro", 0), ("ToFro", -30))):
        o = L.obj("Rotater", x0 + 2 + i * 3.5, L.h + 5.5, [("rotationType", "string", kind), ("speed", "float", 1.0)],
                  name="bar_" + kind)
        o["rotation"] = rot
    L.flat(18)

    # The other worlds' platforms, standing still on a shelf above the run.
    x0 = L.x
    for i, theme in enumerate(("desert", "snow")):
        L.obj("Lift", x0 + 2 + i * 8, L.h + 4.2, [("motionType", "string", "forwardSlash"), ("theme", "string", theme)],
              name="lift_" + theme)
        # A ToFro bar placed level stays level.
        L.obj("Rotater", x0 + 5.5 + i * 8, L.h + 4.2, [("rotationType", "string", "ToFro"), ("theme", "string", theme)],
              name="bar_" + theme)
        L.obj("Bridge", x0 + 2 + i * 8, L.h + 5.4, [("theme", "string", theme)], name="plank_" + theme)
        L.obj("RotateAround", x0 + 5.5 + i * 8, L.h + 5.6, [("theme", "string", theme)], name="wheel_" + theme)
    L.flat(18)

    # No more jumps from here: flat ground to the castles.
    L.obj("JumpBlocker", L.x + 1, L.h, size=(2, 4), name="blocker")
    L.flat(6)
    return L.finish(settings())


def main():
    (HERE / "sandbox_mechanisms.tmj").write_text(sandbox())


if __name__ == "__main__":
    main()
