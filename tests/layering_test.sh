#!/bin/sh
# The layers' includes: a subsystem's windows (*/widgets/) include nothing of the shell's windows
# (app/widgets/), and the platform layer (ui/) includes no subsystem's windows and nothing of
# app/. Prints each include that breaks this and fails.
#   tests/layering_test.sh SOURCE_DIR
set -u
cd "${1:?source directory}" || exit 2
found=$(
    for file in */widgets/*.cpp */widgets/*.h; do
        case $file in app/widgets/*) continue ;; esac
        grep -Hn '#include "app/widgets/' "$file"
    done
    grep -Hn -E '#include "(app/|[a-z_]+/widgets/)' ui/*.cpp ui/*.h
)
if [ -n "$found" ]; then
    printf '%s\n' "$found"
    echo "includes against the layering" >&2
    exit 1
fi
