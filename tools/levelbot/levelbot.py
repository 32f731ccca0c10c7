#!/usr/bin/env python3
"""Finds a winning input script for a level by searching over headless runs of the game.

The game is deterministic for a seed, so a run is a pure function of its script. The search
walks forward through the level: run the plan so far, see where the attempt ends, and try a
few presses shortly before that point (full jumps, taps, shots), keeping the one that gets
furthest and, among those that get past, collects the most. When no press helps, the previous
choice is undone and its next-best alternative tried (a bounded depth-first search).

Human limits: presses at least MIN_GAP apart, holds between MIN_HOLD and MAX_HOLD.

    tools/levelbot/levelbot.py 1-20            # solve and write assets/levels/solutions/
    tools/levelbot/levelbot.py 7 --check       # replay the stored solution, exit 1 unless it wins
    tools/levelbot/levelbot.py 7 --difficulty  # also measure the timing windows
"""
from __future__ import annotations

import argparse
import concurrent.futures as cf
import dataclasses
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
LEVELS = REPO / "assets" / "levels"
SOLUTIONS = LEVELS / "solutions"

MIN_GAP = 0.15       # s between two presses
MIN_HOLD = 0.05      # s
MAX_HOLD = 0.5       # s
FRAME = 1.0 / 60.0
RUN_SPEED = 4.2      # units per second
START = 0.5          # s: the first press, which starts the run
JUMP, FIRE = "Up", "Right"
SAMPLE = 0.5         # s between progress samples
HORIZON = 1.5        # s a trial press is run past where the attempt ended before
ENOUGH = 2           # presses that get through, out of which the next one is chosen
CENTRE_COST = 10     # score a press may give up for a wider timing window (a coin)


@dataclasses.dataclass(frozen=True, order=True)
class Press:
    t: float
    key: str
    hold: float

    @property
    def release(self) -> float:
        return self.t + self.hold


@dataclasses.dataclass
class Outcome:
    won: bool
    end: float          # real time the attempt ended (win, game over) or the run's length
    x: float            # furthest the character got
    score: int
    coins: int
    stars: int
    stalled: bool = False
    cut: bool = False   # still running when the run was cut short at its horizon

    def key(self):
        """Bigger is better: a win, then distance, then score."""
        return (self.won, round(self.x, 1), self.score)


def fmt_time(t: float) -> str:
    # Whole frames, so a script replays exactly what the search ran.
    return f"{round(t * 60) / 60:.4f}"


def script_text(presses: list[Press], level: str = "", comment: str = "") -> str:
    lines = []
    if comment:
        lines += [f"# {line}" for line in comment.splitlines()]
    events = []
    for p in presses:
        events.append((p.t, 0, f"key {p.key} down"))
        events.append((p.release, 1, f"key {p.key} up"))
    for t, _, cmd in sorted(events):
        lines.append(f"{fmt_time(t)} {cmd}")
    return "\n".join(lines) + "\n"


def level_seconds(level: int) -> float:
    path = LEVELS / f"Level_{level}.tmj"
    width = json.loads(path.read_text())["width"] if path.exists() else 300
    return width / RUN_SPEED + 12.0


