#!/usr/bin/env bash
# Checks the web build: builds it if needed (scripts/build-web.sh), serves build-web/ on localhost,
# opens it in Debian's headless Chromium and checks that the game drew its first frame — the page
# marks its body data-first-frame="drawn" after it, with the number of colours seen in the frame,
# which must be more than a blank canvas has. Exits non-zero, saying why, when it did not.
#   scripts/check-web.sh [--screenshot FILE]   also write what Chromium shows as a PNG
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
chromium=/usr/bin/chromium
shot=""
if [ "${1:-}" = --screenshot ]; then
  shot=${2:?"--screenshot needs a file"}
  case "$shot" in /*) ;; *) shot="$root/$shot" ;; esac
fi

fail() { echo "check-web: FAILED: $*" >&2; exit 1; }
[ -x "$chromium" ] || fail "$chromium not found (install Debian's chromium)"
command -v python3 >/dev/null || fail "python3 not found (it serves the page)"

work=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

scripts/build-web.sh >"$work/build.log" 2>&1 ||
  fail "the web build does not build: $(grep -m3 -E 'error|Error' "$work/build.log" || tail -3 "$work/build.log")"
[ -f build-web/index.html ] && [ -f build-web/kingsroll.wasm ] || fail "build-web/ has no index.html or kingsroll.wasm"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 -m http.server --bind 127.0.0.1 --directory build-web "$port" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
url="http://127.0.0.1:$port/index.html"

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile"
       --window-size=540,960 --virtual-time-budget=15000 --enable-logging=stderr --v=0)
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi

timeout 180 "$chromium" "${flags[@]}" --dump-dom "$url" >"$work/dom.html" 2>"$work/chromium.log" ||
  fail "headless Chromium did not finish loading $url (see its messages: $(tail -3 "$work/chromium.log"))"
body=$(grep -o '<body[^>]*>' "$work/dom.html" | head -1 || true)
if ! grep -q 'data-first-frame="drawn"' <<<"$body"; then
  errors=$(grep -i 'CONSOLE' "$work/chromium.log" | grep -iv 'GPU stall\|deprecated' | tail -5 || true)
  fail "the page never drew its first frame (no data-first-frame marker on <body>). Page messages: ${errors:-none}"
fi
colours=$(sed -n 's/.*data-frame-colours="\([0-9]*\)".*/\1/p' <<<"$body")
[ "${colours:-0}" -ge 8 ] || fail "the first frame is blank (${colours:-0} colours in it)"

if [ -n "$shot" ]; then
  timeout 180 "$chromium" "${flags[@]}" --screenshot="$shot" "$url" >/dev/null 2>&1 && [ -s "$shot" ] ||
    fail "headless Chromium could not take the screenshot"
fi
echo "check-web: ok: headless Chromium drew the first frame ($colours colours)${shot:+; screenshot $shot}"
