#!/usr/bin/env python3
"""The kill test: the real game, headless with the good bot, is killed (SIGKILL) in the middle of
its writes, each time in a fresh data directory, in two ways.

Random kills, at moments around the battle's checkpoint, around preference writes and anywhere in
a run: after each kill the data directory must hold complete files in a state the game passed
through (before or after a write, never a torn one), and the next start must load it without a
fault. The run is deterministic (same seed, same bot), so a reference run's trace tells every state
the files pass through: each `pref_set` changes the store by one key, except the checkpoint's keys,
which are one write; each `file_written` gives a save file's line count.

Stops before every file replace of a two-level campaign (the good bot wins two battles and buys
upgrades after each; the campaign ends as the menu is left for the third): the game runs with
build/kr_stop_before_replace.so preloaded (tests/kill/StopBeforeReplace.c), which raises SIGKILL
just before its Nth rename into the data directory, for every N that a whole run has. After each
stop the next start (left alone in the main menu) must load without a fault, and the files it
leaves must hold a state a player could reach:
  - the countries conquered are "CountryConqured<i>" = 1 for exactly the first k positions of
    the map, "LevelIndex" and "TargetCountry" are both k (the last country's position once all are
    conquered), "FirstCountryConqured" is 1 exactly when k > 0;
  - "MoneyAmount" plus the prices of the upgrades bought (the first "UpgradeItemIndex" entries of
    the track) is what the k battles won have paid, or more, up to what the battle in progress pays
    when won, while a checkpoint is stored ("GameContinues" 1); a won battle pays what it paid in a
    whole run (the trace's rewards), which is not the sum of its waves' "rewardMoneyAmount": the
    test says so in a note;
  - "UpgradeData.json" holds a line for every soldier kind: its base stats plus the upgrades
    bought (members the test does not know are ignored).
A stop that leaves a checkpoint is also played on by the bot from what it left, through the
battle's victory and into the menu after it, where the same must hold: a battle continued from its
checkpoint pays what a whole battle pays. A state as the stop left it may break these (a start
may repair it); the next start's files may not. Each faulty stop is reported with its number, the
file being replaced and what that write held, and each broken invariant.

  scripts/kill-test.py build/kingsroll                 100 kills (seeds 1 to 100) and every stop
  scripts/kill-test.py build/kingsroll --kills 300 --first-seed 1000 --no-stops --keep /tmp/kills
  scripts/kill-test.py build/kingsroll --stop 26 --stop 27 --keep /tmp/stops   two stops again, kept
"""
import argparse
import concurrent.futures
import json
import math
import os
import random
import re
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
                         for name in ("ArmyData.json", "DiceStoreData.json")) + (
    # an upgrade stopped between its file and its price is paid at the next start
    "was applied but the game stopped before its price was taken; paid now",)
SAVE_FILES = {
    "ArmyData.json": ("soldierType", "soldierPosition"),
    "DiceStoreData.json": ("diceNumber", "slotIndex"),
    "UpgradeData.json": ("soldierType", "healthAmount", "armourAmount", "damageAmount", "attackSpeed"),
}


ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def game_args(binary, data_dir, seconds, trace, bot=True):
    return [binary, "--headless"] + (["--autoplay", "good"] if bot else []) + [
        "--seconds", str(seconds), "--data-dir", data_dir, "--trace", trace, "--assets", ASSETS]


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
                # Members the test does not know (a newer line format) may follow the known ones.
                if not isinstance(record, dict) or list(record.keys())[:len(fields)] != list(fields):
                    faults.append("%s:%d: not a whole record: %s" % (name, n, line))
            except ValueError:
                faults.append("%s:%d: not JSON: %s" % (name, n, line))
    # The checkpoint's army is written before its keys: a store that says a battle goes on has it.
    if stored.get("GameContinues") == 1:
        army = os.path.join(data_dir, "ArmyData.json")
        if not os.path.exists(army) or os.path.getsize(army) == 0:
            faults.append("GameContinues is 1 but the army file is missing or empty")
    return faults, tuple(state)


