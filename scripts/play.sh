#!/usr/bin/env bash
# Sets up, builds and plays the game. Extra arguments go to the game (see build/kingsroll --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
exec build/kingsroll "$@"
