#!/usr/bin/env bash
# Runs the fuzz targets (fuzz/), built into the sanitizer tree build-san/ with clang, libFuzzer and
# the sanitizers (scripts/build-sanitized.sh), each for a bounded time, several at once. Corpora are
# kept in build-san/corpus/<target> across runs and seeded every run from the shipped assets
# (build-san/seeds/<run>/<target>).
#   scripts/fuzz.sh --smoke                every target from its seeds alone, with a fixed random
#                                          seed, for the inputs fuzz/smoke.txt gives it: the test
#                                          command's run, the same run for the same commit
#   scripts/fuzz.sh --seconds 5 --seeds-only   every target for 5 s from its seeds alone, keeping no
#                                          corpus (its time does not grow)
#   scripts/fuzz.sh --long                 every target for 12 minutes, 6 at a time
#   scripts/fuzz.sh --seconds 60 --jobs 4 fuzz_layouts fuzz_config
#   --seed N                               libFuzzer's random seed (random unless given or --smoke)
# Exits non-zero when any target crashed, leaked, timed out or tripped a sanitizer; the input that
# did it is kept in build-san/crashes/<target>/ and named in the summary. A figure line per
# target gives the runs executed, the corpus size and the crashes.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=5
jobs=""
seeds_only=0
smoke=0
seed=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --long) seconds=720; jobs=${jobs:-6}; shift ;;
    --jobs) jobs="$2"; shift 2 ;;
    --seeds-only) seeds_only=1; shift ;;
    --smoke) smoke=1; seeds_only=1; seed=${seed:-1}; shift ;;
    --seed) seed="$2"; shift 2 ;;
    -h|--help) awk 'NR > 1 && /^#/ { print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then echo "fuzz.sh: --seconds needs a whole number above 0" >&2; exit 2; fi
if [ -n "$seed" ] && ! [[ "$seed" =~ ^[1-9][0-9]*$ ]]; then echo "fuzz.sh: --seed needs a whole number above 0" >&2; exit 2; fi
cores=$(nproc)
jobs=${jobs:-$cores}

out=build-san
scripts/build-sanitized.sh fuzzers >/dev/null
run=${seconds}s
[ "$smoke" = 1 ] && run=smoke

# A smoke run also keeps every address the same from run to run (no address randomisation, where
# the machine allows it): coverage that depends on where things lie, such as the order of a table
# of pointers, would otherwise steer the mutations elsewhere in each run.
same_addresses=()
if [ "$smoke" = 1 ] && setarch "$(uname -m)" -R true 2>/dev/null; then same_addresses=(setarch "$(uname -m)" -R); fi

# The inputs of a smoke run of target $1 (fuzz/smoke.txt).
smoke_runs() {
  awk -v t="$1" '$1 == t { print $2; found = 1 } END { if (!found) print 2000 }' fuzz/smoke.txt
}

if [ ${#targets[@]} -eq 0 ]; then
  for f in "$out"/fuzzers/fuzz_*; do targets+=("$(basename "$f")"); done
fi
if [ ${#targets[@]} -eq 0 ]; then echo "fuzz.sh: no fuzz targets were built" >&2; exit 1; fi

# Leaks are faults; the Mesa driver is not linked into any target, so no suppression is needed.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=8}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

run_target() {
  local t=$1 bin="$out/fuzzers/$1"
  local corpus="$out/corpus/$t" seeds="$out/seeds/$run/$t" crashes="$out/crashes/$t" tmp="$out/tmp/$run/$t"
  # A kept corpus is read whole before the time starts: a run from the seeds alone stays short.
  [ "$seeds_only" = 1 ] && corpus="$tmp/corpus"
  rm -rf "$seeds" "$tmp"
  mkdir -p "$corpus" "$crashes" "$tmp"
  # Each target writes its own seeds from the shipped assets.
  local code=0
  TMPDIR="$tmp" KR_FUZZ_SEEDS="$seeds" "$bin" >"$logs/$t.seeds.log" 2>&1 || code=$?
  if [ "$code" -eq 0 ]; then
    # Inputs are whole files: mutants keep their length from the first run (-len_control=0).
    # A smoke run is bounded by its inputs, not by time, so a slower machine runs the same inputs;
    # nor does it read its corpus folder again on a timer, which would change what it mutates next.
    local bound=(-max_total_time="$seconds")
    [ "$smoke" = 1 ] && bound=(-runs="$(smoke_runs "$t")" -reload=0)
    TMPDIR="$tmp" "${same_addresses[@]}" "$bin" "${bound[@]}" ${seed:+-seed="$seed"} -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
      -len_control=0 -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$seeds" >"$logs/$t.log" 2>&1 || code=$?
  else
    cp "$logs/$t.seeds.log" "$logs/$t.log"
  fi
  rm -rf "$tmp"
  echo "$code" >"$logs/$t.rc"
}

# Logs of runs of one kind go together, so that a long run and a short one can run at once.
logs="$out/logs/$run"
mkdir -p "$logs"
if [ "$smoke" = 1 ]; then
  echo "fuzz.sh: ${#targets[@]} targets from their seeds, the inputs of fuzz/smoke.txt each, seed $seed, ${jobs} at a time"
else
  echo "fuzz.sh: ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time${seed:+, seed $seed}"
fi
failed=()
running=0
for t in "${targets[@]}"; do
  [ -x "$out/fuzzers/$t" ] || { echo "fuzz.sh: no target $t" >&2; exit 2; }
  mkdir -p "$out/crashes/$t"
  before=$(find "$out/crashes/$t" -type f | wc -l)
  echo "$before" >"$logs/$t.before"
  rm -f "$logs/$t.rc"
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait

status=0
for t in "${targets[@]}"; do
  [ "$(cat "$logs/$t.rc" 2>/dev/null)" = 0 ] || failed+=("$t")
done

printf '%-22s %12s %8s %8s\n' target runs corpus crashes
for t in "${targets[@]}"; do
  log="$logs/$t.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  corpus=-
  [ "$seeds_only" = 1 ] || corpus=$(find "$out/corpus/$t" -type f | wc -l)
  new=$(( $(find "$out/crashes/$t" -type f | wc -l) - $(cat "$logs/$t.before") ))
  printf '%-22s %12s %8s %8s\n' "$t" "${runs:-?}" "$corpus" "$new"
done

for t in "${failed[@]}"; do
  status=1
  log="$logs/$t.log"
  artifact=$(grep -o "Test unit written to [^ ]*" "$log" | tail -1 | sed 's/Test unit written to //')
  echo
  echo "fuzz.sh: $t FAILED; input: ${artifact:-(none written)}; log: $log"
  grep -m1 -E "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|broken promise|SUMMARY:" "$log" || true
  # The top of the first stack, without the fuzzer's and the sanitizers' own frames.
  awk '/^    #[0-9]+ /{found=1; print; next} found{exit}' "$log" \
    | grep -v -E "fuzzer::|compiler-rt|sanitizer_common|libsanitizer|libc\.so|__libc_start| in main " | head -6
  echo "  again: $out/fuzzers/$t ${artifact:-<input>}"
done
if [ "$status" -eq 0 ]; then echo "fuzz.sh: no crash, leak or sanitizer report"; fi
exit "$status"
