#!/usr/bin/env bash
# Builds in release mode and runs the benchmarks. Arguments go to each benchmark binary
# (for example --benchmark_filter=Trigger). Then, when the studio's trigger yardstick is beside the
# repository (../shared/yardsticks/trigger-reference), builds it into the build folder, runs it on the
# four battles and prints its grid figure beside our scene pass, with the ratio.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
"$root/scripts/setup.sh"
BUILD_DIR="$build" "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DSNAKE_TESTS=OFF >/dev/null
ours="$build/runtime_bench.txt"  # the runtime suite's output, for its trigger-pass summary lines
"$build/bench/runtime_bench" "$@" | tee "$ours"
for suite in framework_bench game_bench; do
  "$build/bench/$suite" "$@"
done

yardstick="$root/../shared/yardsticks/trigger-reference/reference.cpp"
if [ ! -f "$yardstick" ]; then
  echo "trigger yardstick: $yardstick not found, comparison skipped"
  exit 0
fi
g++ -O2 -std=c++20 "$yardstick" -lbox2d -o "$build/trigger-reference"
echo
echo "Trigger pass, mean per frame over 300 frames (ours: scene objects, transform writes and sync included)"
printf '%-22s %12s %12s %8s\n' battle "ours ms" "grid ms" ratio
for battle in "8 148 1000" "32 50 1000" "128 148 3000" "200 150 3000"; do
  read -r snakes segments food <<<"$battle"
  grid=$("$build/trigger-reference" "$snakes" "$segments" "$food" |
    awk '/^uniform grid:/ {print $3}')
  # Our figure: the scene pass of that battle from the summary line the runtime suite printed.
  mine=$(grep -F "Trigger pass per frame, ${snakes}x${segments}+${food}:" "$ours" |
    sed -n 's/.* ours-scene \([0-9.]*\) ms.*/\1/p' || true)
  if [ -z "$mine" ]; then
    printf '%-22s %12s %12.3f %8s\n' "$snakes x $segments, $food" "not run" "$grid" -
  else
    printf '%-22s %12.3f %12.3f %7.2fx\n' "$snakes x $segments, $food" "$mine" "$grid" \
      "$(awk -v a="$mine" -v b="$grid" 'BEGIN {print a / b}')"
  fi
done
