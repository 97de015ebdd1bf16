#!/usr/bin/env bash
# Checks the web build as a phone plays it: builds it if needed (scripts/build-web.sh), installs
# the check's one npm package (puppeteer-core, pinned in tests/web/package-lock.json) when it is
# missing, serves build-web/ on localhost and runs tests/web/check.mjs in Debian's headless
# Chromium: touch, saves across reloads and a closed tab, sound, vibration, a hidden tab, offline
# play, the page without WebGL, and the bot's battle to its end panel. Exits non-zero, saying why,
# when anything fails.
#   scripts/check-web.sh [--screenshots DIR]   also write what the phone shows (menu, puzzle turn,
#                                              fight, continue panel, end panel) as PNGs in DIR
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
chromium=/usr/bin/chromium
shots=""
if [ "${1:-}" = --screenshots ]; then
  shots=${2:?"--screenshots needs a folder"}
  case "$shots" in /*) ;; *) shots="$root/$shots" ;; esac
  mkdir -p "$shots"
fi

fail() { echo "check-web: FAILED: $*" >&2; exit 1; }
[ -x "$chromium" ] || fail "$chromium not found (install Debian's chromium)"
command -v python3 >/dev/null || fail "python3 not found (it serves the page)"
command -v node >/dev/null && command -v npm >/dev/null || fail "node and npm not found (install Debian's nodejs and npm)"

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

if [ ! -d tests/web/node_modules/puppeteer-core ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >"$work/npm.log" 2>&1) ||
    fail "npm could not install the check's puppeteer-core: $(tail -3 "$work/npm.log")"
  touch tests/web/node_modules
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 -m http.server --bind 127.0.0.1 --directory build-web "$port" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done

KR_PROFILE="$work/profile" timeout 420 node tests/web/check.mjs "http://127.0.0.1:$port/index.html" ${shots:+--shots "$shots"} ||
  fail "the browser check failed (its messages are above)"
