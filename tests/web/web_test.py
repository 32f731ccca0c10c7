#!/usr/bin/env python3
"""The browser build in headless Chromium, served from 127.0.0.1.

A scripted run opens the start scene, reaches Level_1, jumps and turns the music off in the
settings; the page then loads again and its report must still hold the switch. Each run hands its
files back by POSTing them to the server.

  web_test.py BUILD_WEB_DIR [--shot FILE --size WxH]   --shot: only a screenshot of Level_1 with
                                                          the touch controls, at that window size
"""
import argparse
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

TIMEOUT = 60  # seconds for one page run, download and wasm compile included

# Times are real seconds from the start of the run.
PLAY = """\
1.0 report start.json
4.5 report level.json
5.0 key Up down
5.3 report air.json
5.4 key Up up
6.0 key Escape down
6.05 key Escape up
6.5 click SettingsButton
7.0 click MusicButton
7.5 report set.json
8.0 quit
"""
AGAIN = """\
1.5 report again.json
2.0 quit
"""
SHOT = """\
4.0 tap {x} {y}
5.5 screenshot shot.png
6.0 quit
"""


class Runs:
    """Files the pages uploaded, per run name; `exit` ends a run."""

    def __init__(self):
        self.files = {}
        self.done = {}
        self.lock = threading.Condition()

    def put(self, run, name, data):
        with self.lock:
            self.files.setdefault(run, {})[name] = data
            if name == "exit":
                self.done[run] = int(data or b"1")
                self.lock.notify_all()

    def wait(self, run, timeout):
        with self.lock:
            self.lock.wait_for(lambda: run in self.done, timeout)
            return self.done.get(run)


def serve(root, scripts, runs):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **kw):
            super().__init__(*a, directory=root, **kw)

        def log_message(self, *a):
            pass

        def end_headers(self):
            self.send_header("Cache-Control", "no-store")
            super().end_headers()

        def do_GET(self):
            path = self.path.split("?")[0]
            if path.startswith("/scripts/"):
                body = scripts.get(path[len("/scripts/"):], "").encode()
                self.send_response(200 if body else 404)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            super().do_GET()

        def do_POST(self):
            # /<run>/upload/<name>: the page lives at /<run>/ so each run posts under its own name.
            parts = self.path.split("?")[0].strip("/").split("/")
            data = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            if len(parts) == 3 and parts[1] == "upload":
                runs.put(parts[0], parts[2], data)
                self.send_response(204)
            else:
                self.send_response(404)
            self.end_headers()

        def translate_path(self, path):
            # /<run>/file serves build-web/file, so every run has its own relative upload URL.
            parts = path.split("?")[0].lstrip("/").split("/", 1)
            rest = parts[1] if len(parts) == 2 else ""
            return os.path.join(root, rest)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def chromium_cmd(profile, size):
    exe = shutil.which("chromium") or shutil.which("chromium-browser")
    if not exe:
        sys.exit("web_test: chromium is not installed (scripts/install-deps --web)")
    return [exe, "--headless=new", "--no-sandbox", "--no-first-run", "--disable-extensions",
            "--user-data-dir=" + profile, "--window-size=" + size, "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--enable-logging=stderr", "--v=0"]


def run_page(base, profile, runs, run, query, size="1280,720"):
    """Opens one page and waits until it has uploaded its files; returns them."""
    url = f"{base}/{run}/index.html?{query}"
    log_path = os.path.join(profile, run + ".log")
    log = open(log_path, "wb")
    proc = subprocess.Popen(chromium_cmd(profile, size) + [url], stdout=subprocess.DEVNULL, stderr=log)
    try:
        status = runs.wait(run, TIMEOUT)
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        log.close()
    files = runs.files.get(run, {})
    out = files.get("output.txt", b"").decode(errors="replace")
    if not out:  # the page never finished: what its console said
        with open(log_path, errors="replace") as f:
            out = "".join([l for l in f if "CONSOLE" in l][-40:])
    if status is None:
        raise AssertionError(f"{run}: no result within {TIMEOUT} s\n{out}")
    if status != 0:
        raise AssertionError(f"{run}: the game exited with status {status}\n{out}")
    return files


def report(files, name):
    if name not in files:
        raise AssertionError(f"no {name} among {sorted(files)}")
    return json.loads(files[name])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--shot")
    ap.add_argument("--size", default="390x844")
    a = ap.parse_args()
    root = os.path.abspath(a.build)
    for f in ("index.html", "castledash.js", "castledash.wasm", "castledash.data"):
        if not os.path.exists(os.path.join(root, f)):
            sys.exit(f"web_test: {root}/{f} is missing (make web)")
    runs = Runs()
    w, h = (int(v) for v in a.size.lower().split("x"))
    scripts = {"play.txt": PLAY, "again.txt": AGAIN, "shot.txt": SHOT.format(x=w // 2, y=h // 3)}
    server = serve(root, scripts, runs)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    profile = tempfile.mkdtemp(prefix="castledash-web-")
    try:
        if a.shot:
            files = run_page(base, profile, runs, "shot", "phone=1&post=1&script=../scripts/shot.txt",
                             f"{w},{h}")
            with open(a.shot, "wb") as f:
                f.write(files["shot.png"])
            print(f"web_test: {a.shot} written")
            return

        files = run_page(base, profile, runs, "play", "phone=0&post=1&script=../scripts/play.txt")
        start, level, air, set_ = (report(files, n) for n in ("start.json", "level.json", "air.json", "set.json"))
        failures = []
        with open(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes", "build.json")) as f:
            first = json.load(f)
        first = first[0] if isinstance(first, list) else first.get("scenes", [None])[0]
        first = first if isinstance(first, str) else (first or {}).get("name")
        if start["scene"] != first:
            failures.append(f"start scene: {start['scene']!r}, expected {first!r}")
        if level["scene"] != "Level_1":
            failures.append(f"after 4.5 s: scene {level['scene']!r}, expected 'Level_1'")
        if not (level.get("player") and air.get("player")) or air["player"]["y"] <= level["player"]["y"] + 0.2:
            failures.append(f"jump: player {level.get('player')} then {air.get('player')}")
        if set_["store"].get("music") == level["store"].get("music"):
            failures.append(f"music switch not stored: {level['store'].get('music')} -> {set_['store'].get('music')}")

        files = run_page(base, profile, runs, "again", "phone=0&post=1&script=../scripts/again.txt")
        again = report(files, "again.json")
        if again["store"].get("music") != set_["store"].get("music"):
            failures.append(f"after a reload: music {again['store'].get('music')!r}, "
                            f"stored {set_['store'].get('music')!r}")
        if failures:
            print("web_test: FAILED\n  " + "\n  ".join(failures))
            print(files.get("output.txt", b"").decode(errors="replace")[-3000:])
            sys.exit(1)
        print(f"web_test: ok (start {start['scene']}, Level_1, jump {level['player']['y']:.2f} -> "
              f"{air['player']['y']:.2f}, music {set_['store'].get('music')} kept over a reload)")
    finally:
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
