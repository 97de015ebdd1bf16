#!/usr/bin/env bash
# Builds build-san/, the sanitizer tree: the game, its tests and the fuzz targets (fuzz/), all with
# clang, AddressSanitizer, UndefinedBehaviorSanitizer (with the float-to-integer overflow check) and
# libFuzzer's coverage, every report fatal (fuzz/Sanitizers.cmake). The fuzz targets alone link
# libFuzzer. scripts/test.sh runs the tests there, scripts/fuzz.sh the fuzz targets.
#   scripts/build-sanitized.sh              everything
#   scripts/build-sanitized.sh fuzzers      only the fuzz targets (and what they link)
set -euo pipefail
cd "$(dirname "$0")/.."

cc=clang-14; cxx=clang++-14
command -v "$cxx" >/dev/null || { cc=clang; cxx=clang++; }
command -v "$cxx" >/dev/null || { echo "build-sanitized: clang is not installed (scripts/setup.sh test installs it)" >&2; exit 2; }

out=build-san
if [ ! -f "$out/CMakeCache.txt" ]; then
  mkdir -p "$out"
  CC=$cc CXX=$cxx cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKR_BUILD_FUZZ=ON \
    -DKR_BUILD_TESTS=ON -DKR_BUILD_BENCH=OFF >"$out/configure.log" 2>&1 \
    || { cat "$out/configure.log" >&2; exit 1; }
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$out" -j"$(nproc)" "${targets[@]}" >"$out/build.log" 2>&1 || { tail -40 "$out/build.log" >&2; exit 1; }
echo "build-sanitized: $out built${*:+ ($*)}"