class Runner:
    """Runs the game headless; one fresh data dir per run keeps runs independent."""

    def __init__(self, binary: Path, level: int, seed: int):
        self.binary = binary
        self.level = level
        self.seed = seed
        self.seconds = level_seconds(level)
        self.runs = 0
        self.cache: dict[tuple, Outcome] = {}

    def run(self, presses: list[Press], until: float | None = None, since: float = 0.0) -> Outcome:
        """Runs the plan to the end of the level, or only `until` seconds: a cut run that is
        still going then comes back with `cut` set. Progress is sampled (to tell a stall) from
        `since` on: before its last press a plan runs as its prefix did, which got further."""
        seconds = self.seconds if until is None or until >= self.seconds else until
        since = max(0.0, since - SAMPLE)
        key = (tuple(presses), seconds, since)
        if key in self.cache:
            return self.cache[key]
        tmp = Path(tempfile.mkdtemp(prefix="levelbot-"))
        try:
            text = script_text(presses)
            samples = [t for t in (round(SAMPLE * (k + 1), 4) for k in range(int(seconds / SAMPLE) - 1))
                       if t >= since]
            text += "".join(f"{t:.4f} report {tmp / f'p{k}.json'}\n" for k, t in enumerate(samples))
            (tmp / "s.txt").write_text(text)
            # The bot's runs stay off the network (probes at a closed local port).
            cmd = [str(self.binary), "--headless", "--data-dir", str(tmp / "data"),
                   "--config", str(REPO / "assets" / "config" / "offline.json"),
                   "--scene", f"Level_{self.level}", "--seed", str(self.seed),
                   "--seconds", f"{seconds:.1f}", "--script", str(tmp / "s.txt"),
                   "--report", str(tmp / "r.json")]
            proc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  timeout=120)
            if proc.returncode != 0:
                raise RuntimeError(f"{' '.join(cmd)} exited {proc.returncode}: "
                                   f"{proc.stderr.decode(errors='replace')[-400:]}")
            out = parse_report(json.loads((tmp / "r.json").read_text()), seconds)
            if not out.won and out.end >= seconds - 1e-6:
                # Neither won nor lost: it stalled. The attempt "ended" where it stopped moving.
                xs = []
                for k, t in enumerate(samples):
                    f = tmp / f"p{k}.json"
                    if f.exists():
                        xs.append((t, float((json.loads(f.read_text()).get("player") or {}).get("x", 0))))
                if not xs:
                    out = dataclasses.replace(out, stalled=True)
                elif seconds < self.seconds and (len(xs) < 3 or out.x > xs[-3][1] + 0.2):
                    # Cut short while still on the move.
                    out = dataclasses.replace(out, cut=True)
                else:
                    stall = seconds
                    for i, (t, x) in enumerate(xs):
                        if all(x2 <= x + 0.2 for _, x2 in xs[i:]):
                            stall = t
                            break
                    out = dataclasses.replace(out, end=stall, stalled=True)
        finally:
            shutil.rmtree(tmp, ignore_errors=True)
        self.runs += 1
        self.cache[key] = out
        return out


def parse_report(report: dict, seconds: float) -> Outcome:
    won, end = False, seconds
    for e in report.get("events", []):
        if e.get("kind") == "analytics" and e.get("sdk") == "progression":
            name = e.get("name", "")
            if name.startswith("Completed_Level"):
                won, end = True, e["t"]
                break
            if name.startswith("Failed_Level"):
                end = e["t"]
                break
    game = report.get("game") or {}
    player = report.get("player") or {}
    stars = 0
    if won:
        # The level's rating is stored as World<w><level>stars.
        for k, v in (report.get("store") or {}).items():
            if k.startswith("World") and k.endswith("stars") and isinstance(v, int):
                stars = max(stars, v)
    return Outcome(won=won, end=end, x=float(player.get("x", 0.0)),
                   score=int(game.get("score", 0)), coins=int(game.get("stars", 0)), stars=stars)


