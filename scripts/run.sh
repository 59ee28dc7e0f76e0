#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game in a window. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
BUILD_DIR="$build" "$root/scripts/build.sh" >/dev/null
exec "$build/app/snake" "$@"
