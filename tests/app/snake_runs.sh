#!/usr/bin/env bash
# Runs the real executable the way a player or a script would and checks what it says and returns.
# Usage: snake_runs.sh CASE SNAKE SOURCE_DIR BUILD_DIR
#   startup-failure  a headless run whose data tables are missing ends non-zero with the error
#   second-copy      a second copy on the same data folder refuses to start
#   unwritable-data  a data folder that can not be written: one error line, the run goes on
#   installed        `cmake --install` lays the game out and the installed copy finds its own assets
#   battle-usage     a bad battle mode or length, or a half-given battle, is a usage error naming it
#   open-form        --open-form 137 opens the toast (and no home screen), --open-form 100 the home screen,
#                    --open-form 104 the battle HUD, 116 the wardrobe, 113 the settings, 126 the profile, 142
#                    the lucky wheel and 145 the privacy page once the start-up is done (logged, pictured);
#                    a bad id or a mix with --battle is a usage error, an id that opens nothing ends the run
#                    with exit 1; the developer panel (1000) opens only in a build with the development tools
#   battle-replay    the team and survival battles on the roster replay with one seed, logging no error
#   first-start      a fresh data folder's first start runs the guided battle, whose HUD opens the
#                    tutorial (logged); it stays open over the frozen battle, no error logged
#   battle-input     an input script steers the battle through the joystick: it replays with one seed and
#                    leaves another state than the battle nobody steers; a missing script or a folder
#                    stops the run
#   play-through     a fresh folder is played through by tests/app/inputs/play-through.txt, the network
#                    time answered by a loopback stand-in (tests/support/DateServer.cpp): the guided
#                    battle, its results, the home screen, the daily sign-in taken, the first gift pack
#                    bought through the simulated store and claimed, a quick-play battle to its results and
#                    the home screen again, then a battle of the time, survival and speed modes each
#                    through the mode selection to its results and the home screen, a team battle left
#                    through its pause menu, a skin bought in the wardrobe, a wheel spin and its reward
#                    claimed, in that order, no error logged; the next start opens the home screen on the same
#                    saved coins, skins and statistics; a start with the seasonal event's window in the
#                    remote configuration shows the home screen's event button, which opens the event
set -uo pipefail
case_name=$1 snake=$2 source_dir=$3 build_dir=$4
work=$(mktemp -d)
trap 'kill "${first:-}" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL ($case_name): $*"; echo "--- output"; cat "$work/out" 2>/dev/null; exit 1; }
run() { "$@" >"$work/out" 2>&1; echo $?; }

case $case_name in
startup-failure)
    # The repository's assets hold the tables as text only; the start-up wants the built binary ones.
    rc=$(run "$snake" --headless --frames 600 --fixed-step --assets "$source_dir/assets" --data-dir "$work/data")
    [ "$rc" -ne 0 ] || fail "exit code 0"
    grep -q "Can not load the game data" "$work/out" || fail "no error line"
    ;;
second-copy)
    "$snake" --headless --data-dir "$work/data" >/dev/null 2>&1 &
    first=$!
    for _ in $(seq 100); do [ -e "$work/data/snake.lock" ] && break; sleep 0.05; done
    rc=$(run "$snake" --headless --frames 1 --data-dir "$work/data")
    [ "$rc" -ne 0 ] || fail "the second copy started"
    grep -q "another copy of the game is running" "$work/out" || fail "no message"
    ;;
unwritable-data)
    touch "$work/file"
    rc=$(run "$snake" --headless --frames 400 --fixed-step --data-dir "$work/file/data")
    [ "$rc" -eq 0 ] || fail "exit code $rc"
    [ "$(grep -c "can not be written" "$work/out")" -eq 1 ] || fail "not one error line"
    ! grep -q "save failed" "$work/out" || fail "failed saves logged"
    ;;
installed)
    cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null || fail "install failed"
    for file in bin/snake share/applications/snake-arena.desktop share/icons/hicolor/128x128/apps/snake-arena.png \
                share/snake-arena/assets/GameMain/QKResources/Scenes/GameMain.template; do
        [ -s "$work/prefix/$file" ] || fail "no $file"
    done
    grep -q "^Exec=\"$work/prefix/bin/snake\"" "$work/prefix/share/applications/snake-arena.desktop" || fail "desktop entry"
    rc=$(cd / && run "$work/prefix/bin/snake" --headless --frames 120 --fixed-step --data-dir "$work/data")
    [ "$rc" -eq 0 ] || fail "installed run exit code $rc"
    grep -q "assets: '$work/prefix/share/snake-arena/assets'" "$work/out" || fail "not the installed assets"
    ;;
