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
# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer: every report is an error.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKR_BUILD_TESTS=ON -DKR_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$(nproc)"
# Mesa's software GL driver is kept loaded to the end of each test process (preloaded): unloaded
# at exit, as it is otherwise, the memory its globals still hold is reported as leaked by an
# unknown module, which no suppression can name.
asan_preload=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1 || true)
LD_PRELOAD="$asan_preload" ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
scripts/kill-test.py build/kingsroll
scripts/fuzz.sh --seconds 5 --seeds-only
echo "all tests passed"
