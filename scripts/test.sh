#!/usr/bin/env bash
# Installs what is missing, builds, runs every test (through ctest, then each test binary twice more
# in one shuffled process), then headless smoke runs of the game (two write screenshots through the
# offscreen renderer: the test scene and the UI demo; one clicks through a first start into the home
# screen). Extra arguments go to cmake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/check-includes.sh"
BUILD_DIR="$build" "$root/scripts/build.sh" "$@"

# From here on nothing may reach the user's own folders: the tests and the smoke runs get an empty home
# of their own, without XDG folders (so that anything written per user would land in it), and it must
# still be empty when they are done.
home=$(mktemp -d)
smoke=$(mktemp -d)
trap 'rm -rf "$home" "$smoke"' EXIT
export HOME=$home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
check_home() {
  local left
  left=$(cd "$home" && find . -mindepth 1 | sort | head -20)
  [[ -z $left ]] || { echo "$1 wrote into the home folder:"; echo "$left"; exit 1; }
}

(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)

# ctest runs every test in a process of its own; here all tests of a binary share one process in a
# random order, twice over, so a test that depends on what ran before it (or on a fresh process: state
# a reset misses) shows up. SNAKE_TEST_SEED replays an order.
seed=${SNAKE_TEST_SEED:-$((RANDOM % 99999 + 1))}
echo "shuffled test runs: seed $seed"
for binary in runtime_tests framework_tests game_tests app_tests; do
  SNAKE_ASSETS="$build/assets" SNAKE_TEST_BIN_DIR="$build/tests" \
    "$build/tests/$binary" --gtest_shuffle --gtest_repeat=2 --gtest_random_seed="$seed" --gtest_brief=1
done
check_home "the tests"

# Every run gets a data folder of its own, so nothing reaches the user's saved game.
"$build/app/snake" --headless --frames 120 --fixed-step --seed 1 --data-dir "$smoke/data-run"
"$build/app/snake" --headless --frames 30 --fixed-step --seed 1 --data-dir "$smoke/data-shot" \
  --screenshot "$smoke/shot.png"
test -s "$smoke/shot.png"
"$build/app/snake" --headless --ui-demo --frames 30 --fixed-step --data-dir "$smoke/data-ui" \
  --screenshot "$smoke/ui.png"
test -s "$smoke/ui.png"
# A seeded battle replays: one summary line of the stated shape, the same hash for the same seed and
# another for another seed.
battle() {
  "$build/app/snake" --headless --battle endless --seconds 60 --seed "$1" --data-dir "$smoke/data-battle-$2" |
    grep '^battle: '
}
shape='^battle: mode=endless seed=[0-9]+ seconds=60 frames=3600 snakes=[0-9]+ player_score=[0-9]+ segments=[0-9]+ pickups=[0-9]+ hash=[0-9a-f]{16}$'
first=$(battle 5 a)
again=$(battle 5 b)
[[ $(grep -c . <<<"$first") -eq 1 && $first =~ $shape ]] || { echo "battle summary: unexpected '$first'"; exit 1; }
[[ ${first##*hash=} == "${again##*hash=}" ]] || { echo "battle: seed 5 gave two hashes: '$first' / '$again'"; exit 1; }
other=$(battle 6 c)
[[ ${first##*hash=} != "${other##*hash=}" ]] || { echo "battle: seeds 5 and 6 gave one hash: '$first'"; exit 1; }
# A first start clicks through the guided battle and its results' Home into the home screen; the next
# start on that folder opens the home screen directly.
firststart=$("$build/app/snake" --headless --fixed-step --seed 1 --frames 7200 --data-dir "$smoke/data-first" \
  --input "$root/tests/app/inputs/first-start.txt" 2>&1)
grep -q 'form 136 GuideForm opened' <<<"$firststart" || { echo "first start: no guided battle"; exit 1; }
grep -q 'form 100 HomeForm opened' <<<"$firststart" || { echo "first start: the results' Home did not open the home screen"; exit 1; }
secondstart=$("$build/app/snake" --headless --fixed-step --seed 1 --frames 120 --data-dir "$smoke/data-first" 2>&1)
grep -q 'form 100 HomeForm opened' <<<"$secondstart" || { echo "second start: the home screen did not open"; exit 1; }
! grep -q 'form 102 LoadingForm opened' <<<"$secondstart" || { echo "second start: a battle started instead"; exit 1; }
check_home "the smoke runs"
echo "smoke run: ok"