battle-replay)
    for mode in team survival; do
        hashes=()
        for copy in a b; do
            rc=$(run "$snake" --headless --battle "$mode" --seconds 20 --seed 3 --data-dir "$work/data-$mode-$copy")
            [ "$rc" -eq 0 ] || fail "$mode exit code $rc"
            ! grep -q '^\[error\]' "$work/out" || fail "$mode logged an error"
            hashes+=("$(grep '^battle: ' "$work/out" | sed 's/.*hash=//')")
        done
        [[ -n "${hashes[0]}" && "${hashes[0]}" == "${hashes[1]}" ]] || fail "$mode gave '${hashes[0]}' and '${hashes[1]}'"
    done
    ;;
battle-input)
    # A finger lands at the centre of the 1280 x 720 screen, drags right, then up, then lifts; another
    # finger boosts for a while.
    cat >"$work/steer.txt" <<'SCRIPT'
frame 10 down 0 640 360
frame 12 move 0 660 360
frame 14 move 0 700 360
frame 120 move 0 700 420
frame 122 move 0 700 480
frame 200 down 1 1000 200
frame 320 up 1 1000 200
frame 400 up 0 700 480
SCRIPT
    hashes=()
    for copy in a b none; do
        input=(--input "$work/steer.txt")
        [ "$copy" = none ] && input=()
        rc=$(run "$snake" --headless --battle endless --seconds 10 --seed 4 --data-dir "$work/data-$copy" "${input[@]}")
        [ "$rc" -eq 0 ] || fail "$copy exit code $rc"
        ! grep -q '^\[error\]' "$work/out" || fail "$copy logged an error"
        hashes+=("$(grep '^battle: ' "$work/out" | sed 's/.*hash=//')")
    done
    [[ -n "${hashes[0]}" && "${hashes[0]}" == "${hashes[1]}" ]] || fail "the script gave '${hashes[0]}' and '${hashes[1]}'"
    [[ "${hashes[0]}" != "${hashes[2]}" ]] || fail "the script did not steer (hash '${hashes[0]}')"
    while IFS='|' read -r why script; do
        rc=$(run "$snake" --headless --battle endless --seconds 5 --data-dir "$work/data-unread" --input "$script")
        [ "$rc" -eq 1 ] || fail "$script: exit code $rc"
        grep -q "can not read the input file" "$work/out" || fail "$script: no message"
        grep -q -- "$why" "$work/out" || fail "$script: no reason naming $why"
    done <<CASES
cannot be read|$work/none.txt
is a folder|$work
CASES
    ;;