def check_restart(binary, data_dir, work, seconds=RESTART_SECONDS, bot=True):
    """Faults of the next start from the data directory as the kill left it."""
    trace = os.path.join(work, "restart.jsonl")
    run = subprocess.run(game_args(binary, data_dir, seconds, trace, bot), capture_output=True, timeout=120)
    faults = []
    if run.returncode != 0:
        faults.append("the next start exited with %d" % run.returncode)
    for line in run.stderr.decode("utf-8", "replace").splitlines():
        if line.strip() and not any(notice in line for notice in EXPECTED_NOTICES):
            faults.append("the next start said: %s" % line[:400])
    try:
        events = read_trace(trace)
        for e in events:
            if e["ev"] in ("save_line_skipped", "saved_battle_discarded", "file_write_failed"):
                faults.append("the next start traced %s" % json.dumps(e))
        if not any(e["ev"] == "scene_loaded" and e["scene"] == "MainMenu" for e in events):
            faults.append("the next start did not reach the main menu in %s s" % seconds)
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


# ---- Stops before every file replace of a two-level campaign ----------------------------------

CAMPAIGN_BATTLES = 2        # battles won, with the upgrades bought after each
REFERENCE_SECONDS = 700     # a whole run that holds the campaign (about 400 s today) with room to spare
STOP_RESTART_SECONDS = 4    # the next start, left alone: the main menu loaded and shown
CONTINUE_SECONDS = 150      # a checkpoint played on: the rest of the battle, its victory and the menu after it
SHIM = "kr_stop_before_replace.so"
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
STAT_OF_UPGRADE = {"HEALTH": "healthAmount", "ATTACK": "damageAmount", "DEFENSE": "armourAmount",
                   "SPEED": "attackSpeed"}
STATS = ("healthAmount", "armourAmount", "damageAmount", "attackSpeed")


def read_json(*parts):
    with open(os.path.join(*parts), encoding="utf-8") as f:
        return json.load(f)


def number(value):
    return "%d" % value if float(value).is_integer() else "%g" % value


def count(n, word):
    return "%d %s%s" % (n, word, "" if n == 1 else "s")


def close_to(a, b):
    return abs(a - b) <= 1e-3 + 1e-5 * abs(b)


class Rules:
    """What the assets fix: the countries in conquest order, the upgrade track, each soldier kind's
    base stats under its number in the save files, and what each level's waves are worth."""

    def __init__(self):
        self.countries = [c["name"] for c in read_json(ASSETS, "scenes", "WorldMap.json")["countries"]]
        self.track = read_json(ASSETS, "config", "UpgradeData.json")["upgradeInfos"]
        # The save files keep a soldier kind as its number in the game's enumeration.
        header = os.path.join(SOURCE, "game", "config", "SoldierType.h")
        with open(header, encoding="utf-8") as f:
            body = re.search(r"enum class SoldierType[^{]*\{([^}]*)\}", f.read())
        numbers = dict(re.findall(r"(\w+)\s*=\s*(\d+)", body.group(1))) if body else {}
        self.kinds = {}  # soldier number -> (name, base stats)
        for s in read_json(ASSETS, "config", "SoldierData.json")["soldiers"]:
            if s["type"] not in numbers:
                raise SystemExit("kill-test: soldier kind %s has no number in %s" % (s["type"], header))
            self.kinds[int(numbers[s["type"]])] = (s["type"], s["soldierDetailedInfo"])
        self.wave_rewards = [sum(w["rewardMoneyAmount"] for w in read_json(
            ASSETS, "config", "EnemyWaveData", level["waveData"] + ".json")["waves"])
            for level in read_json(ASSETS, "config", "LevelData.json")["levels"]]

    def with_upgrades(self, base, bought):
        stats = {k: float(base[k]) for k in STATS}
        for entry in self.track[:bought]:
            stats[STAT_OF_UPGRADE[entry["type"]]] += float(entry["amount"])
        return stats

    def conquered(self, k):
        if k == 0:
            return "no country conquered"
        return "%d %s conquered (%s)" % (k, "country" if k == 1 else "countries", ", ".join(self.countries[:k]))


