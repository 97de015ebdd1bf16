#!/usr/bin/env python3
"""The kill test: the real game, headless with the good bot, is killed (SIGKILL) at random moments
around the battle's checkpoint, around preference writes and anywhere in a run, each time in a fresh
data directory. After each kill the data directory must hold complete files in a state the game
passed through (before or after a write, never a torn one), and the next start must load it
without a fault.

The run is deterministic (same seed, same bot), so a reference run's trace tells every state the
files pass through: each `pref_set` changes the store by one key, except the checkpoint's keys,
which are one write; each `file_written` gives a save file's line count.

  scripts/kill-test.py build/kingsroll                 100 kills, seeds 1 to 100
  scripts/kill-test.py build/kingsroll --kills 300 --first-seed 1000 --keep /tmp/kills
"""
import argparse
import json
import math
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

GAME_SECONDS = 200      # a run that reaches the checkpoint, wins the battle and buys upgrades
RESTART_SECONDS = 15    # the next start: the menu, and the battle it continues
CHECKPOINT_KEYS = ("MoneyAmount", "WaveCounter", "IsBossEliminated", "GameContinues")
# What the next start may say about a kill: the army and dice store files of a battle killed
# before its checkpoint's keys were stored are thrown away, as that battle cannot be continued.
EXPECTED_NOTICES = tuple("%s: left behind by a battle that cannot be continued; deleted" % name
                         for name in ("ArmyData.json", "DiceStoreData.json"))
SAVE_FILES = {
    "ArmyData.json": ("soldierType", "soldierPosition"),
    "DiceStoreData.json": ("diceNumber", "slotIndex"),
    "UpgradeData.json": ("soldierType", "healthAmount", "armourAmount", "damageAmount", "attackSpeed"),
}


ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def game_args(binary, data_dir, seconds, trace):
    return [binary, "--headless", "--autoplay", "good", "--seconds", str(seconds),
            "--data-dir", data_dir, "--trace", trace, "--assets", ASSETS]