play-through)
    # The records a player would miss first: coins and goods, skins, statistics.
    records() {
        sqlite3 "$work/data/keyvalue.sqlite" \
            "SELECT name, value FROM entries WHERE name IN ('GoodsData', 'NewSkinData', 'QKPlayerDataKey') ORDER BY name"
    }
    command -v sqlite3 >/dev/null || fail "sqlite3 is not installed (scripts/setup.sh installs it)"
    # Custom values come from the start-up scene: a copy of the assets (links but for that scene)
    # carries them, one entry line each, put before the scene's first custom value.
    assets=$(cd "$build_dir/assets" && pwd) || fail "no built assets"
    scene=GameMain/QKResources/Scenes/GameMain.template
    assets_with() {
        cp -rs "$assets" "$1" || fail "can not copy the assets"
        rm "$1/$scene"
        awk 'NR == FNR { entries = entries $0 ",\n"; next }
             /"StaticFace": / { printf "%s", entries } { print }' - "$assets/$scene" >"$1/$scene"
        grep -q '"StaticFace": ' "$1/$scene" || fail "the scene has no custom value to add to"
    }
    # The sign-in wants the network time: a page on the loopback interface answers with a Date header.
    "$build_dir/tests/snake_date_server" >"$work/date-server" &
    first=$!
    for _ in $(seq 100); do [ -s "$work/date-server" ] && break; sleep 0.05; done
    time_url=$(head -n 1 "$work/date-server")
    [[ "$time_url" == http://127.0.0.1:* ]] || fail "the time page did not start: '$time_url'"
    assets_with "$work/net-assets" <<<"     \"NetTimeUrl\": \"$time_url\""
    rc=$(run "$snake" --headless --fixed-step --seed 1 --frames 59000 --data-dir "$work/data" \
         --assets "$work/net-assets" --input "$source_dir/tests/app/inputs/play-through.txt")
    [ "$rc" -eq 0 ] || fail "exit code $rc"
    ! grep -q "^\[error\]" "$work/out" || fail "errors logged"
    # The milestones in the order a player meets them; other lines may come between them.
    missing=$(awk 'NR == FNR { want[n++] = $0; next } i < n && index($0, want[i]) { i++ }
                   END { if (i < n) print want[i] }' - "$work/out" <<'STEPS'
form 136 GuideForm opened
form 112 CountingForm opened
form 100 HomeForm opened
form 135 SignInForm opened
form 167 FirstChargeForm opened
Simulated store: 'first_gift' is paid
form 141 RewardForm opened
form 141 RewardForm closed
form 102 LoadingForm opened
form 112 CountingForm opened
form 100 HomeForm opened
form 129 GameSelectForm opened
form 102 LoadingForm opened
form 112 CountingForm opened
form 100 HomeForm opened
form 129 GameSelectForm opened
form 102 LoadingForm opened
form 170 MiniMapRoundForm opened
form 112 CountingForm opened
form 100 HomeForm opened
form 129 GameSelectForm opened
form 102 LoadingForm opened
form 112 CountingForm opened
form 100 HomeForm opened
form 129 GameSelectForm opened
form 102 LoadingForm opened
form 144 TeamRankingForm opened
form 151 BackHomeForm opened
form 100 HomeForm opened
form 116 WardrobeForm opened
form 142 TurnTableForm opened
form 141 RewardForm opened
form 141 RewardForm closed
STEPS
)
    [ -z "$missing" ] || fail "the play-through stopped before '$missing'"
    saved=$(records)
    [ "$(grep -c . <<<"$saved")" -eq 3 ] || fail "not every record saved: '$saved'"
    # 300 coins to start with, the pack's 500 and the battles' rewards.
    coins=$(grep -o '"11001":[0-9]*' <<<"$saved" | cut -d: -f2)
    [ "${coins:-0}" -ge 800 ] || fail "the pack's coins were not saved: '$saved'"
    # The wardrobe's skin came on top of the start's, the guided battle's and the pack's.
    skins=$(grep -o '"mSkinList":\[[0-9,]*\]' <<<"$saved")
    [ "$(grep -o '[0-9]\+' <<<"$skins" | wc -l)" -ge 4 ] || fail "no skin bought: '$skins'"
    user=$(sqlite3 "$work/data/keyvalue.sqlite" "SELECT value FROM entries WHERE name = 'UsetData'")
    grep -q '"mSignInDay":1[,}]' <<<"$user" || fail "the daily sign-in was not taken: '$user'"
    # The mode selection's last pick was the team mode (4), remembered for quick play.
    grep -q '"lastGameMode":4[,}]' <<<"$user" || fail "the last battle was not the team mode"
    # The home screen waits for templates that a worker thread reads: on a busy machine 120 fixed-step
    # frames (a tenth of a second) may end before it opens.
    rc=$(run "$snake" --headless --fixed-step --seed 1 --frames 600 --data-dir "$work/data")
    [ "$rc" -eq 0 ] || fail "second start: exit code $rc"
    grep -q "form 100 HomeForm opened" "$work/out" || fail "second start: no home screen"
    ! grep -q "form 102 LoadingForm opened" "$work/out" || fail "second start: a battle started"
    ! grep -q "^\[error\]" "$work/out" || fail "second start: errors logged"
    again=$(records)
    [ "$saved" == "$again" ] || fail "the saved state changed: '$saved' / '$again'"
    # The event window comes with the remote configuration, a custom value of the start-up scene: one
    # that runs from 2023 to 2030.
    assets_with "$work/assets" <<'ENTRY'
     "RemoteConfig": "{\"mValue\":[{\"mKey\":\"christmas_activities_event_time\",\"mValue\":\"{\\\"ActivityId\\\":112,\\\"StartTime\\\":1700000000,\\\"FinishTime\\\":1900000000}\"}]}"
ENTRY
    printf 'frame %d down 0 1210 140\nframe %d up 0 1210 140\n' $(seq 100 20 600 | awk '{ print $1, $1 + 2 }') \
        >"$work/event.txt"
    rc=$(run "$snake" --headless --fixed-step --seed 1 --frames 800 --data-dir "$work/data" --assets "$work/assets" \
         --input "$work/event.txt")
    [ "$rc" -eq 0 ] || fail "event start: exit code $rc"
    ! grep -q "^\[error\]" "$work/out" || fail "event start: errors logged"
    grep -q "form 181 ActivityForm opened" "$work/out" || fail "event start: the event button did not open the event"
    ;;
battle-usage)
    while IFS='|' read -r expected args; do
        # shellcheck disable=SC2086
        rc=$(run "$snake" --headless --data-dir "$work/data" $args)
        [ "$rc" -eq 2 ] || fail "$args: exit code $rc"
        grep -q -- "$expected" "$work/out" || fail "$args: no message naming $expected"
    done <<'CASES'
--battle wants|--battle arcade --seconds 5
--seconds wants|--battle endless --seconds 0
--seconds wants|--battle endless --seconds 2.5
--seconds wants|--battle endless --seconds 90000
--battle needs --seconds|--battle team
--seconds needs --battle|--seconds 5
does not go with|--battle time --seconds 5 --ui-demo
CASES
    "$snake" --help | grep -q -- "--battle MODE" || fail "--help does not list --battle"
    ;;
first-start)
    rc=$(run "$snake" --headless --frames 600 --fixed-step --data-dir "$work/data")
    [ "$rc" -eq 0 ] || fail "exit code $rc"
    grep -q "form 136 GuideForm opened" "$work/out" || fail "the tutorial did not open"
    ! grep -q "^\[error\]" "$work/out" || fail "errors logged"
    ;;
