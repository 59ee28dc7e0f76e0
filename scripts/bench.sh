#!/usr/bin/env bash
# Builds in release mode and runs the benchmarks. Arguments go to each benchmark binary
# (for example --benchmark_filter=Trigger).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
"$root/scripts/setup.sh"
BUILD_DIR="$build" "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DSNAKE_TESTS=OFF >/dev/null
for suite in runtime_bench framework_bench game_bench; do
  "$build/bench/$suite" "$@"
done
