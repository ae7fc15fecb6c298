#!/bin/sh
# Makes docs/first-run.png: what `make run` shows a newcomer after some seconds, the vessel
# sailing on the linear sample chart with its red track, taken under a virtual X server.
#   tools/screenshot.sh [BUILD_DIR] [SECONDS]
# Needs xvfb-run and ImageMagick's import.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp docs/first-run.ini "$work/GPS.ini"

VOYAGO_INI="$work/GPS.ini" VOYAGO_NO_SPLASH=1 xvfb-run -a -s '-screen 0 1280x900x24' sh -c '
    "$1" -geometry 1280x900+0+0 /c samples/chartB-linear.CHT /f samples/IJMUIDEN.TST &
    program=$!
    sleep "$2"
    import -window root "$3"
    kill "$program"
' sh "$build/voyago" "$seconds" "$work/shot.png"
mkdir -p docs
# The main window sits at the top-left of the screen; the black rest of the screen goes.
convert "$work/shot.png" -trim +repage docs/first-run.png
echo "docs/first-run.png written"
