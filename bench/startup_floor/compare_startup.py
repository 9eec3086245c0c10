#!/usr/bin/env python3
"""Start-up and memory of fuserelay beside its floor programs, as ratios measured in one run.

Each row runs the game (A) and its floor (B) in turn, A B A B ..., after one warm-up of each, and
takes the ratio A/B pair by pair, so a machine whose speed drifts moves both halves of a pair.
Wall time is read from a monotonic clock around each child; peak memory is the command's
maximum resident set size as /usr/bin/time reports it.

    bench/startup_floor/compare_startup.py [--pairs N] [--level-pairs N] [--build DIR] [--game BIN] [ROW ...]

Rows (all by default; 'window' needs an X display, for example Xvfb :99 & DISPLAY=:99):
    frame    headless one-frame run, wall time   fuserelay --headless --frames 1
    version  --version, wall time                fuserelay --version
    window   a window showing 120 frames, peak resident memory
    levels   headless autoplay through ten levels, peak resident memory
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TEN_LEVELS_FRAMES = 9500  # at --dt 0.05 the tenth level is won near frame 9360 (seed 5)


def run(argv, peak=False):
    """Wall milliseconds, or with peak the peak resident MiB, of one run; exits when it fails.

    A child's peak counts what its process held before it started the command: forked from this
    interpreter, that is the interpreter's own size. So peaks are read by /usr/bin/time, a small
    program whose children start small."""
    with tempfile.NamedTemporaryFile("r") as report:
        command = ["/usr/bin/time", "-f", "%M", "-o", report.name] + argv if peak else argv
        start = time.monotonic()
        child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        _, status, _ = os.wait4(child.pid, 0)
        wall = time.monotonic() - start
        code = os.waitstatus_to_exitcode(status)
        if code != 0:
            sys.exit(f"{' '.join(argv)} failed with status {code}")
        return int(report.read().split()[-1]) / 1024.0 if peak else wall * 1000.0


def rows(build: Path, game: Path, scratch: Path):
    game = str(game or build / "app" / "fuserelay")
    floors = build / "bench" / "startup_floor"
    data = str(scratch / "data")
    states = scratch / "states.jsonl"

    def fresh_data():
        shutil.rmtree(data, ignore_errors=True)

    def ten_levels_played():
        won = sum('"state":"Won"' in line for line in states.read_text().splitlines())
        if won < 10:
            sys.exit(f"the ten-level run won only {won} levels")

    return {
        "frame": ("headless one-frame run", "wall ms",
                  [game, "--headless", "--frames", "1", "--data-dir", data],
                  [str(floors / "floor_headless"), "1"], None, None),
        "version": ("--version", "wall ms", [game, "--version"], [str(floors / "floor_version")], None, None),
        "window": ("window, 120 frames", "peak MiB",
                   [game, "--frames", "120", "--data-dir", data],
                   [str(floors / "floor_window"), "120"], None, None),
        "levels": ("headless, ten levels", "peak MiB",
                   [game, "--headless", "--autoplay", "--frames", str(TEN_LEVELS_FRAMES), "--dt", "0.05",
                    "--seed", "5", "--data-dir", data, "--state-log", str(states)],
                   [str(floors / "floor_headless"), str(TEN_LEVELS_FRAMES)], fresh_data, ten_levels_played),
    }


def measure(name, label, unit, game, floor, before, check, pairs):
    """before runs ahead of every game run, check after it."""
    peak = unit == "peak MiB"

    def run_game():
        if before:
            before()
        result = run(game, peak)
        if check:
            check()
        return result

    run_game(), run(floor, peak)  # warm-up: caches filled, the data directory made
    a, b, ratios = [], [], []
    for _ in range(pairs):
        ga = run_game()
        fb = run(floor, peak)
        a.append(ga)
        b.append(fb)
        ratios.append(ga / fb)
    print(f"{name:8} {label:24} {unit:8} game {statistics.median(a):8.1f}  floor {statistics.median(b):8.1f}  "
          f"ratio {statistics.median(ratios):5.2f} (pairs {min(ratios):.2f}-{max(ratios):.2f}, n {pairs})",
          flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pairs", type=int, default=10, help="A/B pairs per row (default 10)")
    parser.add_argument("--level-pairs", type=int, default=3,
                        help="A/B pairs for the ten-level row, about a minute a pair (default 3)")
    parser.add_argument("--build", type=Path, default=Path(__file__).resolve().parents[2] / "build" / "default",
                        help="the build directory (default build/default)")
    parser.add_argument("--game", type=Path, help="the game binary (default: the build's app/fuserelay)")
    parser.add_argument("rows", nargs="*", default=["frame", "version", "window", "levels"])
    args = parser.parse_args()

    scratch = Path(tempfile.mkdtemp(prefix="fuserelay-compare-"))
    try:
        table = rows(args.build, args.game, scratch)
        print(f"load average before: {' '.join(f'{x:.2f}' for x in os.getloadavg())}, {os.cpu_count()} cores")
        for name in args.rows:
            if name not in table:
                sys.exit(f"unknown row {name}: one of {', '.join(table)}")
            if name == "window" and not os.environ.get("DISPLAY"):
                sys.exit("the window row needs DISPLAY (start Xvfb :99 and set DISPLAY=:99)")
            label, unit, game, floor, before, check = table[name]
            shutil.rmtree(scratch / "data", ignore_errors=True)
            pairs = args.level_pairs if name == "levels" else args.pairs
            measure(name, label, unit, game, floor, before, check, pairs)
        print(f"load average after: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
