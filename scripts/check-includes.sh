#!/usr/bin/env bash
# Include direction: no file includes from a layer above its own (runtime < framework < game < app;
# tools sit beside app; tests and bench may include anything), nor from a module of its own layer that
# the graph below does not let it know. Prints every offending include and fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Each module, bottom up within its layer: the modules of its own layer it may include (itself and the
# layers below always). A module may list only modules above its own line, so the graph is one order and
# no edge can run up it; a lower module reaches an upper one through a narrow interface or a notice.
# game/: the data and the UI kit; the platform glue; the services; the battle; the screens (side by
# side: the battle's, the menus, the wardrobe); the start-up on top.
graph='
runtime/engine
runtime/tween       runtime/engine
runtime/timer       runtime/engine
runtime/skeleton    runtime/engine
runtime/appfw       runtime/engine runtime/tween runtime/timer

framework/core
framework/datatable framework/core
framework/net       framework/core
framework/platform  framework/core framework/net
framework/ui        framework/core framework/datatable framework/platform

game/data
game/ui             game/data
game/sdk            game/data game/ui
game/services       game/data game/ui game/sdk
game/progression    game/data game/ui game/sdk game/services
game/wardrobe       game/data game/ui game/sdk game/progression
game/event          game/data game/ui game/sdk game/services game/progression game/wardrobe
game/battle         game/data game/ui game/sdk game/services game/progression game/wardrobe game/event
game/battle_ui      game/data game/ui game/sdk game/services game/progression game/wardrobe game/event game/battle
game/menus          game/data game/ui game/sdk game/services game/progression game/wardrobe game/event game/battle
game/wardrobe_ui    game/data game/ui game/sdk game/services game/progression game/wardrobe game/event game/battle
game/startup        game/data game/ui game/sdk game/services game/progression game/wardrobe game/event game/battle game/battle_ui game/menus game/wardrobe_ui

app/snake
'

declare -A rank=([runtime]=0 [framework]=1 [game]=2 [app]=3 [tools]=3)
declare -A allowed=()
while read -r module rest; do
    [[ -z "$module" ]] && continue
    allowed[$module]=" $rest "
done <<<"$graph"

failures=0
report() {
    echo "check-includes: $1" >&2
    failures=$((failures + 1))
}

# The graph itself keeps one order: an allowed module must stand on an earlier line.
declare -A declared=()
while read -r module rest; do
    [[ -z "$module" ]] && continue
    for below in $rest; do
        [[ -n "${declared[$below]+set}" ]] || report "graph: $module may include $below, which is not below it"
    done
    declared[$module]=1
done <<<"$graph"

cd "$root"
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
while IFS=: read -r file line text; do
    [[ "$text" =~ $include_line ]] || continue
    target=${BASH_REMATCH[1]}
    from_layer=${file%%/*}
    to_layer=${target%%/*}
    [[ -z "${rank[$to_layer]+set}" ]] && {
        [[ "$to_layer" == tests || "$to_layer" == bench ]] && report "$file:$line includes $target (tests and bench are not part of the game)"
        continue
    }
    if ((rank[$to_layer] > rank[$from_layer])); then
        report "$file:$line includes $target (from a layer above)"
        continue
    fi
    [[ "$to_layer" != "$from_layer" || "$from_layer" == tools ]] && continue
    rest=${file#*/}
    from_module=$from_layer/${rest%%/*}
    rest=${target#*/}
    to_module=$to_layer/${rest%%/*}
    [[ "$to_module" == "$from_module" ]] && continue
    if [[ -z "${allowed[$from_module]+set}" ]]; then
        report "$file:$line: module $from_module is not in the graph of scripts/check-includes.sh"
    elif [[ "${allowed[$from_module]}" != *" $to_module "* ]]; then
        report "$file:$line includes $target ($from_module must not know $to_module)"
    fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' runtime framework game app tools)

if ((failures > 0)); then
    echo "check-includes: $failures include(s) against the layering" >&2
    exit 1
fi
echo "check-includes: ok"