def read_trace(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


class Reference:
    """What the files may hold, from one run that is not killed."""

    def __init__(self, events):
        self.pref_states = [{}]          # the store after each write, in order
        self.line_counts = {name: {None} for name in SAVE_FILES}  # None: no file
        self.checkpoint_t = None
        self.pref_times = []
        # The checkpoint's keys, written right before checkpoint_saved, are one write.
        grouped = set()
        for c, e in enumerate(events):
            if e["ev"] == "checkpoint_saved":
                j = c - 1
                while j >= 0 and events[j]["ev"] == "pref_set" and events[j]["key"] in CHECKPOINT_KEYS:
                    grouped.add(j)
                    j -= 1
        store = {}
        for i, e in enumerate(events):
            ev = e["ev"]
            if ev == "pref_set":
                store = dict(store)
                store[e["key"]] = e["value"]
                self.pref_times.append(e["t"])
                if i not in grouped:
                    self.pref_states.append(store)
            elif ev == "checkpoint_saved":
                self.pref_states.append(store)
                self.checkpoint_t = e["t"]
            elif ev == "file_written" and e["file"] in SAVE_FILES:
                self.line_counts[e["file"]].add(e["lines"])
        if self.checkpoint_t is None:
            raise SystemExit("kill-test: the reference run saved no checkpoint in %d s" % GAME_SECONDS)


def same_value(a, b):
    if isinstance(a, bool) or isinstance(b, bool):
        return a == b
    return math.isclose(float(a), float(b), rel_tol=1e-6, abs_tol=1e-6)


def same_store(stored, state):
    return stored.keys() == state.keys() and all(same_value(stored[k], state[k]) for k in state)


def check_files(data_dir, ref):
    """Faults of the data directory left by a kill (an empty list when it is whole), and the state
    it was left in: the store's place among the run's writes and each save file's line count."""
    faults = []
    state = [None]
    prefs = os.path.join(data_dir, "preferences.json")
    if os.path.exists(prefs):
        try:
            with open(prefs, encoding="utf-8") as f:
                doc = json.load(f)
            stored = dict(doc.get("ints", {}))
            stored.update(doc.get("floats", {}))
            state[0] = next((i for i, s in enumerate(ref.pref_states) if same_store(stored, s)), None)
            if state[0] is None:
                faults.append("preferences.json is in no state the game passed through: %s" % json.dumps(stored))
        except (ValueError, AttributeError) as e:
            faults.append("preferences.json does not parse: %s" % e)
    else:
        stored = {}
    for name, fields in SAVE_FILES.items():
        path = os.path.join(data_dir, name)
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        elif text:
            faults.append("%s does not end with a line end (a torn write)" % name)
        state.append((name, len(lines)))
        if len(lines) not in ref.line_counts[name]:
            faults.append("%s has %d lines, which no write of the run left" % (name, len(lines)))
        for n, line in enumerate(lines, 1):
            try:
                record = json.loads(line)
                if list(record.keys()) != list(fields):
                    faults.append("%s:%d: not a whole record: %s" % (name, n, line))
            except ValueError:
                faults.append("%s:%d: not JSON: %s" % (name, n, line))
    # The checkpoint's army is written before its keys: a store that says a battle goes on has it.
    if stored.get("GameContinues") == 1:
        army = os.path.join(data_dir, "ArmyData.json")
        if not os.path.exists(army) or os.path.getsize(army) == 0:
            faults.append("GameContinues is 1 but the army file is missing or empty")
    return faults, tuple(state)


def check_restart(binary, data_dir, work):
    """Faults of the next start from the data directory as the kill left it."""
    trace = os.path.join(work, "restart.jsonl")
    run = subprocess.run(game_args(binary, data_dir, RESTART_SECONDS, trace), capture_output=True, timeout=120)
    faults = []
    if run.returncode != 0:
        faults.append("the next start exited with %d" % run.returncode)
    for line in run.stderr.decode("utf-8", "replace").splitlines():
        if line.strip() and not any(notice in line for notice in EXPECTED_NOTICES):
            faults.append("the next start said: %s" % line[:400])
    try:
        for e in read_trace(trace):
            if e["ev"] in ("save_line_skipped", "saved_battle_discarded", "file_write_failed"):
                faults.append("the next start traced %s" % json.dumps(e))
    except (OSError, ValueError) as e:
        faults.append("the next start's trace cannot be read: %s" % e)
    for name in os.listdir(data_dir):
        if ".broken" in name or name.endswith(".tmp"):
            faults.append("the next start left %s" % name)
    return faults


def wall_time_to(binary, work, game_seconds, tries=3):
    """How long (wall seconds, median) a run takes to reach `game_seconds` and leave."""
    times = []
    for i in range(tries):
        d = os.path.join(work, "calibrate")
        shutil.rmtree(d, ignore_errors=True)
        start = time.monotonic()
        subprocess.run(game_args(binary, d, game_seconds, os.devnull), capture_output=True, check=True, timeout=120)
        times.append(time.monotonic() - start)
    return sorted(times)[len(times) // 2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--keep", help="keep the data directory of every failed kill under this folder")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="kr-kill-")
    try:
        # A copy of the game, so that a build running meanwhile cannot swap it between two runs.
        binary = os.path.join(work, "kingsroll")
        shutil.copy2(args.binary, binary)
        ref_dir = os.path.join(work, "reference")
        ref_trace = os.path.join(work, "reference.jsonl")
        subprocess.run(game_args(binary, ref_dir, GAME_SECONDS, ref_trace), check=True, timeout=300)
        ref = Reference(read_trace(ref_trace))
        # Moments to kill around, in wall seconds from the start: the checkpoint's frame, some
        # preference writes, and the whole run.
        whole = wall_time_to(binary, work, GAME_SECONDS)
        checkpoint = wall_time_to(binary, work, round(ref.checkpoint_t + 1 / 60, 4))
        rng = random.Random(4242)
        pref_moments = [wall_time_to(binary, work, round(t + 1 / 60, 4), tries=1)
                        for t in sorted(set(rng.sample(ref.pref_times, min(4, len(ref.pref_times)))))]
        print("kill-test: %d kills; a run takes %.3f s, the checkpoint at about %.3f s" % (args.kills, whole, checkpoint))

        failed = 0
        states = set()
        where = {"checkpoint": 0, "preference write": 0, "anywhere": 0}
        for seed in range(args.first_seed, args.first_seed + args.kills):
            r = random.Random(seed)
            kind = ("checkpoint", "preference write", "anywhere")[seed % 3]
            if kind == "checkpoint":
                delay = r.uniform(checkpoint - 0.03, checkpoint + 0.005)
            elif kind == "preference write":
                delay = r.uniform(-0.02, 0.005) + r.choice(pref_moments)
            else:
                delay = r.uniform(0, whole)
            delay = max(delay, 0.0)
            where[kind] += 1
            data_dir = os.path.join(work, "kill")
            shutil.rmtree(data_dir, ignore_errors=True)
            game = subprocess.Popen(game_args(binary, data_dir, GAME_SECONDS, os.devnull),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(delay)
            game.send_signal(signal.SIGKILL)
            game.wait()
            faults, state = check_files(data_dir, ref) if os.path.isdir(data_dir) else ([], None)
            states.add(state)
            if os.path.isdir(data_dir):
                left = os.path.join(work, "left")
                shutil.rmtree(left, ignore_errors=True)
                shutil.copytree(data_dir, left)
                faults += check_restart(binary, data_dir, work)
            if faults:
                failed += 1
                print("kill-test: seed %d (%s, killed after %.4f s):" % (seed, kind, delay))
                for f in faults:
                    print("  " + f)
                if args.keep:
                    dest = os.path.join(args.keep, "seed%d" % seed)
                    shutil.rmtree(dest, ignore_errors=True)
                    shutil.copytree(left, dest)
                    print("  the data directory as the kill left it: " + dest)
        print("kill-test: %d kills (%s) left %d different states of the files, %d faulty" % (
            args.kills, ", ".join("%d around %s" % (n, k) if k != "anywhere" else "%d anywhere" % n
                                  for k, n in where.items()), len(states), failed))
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
