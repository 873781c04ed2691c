#!/usr/bin/env python3
"""Crash-safety harness for the save store.

Runs the headless game on a scenario script that keeps changing paired keys, all of them in
the same frame, kills it with SIGKILL at random moments, and after every kill reopens the
store file with sqlite3 and checks that:
  - it passes PRAGMA integrity_check,
  - the game never moved it aside as damaged,
  - no pair is half written: every key of the frame holds the same counter,
  - the counter never goes back (a committed frame survives the kill).
Each run continues the counter where the last one stopped.

A kill only proves something once frames are being committed, so the delays count from the
game's measured start-up time (a few calibration runs first), and a harness run in which no
frame was committed across all kills fails. --require-share asks that at least that share of
the kills came after a new frame was committed.

  python3 tools/crash_harness.py --binary build/kerbside --kills 200
"""

import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def write_script(path, first, steps, pairs):
    """One frame per counter value: every pair's two keys set to it, then `frames 1`."""
    lines = ["# written by crash_harness.py"]
    for counter in range(first, first + steps):
        for p in range(pairs):
            lines.append(f"set int pair{p}.count {counter}")
            lines.append(f"set string pair{p}.copy \"{counter}\"")
        lines.append("frames 1")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def check_store(path, pairs):
    """Returns (problem or None, counter) for the store file at `path`."""
    if not os.path.exists(path):
        return None, 0
    db = sqlite3.connect(path)
    try:
        result = db.execute("PRAGMA integrity_check").fetchall()
        if result != [("ok",)]:
            return f"integrity_check: {result}", 0
        tables = db.execute("SELECT name FROM sqlite_master WHERE name = 'entries'").fetchall()
        if not tables:
            # Killed while the first run was creating the file: a fresh store, not a damaged
            # one (the counter check below still catches a lost frame).
            version = db.execute("PRAGMA user_version").fetchone()[0]
            if version != 0:
                return f"schema version {version} but no table", 0
            return None, 0
        rows = dict(
            (key, value)
            for key, value in db.execute("SELECT key, value FROM entries WHERE key LIKE 'pair%'")
        )
    finally:
        db.close()
    if not rows:
        return None, 0
    values = set()
    for p in range(pairs):
        count = rows.get(f"pair{p}.count")
        copy = rows.get(f"pair{p}.copy")
        if count is None or copy is None:
            return f"pair {p} half written: count={count!r} copy={copy!r}", 0
        if str(count) != copy:
            return f"pair {p} differs: count={count!r} copy={copy!r}", 0
        values.add(count)
    if len(values) != 1:
        return f"one frame's keys hold different counters: {sorted(values)}", 0
    return None, values.pop()


def measure_startup(args, data, store, script, env):
    """How long the game takes from its start to its first committed frame on a script as
    long as the runs' (the whole script is read and checked before the first frame): the
    longest of two runs, each killed once its first frame is on disk."""
    longest = 0.0
    for _ in range(2):
        shutil.rmtree(data, ignore_errors=True)
        write_script(script, 1, args.steps, args.pairs)
        begun = time.monotonic()
        proc = subprocess.Popen(
            [args.binary, "--headless", "--assets", args.assets, "--data-dir", data,
             "--script", script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        try:
            while proc.poll() is None and time.monotonic() - begun < 60:
                try:
                    if check_store(store, args.pairs)[1] > 0:
                        break
                except sqlite3.Error:
                    pass  # caught mid-creation; look again
                time.sleep(0.005)
        finally:
            proc.kill()
            proc.wait()
        longest = max(longest, time.monotonic() - begun)
    shutil.rmtree(data, ignore_errors=True)
    return longest


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(REPO, "build", "kerbside"))
    parser.add_argument("--assets", default=os.path.join(REPO, "tests", "fixtures", "assets"),
                        help="the data folder the game starts from (default: the test scenes)")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--pairs", type=int, default=4, help="pairs of keys written per frame")
    parser.add_argument("--steps", type=int, default=4000, help="frames per run at most")
    parser.add_argument("--min-delay", type=float, default=-0.1,
                        help="seconds after the measured start-up time, at least (below 0: "
                             "some kills land while the game starts)")
    parser.add_argument("--max-delay", type=float, default=0.6,
                        help="seconds after the measured start-up time, at most")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--require-share", type=float, default=0.0,
                        help="fail unless this share of the kills came after a new committed frame")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="kerbside-crash-")
    data = os.path.join(work, "data")
    store = os.path.join(data, "save.db")
    script = os.path.join(work, "script.txt")
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "state"))

    failures = []
    killed = finished = 0
    killed_after_commit = 0
    counter = 0
    frames_total = 0
    started = time.monotonic()
    try:
        startup = measure_startup(args, data, store, script, env)
        for run in range(args.kills):
            write_script(script, counter + 1, args.steps, args.pairs)
            proc = subprocess.Popen(
                [args.binary, "--headless", "--assets", args.assets, "--data-dir", data,
                 "--script", script],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
            try:
                delay = startup + rng.uniform(args.min_delay, args.max_delay)
                proc.wait(timeout=max(delay, 0.001))
                finished += 1
                err = proc.stderr.read().decode(errors="replace")
                if proc.returncode != 0:
                    failures.append(f"run {run}: the game exited {proc.returncode}: {err.strip()}")
                    break
            except subprocess.TimeoutExpired:
                proc.send_signal(signal.SIGKILL)
                proc.wait()
                killed += 1
            finally:
                proc.stderr.close()

            problem, now = check_store(store, args.pairs)
            aside = [n for n in os.listdir(data) if ".corrupt-" in n] if os.path.isdir(data) else []
            if aside:
                problem = problem or f"the game moved the store aside: {aside}"
            if problem is None and now < counter:
                problem = f"the counter went back from {counter} to {now}"
            if problem:
                failures.append(f"run {run}: {problem}")
                break
            if proc.returncode == -signal.SIGKILL and now > counter:
                killed_after_commit += 1
            frames_total += now - counter
            counter = now
    finally:
        shutil.rmtree(work, ignore_errors=True)

    elapsed = time.monotonic() - started
    runs = killed + finished
    if not failures and runs > 0 and frames_total == 0:
        failures.append("no frame was committed in any run: every kill came before the first "
                        "frame, so nothing was tested")
    if not failures and killed > 0 and killed_after_commit < args.require_share * killed:
        failures.append(f"only {killed_after_commit} of {killed} kills came after a committed "
                        f"frame (at least {args.require_share:.0%} asked for)")
    print(f"crash harness: seed {seed}, {runs} runs ({killed} killed with SIGKILL, "
          f"{finished} ended before the kill), {args.pairs} pairs per frame")
    print(f"  start-up measured: {startup:.3f} s, added to every kill's delay")
    print(f"  frames committed: {frames_total} (last counter {counter}), "
          f"{frames_total / max(runs, 1):.1f} per run, {elapsed:.1f} s in all; "
          f"{killed_after_commit} of {killed} kills came after a new committed frame")
    print(f"  damaged stores: {sum('integrity' in f or 'aside' in f for f in failures)}, "
          f"half-written frames: {sum('half' in f or 'differ' in f for f in failures)}, "
          f"lost frames: {sum('went back' in f for f in failures)}")
    for f in failures:
        print("  FAILED " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
