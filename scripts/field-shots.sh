#!/usr/bin/env bash
# Screenshots of a fight on the field of each level asked for (the battle's country follows the
# level), as a player sees them on a phone (540 x 960): the windowed game under xvfb, played by
# the good bot from a saved game at that level (the countries before it conquered, the tutorial
# done), shot at a moment of the fight (game seconds from the start).
#   scripts/field-shots.sh [OUT_DIR] [LEVEL[@SECONDS] ...]
#       default: docs/screenshots 9@112 8@120 2@100 (Ironcrown, Emberpeak and Sunreach, busy)
#   SHOT_SECONDS=S    the moment for levels given without one (default 100)
# Writes OUT_DIR/fight-<country>.png, the country's name from assets/scenes/WorldMap.json; the
# runs are played one after the other, in real time. Needs build/kingsroll (a window build) and
# xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(9@112 8@120 2@100)
[ -x build/kingsroll ] || { echo "field-shots: build/kingsroll not built" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "field-shots: xvfb-run not found (Debian: xvfb)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for asked in "${levels[@]}"; do
  level=${asked%@*}
  seconds=${SHOT_SECONDS:-100}
  [ "$asked" = "$level" ] || seconds=${asked#*@}
  name=$(python3 -c "import json,sys; c=json.load(open('assets/scenes/WorldMap.json'))['countries']; print(c[int(sys.argv[1])]['name'])" "$level")
  data="$work/level$level"
  mkdir -p "$data"
  done_before=$((level > 0 ? 1 : 0))
  conquered=""
  for ((i = 0; i < level; i++)); do conquered+="\"CountryConqured$i\": 1, "; done
  cat > "$data/preferences.json" <<JSON
{"ints": {${conquered}"LevelIndex": $level, "TargetCountry": $level, "FirstCountryConqured": $done_before,
 "MainMenuPhaseFinished": $done_before, "FirstPhaseFinished_Battle": $done_before, "SecondPhaseFinished_Battle": $done_before},
 "floats": {}}
JSON
  shot="$out/fight-$(tr 'A-Z' 'a-z' <<<"$name").png"
  xvfb-run -a build/kingsroll --autoplay good --screenshot "$shot" --seconds "$seconds" --data-dir "$data" \
    >"$work/log$level.txt" 2>&1 || { echo "field-shots: level $level failed:" >&2; tail -5 "$work/log$level.txt" >&2; exit 1; }
  echo "$shot ($name, level $level, at $seconds s)"
done