class Search:
    def __init__(self, runner: Runner, jobs: int, log):
        self.r = runner
        self.jobs = jobs
        self.log = log
        self.pool = cf.ThreadPoolExecutor(max_workers=jobs) if jobs > 1 else None

    def evaluate(self, plans: list[list[Press]], until: float | None = None,
                 track: bool = True) -> list[Outcome]:
        """Runs the plans; `track` samples progress from each plan's last press on (only a run
        that may stall needs it: where only a win counts, nothing is sampled)."""
        def one(p):
            return self.r.run(p, until, p[-1].t if track and p else math.inf)
        if self.pool:
            return list(self.pool.map(one, plans))
        return [one(p) for p in plans]

    def candidates(self, plan: list[Press], fail: Outcome) -> list[list[Press]]:
        """Presses worth trying shortly before the attempt ended, in tiers tried in turn."""
        earliest = START
        if plan:
            last = plan[-1]
            earliest = max(last.t + MIN_GAP, last.release + FRAME)
        end = fail.end
        times = []
        # Likeliest first: a pit is mostly fallen into half a second after its edge.
        for back in (0.5, 0.35, 0.7, 0.9, 0.2, 1.15, 1.45, 1.8, 2.3, 3.0):
            t = round((end - back) * 60) / 60
            if t >= earliest:
                times.append(t)
        if not times and earliest < end:
            times.append(math.ceil(earliest * 60) / 60)
        # A stall is most often an obstacle to shoot; everything else a jump to time.
        first = [(FIRE, 0.05), (JUMP, 0.3)] if fail.stalled else [(JUMP, 0.3), (FIRE, 0.05)]
        tiers = [first, [(JUMP, 0.05), (JUMP, 0.15)], [(JUMP, 0.5)]]
        return [[Press(t, k, h) for t in times for k, h in tier] for tier in tiers]

    def solve(self, budget: int = 4000) -> tuple[list[Press], Outcome]:
        start = [Press(START, JUMP, 0.05)]
        base = self.r.run(start)
        # Stack of (plan, outcome, alternatives left for the next press).
        stack = [(start, base, None)]
        best_plan, best = start, base
        t0 = time.time()
        while stack and self.r.runs < budget:
            plan, out, alts = stack[-1]
            if out.won:
                return plan, out
            if alts is None:
                passed = []
                for tier in self.candidates(plan, out):
                    # Likeliest first, a batch at a time, until a few get through; trials run
                    # only a little past the old end: whoever gets there is through.
                    step = max(self.jobs, 2)
                    for k in range(0, len(tier), step):
                        cands = tier[k:k + step]
                        results = self.evaluate([plan + [c] for c in cands], out.end + HORIZON)
                        for c, res in zip(cands, results):
                            # Progress: a win, or getting clearly further than before.
                            if res.won or res.x > out.x + 0.5:
                                passed.append((c, res))
                        # Stop early only on presses that are through (still going at the
                        # horizon), not on those that merely fall a little further on.
                        if sum(r.won or r.cut for _, r in passed) >= ENOUGH:
                            break
                    if passed:
                        break
                # Wins first, then the furthest, then the richest; ties to the earlier press.
                passed.sort(key=lambda cr: (not cr[1].won, -round(cr[1].x / 2.0),
                                            -cr[1].score, cr[0].t))
                alts = passed[:4]
                stack[-1] = (plan, out, alts)
            if not alts:
                stack.pop()
                continue
            c, res = alts.pop(0)
            nxt = plan + [c]
            if res.cut:
                res = self.r.run(nxt, since=c.t)
            stack.append((nxt, res, None))
            if res.key() > best.key():
                best_plan, best = nxt, res
            self.log(f"  t={res.end:6.2f}s x={res.x:7.2f} score={res.score:5d} "
                     f"presses={len(nxt):3d} runs={self.r.runs:5d} "
                     f"depth={len(stack):3d} {time.time() - t0:5.1f}s")
        return best_plan, best

    def improve_coins(self, plan: list[Press], out: Outcome, rounds: int = 2, budget: int = 40):
        """Tries moving each press a little to gather more coins without losing the win, within
        `budget` runs (each a whole level)."""
        budget += self.r.runs
        for _ in range(rounds):
            changed = False
            for i in range(len(plan)):
                p = plan[i]
                # Earlier or later as it is; a jump also shorter or longer where it is.
                moves = [(d, p.hold) for d in (-0.2, -0.1, 0.1, 0.2)]
                if p.key == JUMP:
                    moves += [(0.0, h) for h in (0.05, 0.3) if h != p.hold]
                alts = []
                for d, hold in moves:
                    trial = plan[:i] + [Press(round((p.t + d) * 60) / 60, p.key, hold)] + plan[i + 1:]
                    if legal(trial):
                        alts.append(trial)
                alts = alts[:max(0, budget - self.r.runs)]
                results = self.evaluate(alts, track=False)
                for trial, res in zip(alts, results):
                    if res.won and res.score > out.score:
                        plan, out, changed = trial, res, True
            if not changed:
                break
        return plan, out

    def edges(self, plan: list[Press], i: int, reach: int) -> tuple[int, int, dict[int, Outcome]]:
        """How many frames press `i` may move earlier and later, the others kept, and still win;
        with the outcome of each shift tried."""
        p = plan[i]
        shifts = [d * k for d in (-1, 1) for k in range(1, reach + 1)]
        runnable = [(s, t) for s, t in ((s, moved(plan, i, s)) for s in shifts) if legal(t)]
        outcomes = dict(zip((s for s, _ in runnable), self.evaluate([t for _, t in runnable], track=False)))
        won = lambda s: s in outcomes and outcomes[s].won
        lo = next((k - 1 for k in range(1, reach + 1) if not won(-k)), reach)
        hi = next((k - 1 for k in range(1, reach + 1) if not won(k)), reach)
        return lo, hi, outcomes

    def centre(self, plan: list[Press], out: Outcome, reach: int = 6):
        """Moves each press towards the middle of its timing window, as far as it goes without
        losing more than a coin. The search takes the earliest press that works, which sits on the window's
        edge; after a cannon shot the whole rest of the run moves with the moment it is fired,
        and only presses with room on both sides absorb that. Last press first, so a cannon's
        shot is placed among settled presses; then once more forwards, to settle those after it."""
        order = list(range(len(plan) - 1, 0, -1))
        for i in order + order[::-1]:
            lo, hi, outcomes = self.edges(plan, i, reach)
            best, margin = 0, min(lo, hi)
            for s in range(-lo, hi + 1):
                m = min(s + lo, hi - s)
                if s and m > margin and outcomes[s].score >= out.score - CENTRE_COST:
                    best, margin = s, m
            if best:
                plan, out = moved(plan, i, best), outcomes[best]
        return plan, out

    def difficulty(self, plan: list[Press]) -> float:
        """The narrowest timing window of the route, in seconds: each press is shifted frame by
        frame, earlier and later, until the run no longer wins."""
        def window(i: int) -> float:
            width = FRAME
            for direction in (-1, 1):
                for k in range(1, 31):
                    p = plan[i]
                    q = Press(p.t + direction * k * FRAME, p.key, p.hold)
                    trial = plan[:i] + [q] + plan[i + 1:]
                    if not legal(trial) or not self.r.run(trial, since=math.inf).won:
                        break
                    width += FRAME
            return width
        idx = [i for i in range(1, len(plan))]
        if not idx:
            return float("inf")
        if self.pool:
            widths = list(self.pool.map(window, idx))
        else:
            widths = [window(i) for i in idx]
        return min(widths)


