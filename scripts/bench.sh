#!/usr/bin/env bash
# Builds in release mode and runs the benchmarks. Arguments go to each benchmark binary
# (for example --benchmark_filter=Trigger); the game suite's BM_ProcessStartUp is the start-up step: it
# starts the release executable headless 20 times and times each from the spawn to the main procedure's
# log line (the loader included), beside the game's own figure on that line (SNAKE_STARTUP_VS=<another
# build's snake> runs that one in turn, for a before and after); its BM_LiveBattleAllocations counts the
# heap allocations a frame of a live, steered battle of the executable makes. Then, when the studio's trigger yardstick is
# beside the repository (../shared/yardsticks/trigger-reference), builds it into the build folder, runs it on the four
# battles and prints its grid figure beside our scene pass, with the ratio. Last, when Xvfb is installed
# (xvfb-run), runs a crowded battle in a real window on its virtual display and prints its real frame
# times (LIVE_AI AI snakes, default 128, grown to LIVE_SEGMENTS segments, default 148, for LIVE_SECONDS
# seconds of play, default 60).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
"$root/scripts/setup.sh"
BUILD_DIR="$build" "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DSNAKE_TESTS=OFF >/dev/null
ours="$build/runtime_bench.txt"  # the runtime suite's output, for its trigger-pass summary lines
"$build/bench/runtime_bench" "$@" | tee "$ours"
games="$build/game_bench.txt"  # the game suite's output, for the live battle's summary line
live="$build/live-battle"
rm -rf "$live" && mkdir -p "$live"
# The live battle bench writes its steering script there, for the window battle below too.
export SNAKE_LIVE_STEERING="$live/steer.txt"
"$build/bench/framework_bench" "$@"
"$build/bench/game_bench" "$@" | tee "$games"

# A live endless battle of the executable, steered by a scripted finger drawing slow circles, under the
# allocation counter preloaded (the game suite's BM_LiveBattleAllocations: two lengths on the same seed
# and input, the allocations of the frames between them are what a frame of play allocates). Its line
# was printed by the suite's run above when the filter took it in, else a run of that bench alone prints it.
if ! grep -q "^Live endless battle, steered" "$games"; then
  echo
  "$build/bench/game_bench" --benchmark_filter='^BM_LiveBattleAllocations/' 2>/dev/null |
    grep "^Live endless battle, steered" || echo "Live endless battle, steered: the bench did not run"
fi

yardstick="$root/../shared/yardsticks/trigger-reference/reference.cpp"
# Our trigger pass beside the studio's yardstick, when it is there.
trigger_comparison() {
  if [ ! -f "$yardstick" ]; then
    echo "trigger yardstick: $yardstick not found, comparison skipped"
    return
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
}
trigger_comparison

# A battle in a window on the real clock, steered as the one above: the game draws through the renderer
# SDL picks for Xvfb's display (a software one: this machine has no graphics device), with vsync asked
# for and the game's own 60 Hz cap. Frame times count from the frame every snake has grown; simulate,
# render and present are the medians of the frame's parts (present: SDL's present, which runs the draws
# it queued, the cap's wait and the window's events).
echo
if ! command -v xvfb-run >/dev/null; then
  echo "Live window battle: xvfb-run not found (Debian's xvfb package), skipped"
  exit 0
fi
live_ai=${LIVE_AI:-128} live_segments=${LIVE_SEGMENTS:-148} live_seconds=${LIVE_SECONDS:-60}
# The benches above may run pinned to a few cores (taskset): the window battle gets every core back, as a
# player's machine gives the game, the display server and the software renderer's threads.
every_core=()
command -v taskset >/dev/null && every_core=(taskset -c "0-$(($(nproc --all) - 1))")
window=$("${every_core[@]}" xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/snake_dev" --battle endless --seconds "$live_seconds" \
  --seed 5 --ai "$live_ai" --segments "$live_segments" --input "$live/steer.txt" --assets "$build/assets" \
  --data-dir "$live/data-window" 2>&1 || true)
echo "Live window battle, steered, seed 5, $live_ai AI snakes grown to $live_segments segments, $live_seconds s of play:"
grep -E "render: SDL renderer|has grown to|^frame times|^frames:" <<<"$window" | sed 's/^\[info\] //; s/^/  /'
grep -q "^frame times: frames=" <<<"$window" || { echo "  no frame times: the battle did not run in the window"; exit 1; }