class Campaign:
    """The whole run the stops cut: what each won battle paid (every wave's reward as the game pays
    it) and the moment the campaign ends (the main menu left after the last battle's upgrades)."""

    def __init__(self, events):
        self.paid = {}          # level -> the money its won battle paid
        self.end_t = None
        paid, in_battle, conquered, bought_between = 0.0, False, 0, False
        for e in events:
            ev = e["ev"]
            if ev == "scene_loaded":
                if e["scene"] == "GameScene":
                    paid, in_battle = 0.0, True
                elif conquered == CAMPAIGN_BATTLES and self.end_t is None:
                    self.end_t = e["t"]
            elif ev == "money_changed" and in_battle and e["change"] > 0:
                paid += e["change"]
            elif ev in ("battle_won", "battle_lost"):
                if ev == "battle_won":
                    self.paid[e["level"]] = paid
                in_battle = False
            elif ev == "country_conquered":
                conquered += 1
            elif ev == "upgrade_bought" and 0 < conquered < CAMPAIGN_BATTLES:
                bought_between = True
        if self.end_t is None or not bought_between:
            raise SystemExit("kill-test: in %d s the good bot did not win %d battles with upgrades bought between "
                             "them" % (REFERENCE_SECONDS, CAMPAIGN_BATTLES))

    def paid_by(self, k):
        """What the first k won battles paid, or None when the whole run did not win them all."""
        return sum(self.paid[i] for i in range(k)) if all(i in self.paid for i in range(k)) else None


def read_store(path):
    """The preference store's keys and values, or None when the file is missing; raises ValueError
    when it is not a store."""
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    if not isinstance(doc, dict):
        raise ValueError("not an object")
    store = dict(doc.get("ints", {}))
    store.update(doc.get("floats", {}))
    return store


def conquest_faults(store, rules):
    faults = []
    flags = {}
    for key, value in store.items():
        m = re.fullmatch(r"CountryConqured(\d+)", key)
        if m and value == 1:
            flags[int(m.group(1))] = True
    k = 0
    while flags.get(k):
        k += 1
    for i in sorted(p for p in flags if p >= k):
        faults.append("CountryConqured%d is 1, but CountryConqured%d is not" % (i, k))
    want = min(k, len(rules.countries) - 1)
    for key in ("LevelIndex", "TargetCountry"):
        value = store.get(key, 0)
        if value != want:
            faults.append("%s %s, but %s: it should be %d" % (key, value, rules.conquered(k), want))
    first = store.get("FirstCountryConqured", 0)
    if (first == 1) != (k > 0):
        faults.append("FirstCountryConqured %s with %s" % (first, rules.conquered(k)))
    return k, faults


