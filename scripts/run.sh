#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game in a window. Arguments go to the game.
# The build's progress shows on stderr (a first build takes minutes); the game's output follows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
echo "run.sh: building into $build ..." >&2
BUILD_DIR="$build" "$root/scripts/build.sh" >&2
exec "$build/app/snake" "$@"
