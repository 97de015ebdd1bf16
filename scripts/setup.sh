#!/usr/bin/env bash
# Installs what the game needs on Debian 12 (apt packages) and builds it into build/.
#   scripts/setup.sh play   the game's own build
#   scripts/setup.sh test   also the tests, the benchmarks and the web build's tools
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-play}
packages=(build-essential cmake pkg-config nlohmann-json3-dev libstb-dev fonts-dejavu-core
          libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev xvfb xauth)
if [ "$what" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev emscripten nodejs python3 chromium fonttools)
  # The fuzz targets: clang with libFuzzer and the sanitizers' runtimes (scripts/fuzz.sh).
  packages+=(clang-14 libclang-rt-14-dev)
  # The browser check installs its puppeteer-core with npm (any npm will do).
  command -v npm >/dev/null || packages+=(npm)
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

tests=OFF
[ "$what" = test ] && tests=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKR_BUILD_TESTS=$tests -DKR_BUILD_BENCH=$tests
cmake --build build -j"$(nproc)"