open-form)
    rc=$(run "$snake" --headless --frames 120 --fixed-step --open-form 137 --data-dir "$work/data")
    [ "$rc" -eq 0 ] || fail "exit code $rc"
    grep -q "form 137 MsgDialogForm opened" "$work/out" || fail "the toast did not open"
    ! grep -q "^\[error\]" "$work/out" || fail "errors logged"
    ! grep -q "form 100 HomeForm opened" "$work/out" || fail "the home screen opened under the toast"
    # The home screen asked for opens once, as the start-up of a returning player opens it.
    rc=$(run "$snake" --headless --frames 120 --fixed-step --open-form 100 --data-dir "$work/data-home")
    [ "$rc" -eq 0 ] || fail "home: exit code $rc"
    [ "$(grep -c "form 100 HomeForm opened" "$work/out")" -eq 1 ] || fail "the home screen did not open once"
    ! grep -q "^\[error\]" "$work/out" || fail "home: errors logged"
    # The battle HUD and the wardrobe over the start-up scene: opened and pictured without an error.
    while read -r id name frames; do
        rc=$(run "$snake" --headless --frames "$frames" --fixed-step --open-form "$id" --data-dir "$work/data-$id" \
             --screenshot "$work/$id.png")
        [ "$rc" -eq 0 ] || fail "form $id: exit code $rc"
        grep -q "form $id $name opened" "$work/out" || fail "form $id did not open"
        ! grep -q "^\[error\]" "$work/out" || fail "form $id: errors logged"
        [ -s "$work/$id.png" ] || fail "form $id: no picture"
    done <<'FORMS'
104 BattleForm 90
116 WardrobeForm 120
113 SettingForm 90
126 StatisticsForm 90
142 TurnTableForm 90
145 PrivacyForm 90
FORMS
    while IFS='|' read -r expected args; do
        # shellcheck disable=SC2086
        rc=$(run "$snake" --headless --data-dir "$work/data" $args)
        [ "$rc" -eq 2 ] || fail "$args: exit code $rc"
        grep -q -- "$expected" "$work/out" || fail "$args: no message naming $expected"
    done <<'CASES'
--open-form wants|--open-form 0
--open-form wants|--open-form toast
does not go with|--open-form 137 --battle endless --seconds 5
CASES
    # An id that opens nothing: not a row of the form table, or the developer panel of a default build,
    # which has neither its template nor its code.
    refused="999 1000"
    if grep -q "^SNAKE_DEV_TOOLS:BOOL=ON" "$build_dir/CMakeCache.txt"; then
        refused=999
        rc=$(run "$snake" --headless --frames 120 --fixed-step --open-form 1000 --data-dir "$work/data-1000")
        grep -q "form 1000 GMForm opened" "$work/out" || fail "the developer panel did not open"
    fi
    for id in $refused; do
        rc=$(run "$snake" --headless --frames 120 --fixed-step --open-form "$id" --data-dir "$work/data-$id")
        [ "$rc" -eq 1 ] || fail "form $id: exit code $rc"
        grep -q "form $id did not open" "$work/out" || fail "form $id: no message"
    done
    ;;
*) echo "unknown case $case_name"; exit 2 ;;
esac
echo "ok ($case_name)"
