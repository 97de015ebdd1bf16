#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and scenario tests under CTest, then the checks
# of the shipped configuration and, when its script is there, the web build; the same tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), the kill test and a short
# run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
ctest --test-dir build --output-on-failure -j"$(nproc)"
build/kingsroll --check-config
if [ -x scripts/check-web.sh ]; then
  scripts/check-web.sh
fi
# The sanitizer build: every report is an error; leaks of the GL and audio drivers' own libraries
# are suppressed in tests/sanitizer-suppressions.txt.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKR_BUILD_TESTS=ON -DKR_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/sanitizer-suppressions.txt" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
scripts/kill-test.py build/kingsroll
scripts/fuzz.sh --seconds 5
echo "all tests passed"
