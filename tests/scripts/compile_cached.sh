#!/usr/bin/env bash
# The compiler launcher's guard, over a cache of its own: a compile whose header is rewritten between
# ccache's preprocessor run and the compile (as a merge during a build does) fails and caches nothing,
# so the next build of the first header gets an object made from it; an undisturbed compile is cached.
# Usage: compile_cached.sh SOURCE_DIR. Exit 77 (skipped) without ccache.
set -uo pipefail
source_dir=$1
command -v ccache >/dev/null || { echo "no ccache: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Only this test's cache, whatever the caller's settings.
unset CCACHE_RECACHE CCACHE_DISABLE CCACHE_READONLY CCACHE_BASEDIR CCACHE_LOGFILE
export CCACHE_DIR=$work/cache
# A compiler that, when asked, rewrites the header after the preprocessor run, just before compiling.
mkdir "$work/bin"
cat >"$work/bin/g++" <<'FAKE'
#!/usr/bin/env bash
case " $* " in *" -E "*) ;; *) [ -n "${REWRITE_HEADER:-}" ] && echo "#define VALUE 2" >"$REWRITE_HEADER" ;; esac
exec /usr/bin/g++ "$@"
FAKE
chmod +x "$work/bin/g++"
cd "$work" || exit 1
echo 'int main() { return VALUE; }' >value.cpp
compile() { "$source_dir/scripts/compile-cached.sh" ccache "$work/bin/g++" -MD -MF value.o.d -o value.o -c value.cpp; }
value() { /usr/bin/g++ value.o -o value && ./value; echo $?; }

echo "#define VALUE 1" >value.h
sed -i '1i #include "value.h"' value.cpp
REWRITE_HEADER=$work/value.h compile 2>err && fail "a compile racing its header's change passed"
grep -q "value.h changed" err || fail "the failure does not name the header: $(cat err)"
[ -e value.o ] && fail "the racing compile left its object"

echo "#define VALUE 1" >value.h
compile || fail "an undisturbed compile failed"
[ "$(value)" = 1 ] || fail "the build of VALUE 1 got an object of another header"
rm value.o
compile || fail "an undisturbed compile failed"
[ "$(value)" = 1 ] || fail "the cached object is not the one compiled"
[ "$(ccache --print-stats | awk '$1 == "direct_cache_hit" { print $2 }')" = 1 ] || fail "the second compile was not a cache hit"
echo "ok"
