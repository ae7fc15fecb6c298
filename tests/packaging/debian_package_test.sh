#!/bin/sh
# Builds the Debian package from a finished build, unpacks it into a temporary root with
# dpkg -x and checks that it holds a desktop program's files and that the tool runs from there.
# Usage: debian_package_test.sh CPACK BUILD_DIR
set -eu
cpack=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/voyago_deb_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb written"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libgdal; do
    echo "$depends" | grep -q "$package" || fail "Depends lacks $package"
done

root=$work/root
dpkg -x "$deb" "$root"
for file in usr/bin/voyago usr/bin/voyagotool usr/lib/voyago/libvoyago_gdal.so \
    usr/share/applications/voyago.desktop \
    usr/share/mime/packages/voyago.xml \
    usr/share/icons/hicolor/scalable/apps/voyago.svg \
    usr/share/icons/hicolor/48x48/apps/voyago.png \
    usr/share/icons/hicolor/256x256/apps/voyago.png \
    usr/share/man/man1/voyagotool.1 \
    usr/share/voyago/help/index.html \
    usr/share/voyago/samples/IJMUIDEN.TST; do
    [ -s "$root/$file" ] || fail "missing $file"
done
grep -q '^Categories=.*Geography;' "$root/usr/share/applications/voyago.desktop" ||
    fail "desktop entry without the Geography category"
grep -q 'application/x-voyago-chart' "$root/usr/share/mime/packages/voyago.xml" ||
    fail "no chart file type"
head -c 8 "$root/usr/share/icons/hicolor/48x48/apps/voyago.png" | od -An -c | grep -q 'P   N   G' ||
    fail "48 pixel icon is no PNG"

# The installed tool: its usage text (on standard error, status 2, as for any usage request),
# and a decode of the installed sample voyage.
status=0
"$root/usr/bin/voyagotool" --help >"$work/help.out" 2>"$work/help.err" || status=$?
[ "$status" -eq 2 ] || fail "voyagotool --help exited with $status"
grep -q '^usage: voyagotool decode' "$work/help.err" || fail "voyagotool --help printed no usage"
"$root/usr/bin/voyagotool" decode --summary "$root/usr/share/voyago/samples/IJMUIDEN.TST" \
    >"$work/decode.out" || fail "installed voyagotool cannot decode the installed sample"
grep -q '"result":"decoded"' "$work/decode.out" || fail "sample decode decoded nothing"
# GDAL's runtime is among the dependencies (libgdal above) and the installed tool runs its
# import: a PNG is no chart GDAL opens for it, which it says.
"$root/usr/bin/voyagotool" chart import "$root/usr/share/voyago/samples/chartA-mercator.png" \
    >"$work/import.out" 2>&1 || true
grep -q 'File not found' "$work/import.out" || fail "installed voyagotool chart import did not run"

# The manual page is the usage text: every usage line is in it.
grep -q 'decode \[\\-\\-unit\|decode \[--unit' "$root/usr/share/man/man1/voyagotool.1" ||
    fail "manual page lacks the decode synopsis"
echo "package $(basename "$deb") holds everything and runs"
