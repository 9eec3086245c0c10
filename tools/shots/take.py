#!/usr/bin/env python3
"""Screenshots of every screen at 540x960: tools/shots/take.py OUTDIR [BINARY]. Frames of state changes are
found from a state log first, so the shots follow the game's own timing."""
import json, os, shutil, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

out = os.path.abspath(sys.argv[1])
binary = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build/default/app/fuserelay")
work = tempfile.mkdtemp(prefix="shots-")
DT = "0.0166667"
os.makedirs(out, exist_ok=True)
# ONLY=name,name limits the run to those shots.
only = set(filter(None, os.environ.get("ONLY", "").split(",")))

def run(data, frames, shot=None, autoplay=False, script=None, log=None, window=False):
    # The consent dialog answers itself headless: its shots come from an off-screen window.
    args = [binary] + ([] if window else ["--headless"]) + ["--size", "540x960", "--data-dir", data, "--seed", "5", "--frames", str(frames),
            "--dt", DT]
    if autoplay: args.append("--autoplay")
    if shot: args += ["--screenshot", shot]
    if log: args += ["--state-log", log]
    if script:
        path = data + ".input"
        with open(path, "w") as f: f.write(script)
        args += ["--input", path]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen") if window else None
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)

def states(log):
    return [json.loads(l) for l in open(log)]

def fresh(name, seed_dir=None):
    d = os.path.join(work, name)
    if seed_dir: shutil.copytree(seed_dir, d)
    return d

# A data directory whose next level is `level`: autoplay until the previous level's Upgrade is saved.
def level_dir(level):
    d = fresh("seed%d" % level)
    log = d + ".jsonl"
    run(d, 12000, autoplay=True, log=log)
    ups = [s for s in states(log) if s["state"] == "Upgrade"]
    frame = ups[level - 2]["frame"] + 5
    shutil.rmtree(d)
    run(d, frame, autoplay=True)
    return d

def shot_after(name, seed, state, offset, occurrence=0, autoplay=True, script=None, limit=20000):
    d = fresh(name + "_log", seed)
    log = d + ".jsonl"
    run(d, limit, autoplay=autoplay, script=script, log=log)
    hits = [s for s in states(log) if s["state"] == state]
    frame = hits[occurrence]["frame"] + offset
    d2 = fresh(name, seed)
    run(d2, frame, shot="%s/%s.png@%d" % (out, name, frame), autoplay=autoplay, script=script)

# "Try again!": Play pressed on the lost screen (start at (270, 840)) leads to Over for 0.5 s.
def over_shot(name, seed, idle):
    d = fresh(name + "_log", seed)
    log = d + ".jsonl"
    run(d, 6000, script=idle, log=log)
    lost = [s for s in states(log) if s["state"] == "Lost"][0]["frame"]
    script = idle + tap(lost * float(DT) + 1.0, 270, 840)
    d = fresh(name + "_log2", seed)
    run(d, lost + 200, script=script, log=d + ".jsonl")
    over = [s for s in states(d + ".jsonl") if s["state"] == "Over"][0]["frame"]
    d = fresh(name, seed)
    run(d, over + 12, shot="%s/%s.png@%d" % (out, name, over + 12), script=script)

def plain(name, frame, script=None, seed=None, autoplay=False, window=False):
    d = fresh(name, seed)
    run(d, frame, shot="%s/%s.png@%d" % (out, name, frame), script=script, autoplay=autoplay, window=window)

# Window pixels at 540x960 (y from the top): start (270,540), privacy (105,760), credits (325,760).
def tap(t, x, y):
    return "%.2f down %d %d\n%.2f up %d %d\n" % (t, x, y, t + 0.05, x, y)

class Pool(ThreadPoolExecutor):
    def submit(self, fn, name, *args, **kwargs):
        if only and name not in only: return None
        return super().submit(fn, name, *args, **kwargs)

with Pool(4) as pool:
    seeds = {lvl: ThreadPoolExecutor.submit(pool, level_dir, lvl) for lvl in (4, 5)}
    jobs = [
        pool.submit(plain, "start", 300),
        pool.submit(plain, "credits", 330, tap(3.6, 325, 760)),
        pool.submit(plain, "consent", 330, tap(3.6, 105, 760), window=True),
        pool.submit(plain, "consent_link_clicked", 330, tap(3.6, 105, 760) + tap(5.0, 270, 452), window=True),
        pool.submit(shot_after, "ready", None, "Ready", 50),
        pool.submit(shot_after, "ready_level2", None, "Ready", 6, occurrence=1),
        pool.submit(shot_after, "play_start_level2", None, "Playing", 3, occurrence=1),
        pool.submit(shot_after, "play", None, "Playing", 600, occurrence=2),
        pool.submit(shot_after, "won_level1_flying", None, "Upgrade", 40),
        pool.submit(shot_after, "won_level1", None, "Upgrade", 100),
        pool.submit(shot_after, "won_level1_settled", None, "Upgrade", 110),
    ]
    s4, s5 = seeds[4].result(), seeds[5].result()
    jobs += [
        # The driver presses Play 0.5 s after the screen shows, so the even level is shot before.
        pool.submit(shot_after, "won_level4_even", s4, "Upgrade", 24),
        pool.submit(shot_after, "won_level5_odd_flying", s5, "Upgrade", 60),
        pool.submit(shot_after, "won_level5_odd", s5, "Upgrade", 100),
    ]
    # Lost: level 4 with nobody tapping after the start; shot as the screen settles and later.
    idle = tap(3.6, 270, 540)
    jobs += [
        pool.submit(shot_after, "lost", s4, "Lost", 20, autoplay=False, script=idle),
        pool.submit(shot_after, "lost_later", s4, "Lost", 200, autoplay=False, script=idle),
        pool.submit(over_shot, "over", s4, idle),
    ]
    for j in jobs:
        if j: j.result()
shutil.rmtree(work)