def upgrade_faults(data_dir, bought, rules):
    path = os.path.join(data_dir, "UpgradeData.json")
    if not os.path.exists(path):
        return ["UpgradeData.json is missing with %s bought" % count(bought, "upgrade")] if bought else []
    faults, lines = [], {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for n, text in enumerate(f.read().splitlines(), 1):
            try:
                record = json.loads(text)
                kind = record["soldierType"]
                stats = {k: float(record[k]) for k in STATS}
            except (ValueError, TypeError, KeyError):
                faults.append("UpgradeData.json:%d is not a soldier kind's line: %s" % (n, text[:200]))
                continue
            if kind not in rules.kinds:
                faults.append("UpgradeData.json:%d is the line of no soldier kind (%s)" % (n, kind))
            elif kind in lines:
                faults.append("UpgradeData.json:%d is a second line of %s" % (n, rules.kinds[kind][0]))
            else:
                lines[kind] = stats
    for kind, (name, _) in rules.kinds.items():
        if kind not in lines:
            faults.append("UpgradeData.json has no line for %s" % name)

    def differences(count):
        return [(rules.kinds[kind][0], k, stats[k], want[k]) for kind, stats in sorted(lines.items())
                if kind in rules.kinds
                for want in [rules.with_upgrades(rules.kinds[kind][1], count)] for k in STATS
                if not close_to(stats[k], want[k])]

    wrong = differences(bought)
    if wrong:
        held = [c for c in range(len(rules.track) + 1) if not differences(c)]
        if held:
            faults.append("UpgradeData.json holds the first %s of the track, UpgradeItemIndex says %d"
                          % (count(held[0], "upgrade"), bought))
        else:
            name, stat, value, want = wrong[0]
            faults.append("UpgradeData.json: %s %s %s where the base stats and %s give %s (%s differ)" % (
                name, stat, number(value), count(bought, "upgrade"), number(want), count(len(wrong), "stat")))
    return faults


def invariant_faults(data_dir, rules, campaign):
    """What in the data directory no player could reach: the countries conquered, the money and the
    upgrades bought must agree."""
    try:
        store = read_store(os.path.join(data_dir, "preferences.json")) or {}
    except ValueError as e:
        return ["preferences.json is not a preference store: %s" % e]
    k, faults = conquest_faults(store, rules)
    index = store.get("UpgradeItemIndex", 0)
    bought = max(0, min(index if isinstance(index, int) else 0, len(rules.track)))
    faults += upgrade_faults(data_dir, bought, rules)
    money = store.get("MoneyAmount", 0.0)
    spent = sum(e["price"] for e in rules.track[:bought])
    paid = campaign.paid_by(k)
    checkpoint = store.get("GameContinues") == 1
    if paid is None or (checkpoint and k not in campaign.paid):
        faults.append("the whole run won no battle of level %d: the money cannot be checked" % k)
    elif not isinstance(money, (int, float)):
        faults.append("MoneyAmount %s is no number" % money)
    else:
        total = money + spent
        upper = paid + campaign.paid[k] if checkpoint else paid
        if not (close_to(total, paid) or paid - 1e-3 <= total <= upper + 1e-3):
            won = "the %s won paid %s" % (count(k, "battle"), number(paid))
            if checkpoint:
                won += " and the battle of level %d pays up to %s more (a checkpoint is stored)" % (
                    k + 1, number(campaign.paid[k]))
            else:
                won += " (no checkpoint is stored)"
            faults.append("MoneyAmount %s + %s (%s bought) = %s, but %s" % (
                number(money), number(spent), count(bought, "upgrade"), number(total), won))
    return faults


def pending_write(data_dir, name):
    """What the replace the game was stopped before would have written, from its temporary file."""
    path = os.path.join(data_dir, name)
    tmp = path + ".tmp"
    if not os.path.exists(tmp):
        return "no temporary file"
    if name == "preferences.json":
        try:
            old, new = read_store(path) or {}, read_store(tmp) or {}
        except ValueError:
            return "a store that does not parse"
        changes = ["%s %s -> %s" % (k, number(old[k]) if k in old else "(none)", number(new[k]))
                   for k in sorted(new) if k not in old or old[k] != new[k]]
        changes += ["%s removed" % k for k in sorted(old) if k not in new]
        return ", ".join(changes) or "the same values again"
    with open(tmp, "rb") as f:
        new_lines = f.read().count(b"\n")
    if not os.path.exists(path):
        return "%d lines, a new file" % new_lines
    with open(path, "rb") as f:
        old_text = f.read()
    with open(tmp, "rb") as f:
        same = f.read() == old_text
    return "%d lines, had %d%s" % (new_lines, old_text.count(b"\n"), ", the same" if same else "")


def list_replaces(binary, shim, work, seconds):
    """Every file replace in the data directory of a whole run, in order: the target's file name."""
    data_dir = os.path.join(work, "replaces")
    log = os.path.join(work, "replaces.log")
    env = dict(os.environ, LD_PRELOAD=shim, KR_STOP_DATA_DIR=data_dir, KR_STOP_LOG=log)
    subprocess.run(game_args(binary, data_dir, seconds, os.devnull), env=env, check=True,
                   capture_output=True, timeout=300)
    if not os.path.exists(log):
        raise SystemExit("kill-test: a whole run with %s preloaded replaced no file of its data directory" % shim)
    with open(log, encoding="utf-8") as f:
        return [os.path.basename(line.rstrip("\n").split("\t", 1)[1]) for line in f]


class Stop:
    """The game stopped before its nth replace, the next start on what it left, and (when it left
    a checkpoint) that battle played on to its end."""

    def __init__(self, n, name):
        self.n, self.name = n, name
        self.what = ""
        self.faults = []        # (when, fault)
        self.left_faults = []   # the state as the stop left it, before any start
        self.checkpoint = False

    def run(self, binary, shim, work, seconds, rules, campaign):
        base = os.path.join(work, "stop%d" % self.n)
        data_dir = os.path.join(base, "data")
        os.makedirs(base)
        log = os.path.join(base, "replaces.log")
        env = dict(os.environ, LD_PRELOAD=shim, KR_STOP_DATA_DIR=data_dir, KR_STOP_LOG=log,
                   KR_STOP_BEFORE_REPLACE=str(self.n))
        game = subprocess.run(game_args(binary, data_dir, seconds, os.devnull), env=env, capture_output=True,
                              timeout=300)
        last = ""
        if os.path.exists(log):
            with open(log, encoding="utf-8") as f:
                lines = f.read().splitlines()
            last = os.path.basename(lines[-1].split("\t", 1)[1]) if lines else ""
        if game.returncode != -signal.SIGKILL or last != self.name:
            self.faults.append(("the stop", "the game did not stop before replace %d of %s as the whole run had it "
                                "(exit %d, last replace of %s)" % (self.n, self.name, game.returncode, last or "none")))
            return self
        self.what = pending_write(data_dir, self.name)
        left = os.path.join(base, "left")
        shutil.copytree(data_dir, left)
        self.left_faults = invariant_faults(left, rules, campaign)
        try:
            self.checkpoint = (read_store(os.path.join(left, "preferences.json")) or {}).get("GameContinues") == 1
        except ValueError:
            pass
        restart = os.path.join(base, "restart")
        os.makedirs(restart)
        self.faults += [("the restart", f)
                        for f in check_restart(binary, data_dir, restart, STOP_RESTART_SECONDS, bot=False)]
        self.faults += [("after the restart", f) for f in invariant_faults(data_dir, rules, campaign)]
        if self.checkpoint:
            played = os.path.join(base, "continued")
            shutil.copytree(left, played)
            work_played = os.path.join(base, "continue")
            os.makedirs(work_played)
            when = "the battle continued from its checkpoint"
            self.faults += [(when, f) for f in check_restart(binary, played, work_played, CONTINUE_SECONDS)]
            try:
                won = any(e["ev"] == "battle_won" for e in read_trace(os.path.join(work_played, "restart.jsonl")))
            except (OSError, ValueError):
                won = False
            if not won:
                self.faults.append((when, "not won within %d s" % CONTINUE_SECONDS))
            self.faults += [("after " + when, f) for f in invariant_faults(played, rules, campaign)]
        return self


def run_stops(binary, shim, work, keep, jobs, only):
    """Stops the game before each file replace of a two-level campaign in turn; the number of
    faulty stops."""
    rules = Rules()
    ref_trace = os.path.join(work, "campaign.jsonl")
    subprocess.run(game_args(binary, os.path.join(work, "campaign"), REFERENCE_SECONDS, ref_trace),
                   check=True, capture_output=True, timeout=300)
    campaign = Campaign(read_trace(ref_trace))
    levels = sorted(level for level in campaign.paid if level < len(rules.wave_rewards))
    if any(not close_to(campaign.paid[level], rules.wave_rewards[level]) for level in levels):
        print("kill-test: note: in a whole run the won battles of levels 1 to %d pay %s, though their waves' rewards "
              "add up to %s; the money is checked against what the run paid" % (
                  len(levels), ", ".join(number(campaign.paid[level]) for level in levels),
                  ", ".join(number(rules.wave_rewards[level]) for level in levels)))
    replaces = list_replaces(binary, shim, work, campaign.end_t)
    numbers = sorted(set(n for n in (only or range(1, len(replaces) + 1)) if 1 <= n <= len(replaces)))
    stops_dir = os.path.join(work, "stops")
    os.makedirs(stops_dir)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        stops = list(pool.map(lambda n: Stop(n, replaces[n - 1]).run(binary, shim, stops_dir, campaign.end_t,
                                                                      rules, campaign), numbers))
    failed = [s for s in stops if s.faults]
    for s in failed:
        print("kill-test: stop %d of %d, before %s (%s):" % (s.n, len(replaces), s.name, s.what))
        for when, fault in s.faults:
            print("  %s: %s" % (when, fault))
        if s.left_faults and sorted(s.left_faults) != sorted(f for w, f in s.faults if w == "after the restart"):
            for fault in s.left_faults:
                print("  as the stop left it: %s" % fault)
        if keep and os.path.isdir(os.path.join(stops_dir, "stop%d" % s.n, "left")):
            dest = os.path.join(keep, "stop%d" % s.n)
            shutil.rmtree(dest, ignore_errors=True)
            shutil.copytree(os.path.join(stops_dir, "stop%d" % s.n, "left"), dest)
            print("  the data directory as the stop left it: " + dest)
    counts = {}
    for name in replaces:
        counts[name] = counts.get(name, 0) + 1
    repaired = sum(1 for s in stops if s.left_faults and not s.faults)
    print("kill-test: %d stops before the file replaces of a %d-battle campaign (%s s; %s), %d with a checkpoint "
          "played on; %d left a state the next start repaired, %d faulty" % (
              len(stops), CAMPAIGN_BATTLES, number(campaign.end_t),
              ", ".join("%d of %s" % (c, name) for name, c in sorted(counts.items())),
              sum(s.checkpoint for s in stops), repaired, len(failed)))
    return len(failed)


def run_kills(binary, work, kills, first_seed, keep):
    """Kills the game at random moments of a battle; the number of faulty kills."""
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
    print("kill-test: %d kills; a run takes %.3f s, the checkpoint at about %.3f s" % (kills, whole, checkpoint))

    failed = 0
    states = set()
    where = {"checkpoint": 0, "preference write": 0, "anywhere": 0}
    for seed in range(first_seed, first_seed + kills):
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
            if keep:
                dest = os.path.join(keep, "seed%d" % seed)
                shutil.rmtree(dest, ignore_errors=True)
                shutil.copytree(left, dest)
                print("  the data directory as the kill left it: " + dest)
    print("kill-test: %d kills (%s) left %d different states of the files, %d faulty" % (
        kills, ", ".join("%d around %s" % (n, k) if k != "anywhere" else "%d anywhere" % n
                          for k, n in where.items()), len(states), failed))
    return failed


def main():
    parser = argparse.ArgumentParser(description=" ".join(__doc__.split("\n\n")[0].split()))
    parser.add_argument("binary")
    parser.add_argument("--kills", type=int, default=100, help="random kills (0: none)")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--no-stops", action="store_true", help="no stops before the campaign's file replaces")
    parser.add_argument("--stop", type=int, action="append", help="only this stop, and no random kills (may be given again)")
    parser.add_argument("--shim", help="the stopping library (default: %s beside the binary)" % SHIM)
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)), help="stops run at once")
    parser.add_argument("--keep", help="keep the data directory of every failed kill or stop under this folder")
    args = parser.parse_args()
    shim = os.path.abspath(args.shim or os.path.join(os.path.dirname(args.binary), SHIM))
    if not args.no_stops and not os.path.isfile(shim):
        parser.error("%s is missing (build its target kr_stop_before_replace, or give --shim or --no-stops)" % shim)
    work = tempfile.mkdtemp(prefix="kr-kill-")
    try:
        # A copy of the game, so that a build running meanwhile cannot swap it between two runs.
        binary = os.path.join(work, "kingsroll")
        shutil.copy2(args.binary, binary)
        failed = 0
        if args.kills > 0 and not args.stop:
            failed += run_kills(binary, work, args.kills, args.first_seed, args.keep)
        if not args.no_stops:
            shutil.copy2(shim, os.path.join(work, SHIM))
            failed += run_stops(binary, os.path.join(work, SHIM), work, args.keep, max(1, args.jobs), args.stop)
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
