#!/usr/bin/env python3
"""Copies the baked sounds for the page as Ogg Vorbis (a tenth of the WAV download).

  pack_sounds.py SRC_DIR DST_DIR    SRC_DIR holds index.json and the WAV files it names
"""
import concurrent.futures
import json
import os
import subprocess
import sys


def main():
    src, dst = sys.argv[1], sys.argv[2]
    os.makedirs(dst, exist_ok=True)
    with open(os.path.join(src, "index.json")) as f:
        index = json.load(f)
    jobs = []
    for clip in index["clips"].values():
        wav = clip["file"]
        ogg = os.path.splitext(wav)[0] + ".ogg"
        jobs.append((os.path.join(src, wav), os.path.join(dst, ogg)))
        clip["file"] = ogg
    # Quality 4 (~128 kbit/s for music) keeps the synthesised effects clean.
    def encode(job):
        subprocess.run(["oggenc", "-Q", "-q", "4", job[0], "-o", job[1]], check=True)
    with concurrent.futures.ThreadPoolExecutor(int(os.environ.get("JOBS", "3"))) as pool:
        list(pool.map(encode, jobs))
    with open(os.path.join(dst, "index.json"), "w") as f:
        json.dump(index, f, indent=2, sort_keys=True)


if __name__ == "__main__":
    main()
