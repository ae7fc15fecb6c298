#!/bin/sh
# Prints, one a line, the names in a package list (one a line, "#" starts a comment) that no
# installed Debian package is or provides; prints nothing when the machine has them all.
# dpkg never reports a virtual name as installed, so a name that an installed package provides
# counts as present: otherwise `make deps` would run apt on every call.
# Usage: missing_packages.sh LIST
set -eu
list=$1
[ -r "$list" ] || { echo "missing_packages.sh: cannot read $list" >&2; exit 2; }
dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' 2>/dev/null |
    awk -F'|' -v list="$list" '
        $1 ~ /^ii/ {
            present[$2] = 1
            count = split($3, provided, ",")
            for (i = 1; i <= count; i++) {
                name = provided[i]
                sub(/^ +/, "", name)
                sub(/ .*/, "", name)
                present[name] = 1
            }
        }
        END {
            while ((getline line < list) > 0) {
                sub(/#.*/, "", line)
                gsub(/[ \t\r]/, "", line)
                if (line != "" && !(line in present)) print line
            }
        }'
