#!/bin/sh
# The check behind `make deps`: an installed package, a virtual name that an installed package
# provides, comments and blank lines count as present; only a name nobody installed is printed.
# Usage: missing_packages_test.sh SOURCE_DIR
set -eu
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/voyago_packages_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

provider=$(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' | awk -F'|' \
    '$1 ~ /^ii/ && $2 != "" { split($2, p, ","); sub(/ .*/, "", p[1]); print p[1]; exit }')
[ -n "$provider" ] || fail "no installed package provides a virtual name"
printf '# comment\n\ncmake\n%s   # virtual, provided\nvoyago-no-such-package\r\n' \
    "$provider" >"$work/list.txt"
missing=$(sh "$source_dir/tools/missing_packages.sh" "$work/list.txt")
[ "$missing" = "voyago-no-such-package" ] || fail "reported missing: '$missing'"

sh "$source_dir/tools/missing_packages.sh" "$work/absent.txt" 2>/dev/null &&
    fail "an unreadable list passed as complete"
echo "ok: only voyago-no-such-package is missing ($provider counts as present)"
