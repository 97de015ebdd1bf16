#!/usr/bin/env bash
# Sets up, builds and runs every check of the game, printing how long each took:
#   build/       (g++)   the game, its tests and benchmarks: the unit and scenario tests under CTest,
#                        the configuration check and the kill test run here;
#   build-san/   (clang) the same game and tests, and the fuzz targets, with AddressSanitizer,
#                        UndefinedBehaviorSanitizer and libFuzzer's coverage: the tests again, where
#                        any report fails them, and a smoke run of every fuzz target;
#   build-web/   (emscripten) the browser build, played by the browser check.
# Every tree compiles its sources in batches (KR_UNITY_BUILD), each only what its checks run.
set -euo pipefail
cd "$(dirname "$0")/.."

start=$SECONDS
times=()
step() {
  local name=$1 began=$SECONDS
  shift
  echo "== test.sh: $name"
  "$@"
  times+=("$(printf '%-42s %5d s' "$name" $((SECONDS - began)))")
}

step "packages, build/" scripts/setup.sh test
step "build-san/" scripts/build-sanitized.sh
step "tests (build/)" ctest --test-dir build --output-on-failure -j"$(nproc)"
step "configuration check" build/kingsroll --check-config
# The browser check builds build-web/ first (scripts/build-web.sh).
step "browser build and check (build-web/)" scripts/check-web.sh
# Mesa's software GL driver is kept loaded to the end of each test process (preloaded): unloaded
# at exit, as it is otherwise, the memory its globals still hold is reported as leaked by an
# unknown module, which no suppression can name.
asan_preload=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1 || true)
step "tests under the sanitizers (build-san/)" env LD_PRELOAD="$asan_preload" \
  ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-san --output-on-failure -j"$(nproc)"
step "kill test" scripts/kill-test.py build/kingsroll
step "fuzz smoke run (build-san/)" scripts/fuzz.sh --smoke

echo "== test.sh: every check passed in $((SECONDS - start)) s on $(nproc) cores"
printf '   %s\n' "${times[@]}"
echo "all tests passed"