def moved(plan: list[Press], i: int, frames: int) -> list[Press]:
    p = plan[i]
    return plan[:i] + [Press(round((p.t + frames * FRAME) * 60) / 60, p.key, p.hold)] + plan[i + 1:]


def legal(plan: list[Press]) -> bool:
    for a, b in zip(plan, plan[1:]):
        if b.t - a.t < MIN_GAP - 1e-9 or b.t < a.release + FRAME - 1e-9:
            return False
    return all(MIN_HOLD - 1e-9 <= p.hold <= MAX_HOLD + 1e-9 and p.t >= 0 for p in plan)


def parse_script(text: str) -> list[Press]:
    downs: dict[str, float] = {}
    presses = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        t, cmd, *args = line.split()
        if cmd == "key" and len(args) == 2:
            if args[1] == "down":
                downs[args[0]] = float(t)
            elif args[0] in downs:
                t0 = downs.pop(args[0])
                presses.append(Press(t0, args[0], float(t) - t0))
    return sorted(presses)


def parse_levels(specs: list[str]) -> list[int]:
    out = []
    for s in specs:
        if s == "all":
            out += sorted(int(p.stem.split("_")[1]) for p in LEVELS.glob("Level_*.tmj"))
        elif "-" in s:
            a, b = s.split("-", 1)
            out += list(range(int(a), int(b) + 1))
        else:
            out.append(int(s))
    return out


