#!/usr/bin/env bash
# The compiler launcher: ccache, guarded so that a compile racing a change of its own sources leaves
# nothing in the shared cache. Usage: compile-cached.sh CCACHE COMPILER ARGUMENTS...
#
# On a miss ccache hashes the headers as its preprocessor read them, then compiles the source again,
# which reads them a second time. A header rewritten in between (a checkout, merge or edit while a
# build runs) stores an object made from the new header under the old header's key, and every later
# build of the old sources is handed that object: its class layouts disagree with the rest of the
# program, which then crashes far from any fault in the code. So when a file the compile read changed
# while it ran, the result ccache stored is dropped, the object is removed and the compile fails: the
# next build compiles it again from one version of the sources.
set -uo pipefail
ccache=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/start"
CCACHE_LOGFILE="$work/log" "$ccache" "$@"
rc=$?
[ "$rc" -eq 0 ] || exit "$rc"

depfile="" object="" previous=""
for arg in "$@"; do
    case $previous in
    -MF) depfile=$arg ;;
    -o) object=$arg ;;
    esac
    previous=$arg
done
[ -n "$depfile" ] && [ -f "$depfile" ] || exit 0

# The make rule "object: source header \" lists every file the compiler read; one gone or newer than
# the start changed during the compile.
mapfile -t inputs < <(sed -e 's/\\$//' -e 's/^[^ ]*: *//' "$depfile" | tr ' ' '\n' | sed '/^$/d')
[ "${#inputs[@]}" -gt 0 ] || exit 0
changed=$(find "${inputs[@]}" -maxdepth 0 -newer "$work/start" -print 2>&1 | head -n 1)
[ -z "$changed" ] && exit 0

sed -n 's/.* in local storage (\(.*R\))$/\1/p' "$work/log" | while read -r result; do rm -f "$result"; done
[ -n "$object" ] && rm -f "$object"
echo "compile-cached: ${changed} changed while ${object:-the object} was compiled; it is not kept, nor" \
     "cached. Build again once the sources stay put." >&2
exit 1
