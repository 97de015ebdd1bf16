#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and scenario tests under CTest, then the checks
# of the shipped configuration and, when its script is there, the web build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
ctest --test-dir build --output-on-failure -j"$(nproc)"
build/kingsroll --check-config
if [ -x scripts/check-web.sh ]; then
  scripts/check-web.sh
fi
echo "all tests passed"