def check(level: int, binary: Path, seed: int, out_dir: Path) -> tuple[int, str | None]:
    """Replays a stored solution; returns the level and why it fails, or None."""
    path = out_dir / f"Level_{level}.txt"
    if not path.exists():
        return level, f"no solution at {path}"
    out = Runner(binary, level, seed).run(parse_script(path.read_text()), since=math.inf)
    if not out.won:
        return level, f"the solution no longer wins (ended at {out.end:.2f} s, x {out.x:.1f})"
    if out.stars < 1:
        return level, f"won without a star (score {out.score})"
    return level, None


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("levels", nargs="+", help="level numbers, ranges (1-20) or all (every level with a map)")
    ap.add_argument("--binary", default=str(REPO / "build" / "castledash"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--out", default=str(SOLUTIONS), help="where solutions are read and written")
    ap.add_argument("--check", action="store_true", help="replay stored solutions only")
    ap.add_argument("--difficulty", action="store_true", help="measure timing windows too")
    ap.add_argument("--json", help="write the per-level figures to this file")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()

    binary = Path(args.binary)
    if not binary.exists():
        print(f"levelbot: {binary} not found (run make build)", file=sys.stderr)
        return 2
    out_dir = Path(args.out)
    levels = parse_levels(args.levels)

    if args.check:
        with cf.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            results = sorted(pool.map(lambda n: check(n, binary, args.seed, out_dir), levels))
        bad = [(n, why) for n, why in results if why]
        for n, why in bad:
            print(f"Level_{n}: {why}")
        print(f"levelbot: {len(levels) - len(bad)} of {len(levels)} solutions win")
        if bad:
            print("levelbot: after a change to a level or to play, re-make its solution with "
                  f"`make solve LEVELS=\"{' '.join(str(n) for n, _ in bad)}\"` and commit it")
        return 1 if bad else 0

    out_dir.mkdir(parents=True, exist_ok=True)
    log = (lambda s: None) if args.quiet else (lambda s: print(s, file=sys.stderr, flush=True))
    figures = {}
    if args.json and Path(args.json).exists():
        figures = json.loads(Path(args.json).read_text())
    failed = []
    for level in levels:
        runner = Runner(binary, level, args.seed)
        search = Search(runner, args.jobs, log)
        t0 = time.time()
        log(f"Level_{level}: searching")
        plan, out = search.solve()
        if out.won:
            plan, out = search.improve_coins(plan, out)
            plan, out = search.centre(plan, out)
        row = {"won": out.won, "score": out.score, "coins": out.coins, "stars": out.stars,
               "length": round(out.end, 2), "presses": len(plan), "runs": runner.runs,
               "seconds": round(time.time() - t0, 1)}
        if out.won and args.difficulty:
            row["window"] = round(search.difficulty(plan), 3)
            row["runs"] = runner.runs
        figures[f"Level_{level}"] = row
        print(f"Level_{level}: {'won' if out.won else 'NOT WON'} " +
              " ".join(f"{k}={v}" for k, v in row.items() if k != "won"), flush=True)
        if not out.won:
            failed.append(level)
            (out_dir / f"Level_{level}.partial.txt").write_text(script_text(plan))
            continue
        comment = (f"Level_{level}: found by tools/levelbot (seed {args.seed}); "
                   f"score {out.score}, coins {out.coins}, stars {out.stars}, "
                   f"length {out.end:.1f} s")
        (out_dir / f"Level_{level}.txt").write_text(script_text(plan, comment=comment))
        (out_dir / f"Level_{level}.partial.txt").unlink(missing_ok=True)
        if args.json:
            Path(args.json).write_text(json.dumps(figures, indent=2, sort_keys=True) + "\n")
    if failed:
        print("levelbot: not won: " + " ".join(f"Level_{n}" for n in failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
