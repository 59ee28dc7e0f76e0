#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then headless smoke runs of the game (two write
# screenshots through the offscreen renderer: the test scene and the UI demo).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/check-includes.sh"
BUILD_DIR="$build" "$root/scripts/build.sh" "$@"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
smoke=$(mktemp -d)
trap 'rm -rf "$smoke"' EXIT
"$build/app/snake" --headless --frames 120 --fixed-step --seed 1 --data-dir "$smoke/data"
"$build/app/snake" --headless --frames 30 --fixed-step --seed 1 --screenshot "$smoke/shot.png"
test -s "$smoke/shot.png"
"$build/app/snake" --headless --ui-demo --frames 30 --fixed-step --screenshot "$smoke/ui.png"
test -s "$smoke/ui.png"
echo "smoke run: ok"
