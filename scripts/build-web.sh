#!/usr/bin/env bash
# Builds the game for the browser with Debian's emscripten into build-web/: index.html, which
# starts kingsroll.js and kingsroll.wasm, and kingsroll.data, the assets; the offline copy's
# service worker (sw.js), the install manifest and its icons (drawn by web/make-icons.py). The toolchain cannot fetch
# ports, so only what it ships is used: its GLFW, WebGL 1 through the GL ES 2 API, and OpenAL; the
# header-only libraries (nlohmann-json, stb) come from Debian's /usr/include. Its C++ library lacks
# the floating-point <charconv>, so the game writes and reads numbers through engine/data/FloatText.
#   scripts/build-web.sh            build (incrementally)
#   scripts/build-web.sh --clean    build from scratch
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web

if [ "${1:-}" = --clean ]; then rm -rf "$out"; fi
for tool in emcmake emcc; do
  command -v "$tool" >/dev/null || { echo "build-web: $tool not found (install Debian's emscripten)" >&2; exit 1; }
done
for header in /usr/include/nlohmann/json.hpp /usr/include/stb/stb_truetype.h; do
  [ -f "$header" ] || { echo "build-web: $header not found (install nlohmann-json3-dev and libstb-dev)" >&2; exit 1; }
done
# Debian's emscripten finds its JavaScript helpers (acorn) there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The header-only libraries, seen through a folder of their own: the whole of /usr/include would
# hide the toolchain's C library.
stage=$out/toolchain
mkdir -p "$stage/include" "$stage/nlohmann_json"
ln -sfn /usr/include/nlohmann "$stage/include/nlohmann"
ln -sfn /usr/include/stb "$stage/include/stb"
cat > "$stage/nlohmann_json/nlohmann_jsonConfig.cmake" <<CONFIG
# nlohmann-json for the web build (made by scripts/build-web.sh).
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$stage/include")
endif()
CONFIG
cat > "$stage/nlohmann_json/nlohmann_jsonConfigVersion.cmake" <<CONFIG
set(PACKAGE_VERSION 3.11.2)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
CONFIG

emcmake cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
  -Dnlohmann_json_DIR="$stage/nlohmann_json" -DKR_STB_INCLUDE_DIR="$stage/include" \
  -DCMAKE_CXX_FLAGS="-fexceptions" \
  -DCMAKE_EXE_LINKER_FLAGS="-fexceptions" >/dev/null
cmake --build "$out/cmake" -j"$(nproc)" --target kingsroll

for f in kingsroll.js kingsroll.wasm kingsroll.data; do cp "$out/cmake/$f" "$out/$f"; done
cp web/manifest.webmanifest web/icon.svg "$out/"
# The page's loading bar knows how much there is to download.
sed -e "s/__WASM_BYTES__/$(stat -c %s "$out/kingsroll.wasm")/" -e "s/__DATA_BYTES__/$(stat -c %s "$out/kingsroll.data")/" \
  web/index.html > "$out/index.html"
for size in 192 512; do
  if [ web/make-icons.py -nt "$out/icon-$size.png" ]; then python3 web/make-icons.py "$out" "$size"; fi
done
# The service worker's cache is named after the build, so a new build replaces the old offline copy.
build_id=$(cat "$out"/kingsroll.js "$out"/kingsroll.wasm "$out"/kingsroll.data "$out"/index.html | sha256sum | cut -c1-16)
sed "s/__BUILD__/$build_id/" web/sw.js > "$out/sw.js"
echo "build-web: $out/index.html (serve the folder, e.g. python3 -m http.server -d build-web)"
