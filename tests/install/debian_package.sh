#!/usr/bin/env bash
# CPack's .deb holds every installed file under /usr, the launcher in
# /usr/games, depends on Allegro's runtime package, and its menu entry is
# valid and names the launcher and the icon that it installs. Lintian finds
# neither errors nor warnings in it, and no other lesser tag than the amd64
# package's.
# Usage: debian_package.sh BUILD_FOLDER PROJECT_ROOT
set -euo pipefail
BUILD=$1
ROOT=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zwockel-package.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$WORK/cpack.log")"
deb=$(ls "$WORK"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends =~ (^|, )liballegro4\.4( |,|$) ]] || fail "no dependency on liballegro4.4: $depends"

dpkg-deb -x "$deb" "$WORK/root"
usr=$WORK/root/usr
[ -x "$usr/libexec/zwockel/zwockel" ] || fail "no binary in /usr/libexec/zwockel"
for picture in "$ROOT"/data/*.tga; do
    cmp -s "$picture" "$usr/share/zwockel/data/${picture##*/}" || fail "${picture##*/} is not packed"
done

entry=$usr/share/applications/zwockel.desktop
desktop-file-validate "$entry" || fail "the menu entry is not valid"
exec=$(sed -n 's/^Exec=//p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$usr/games/$exec" ] || fail "the menu entry starts $exec, which is not in /usr/games"
[ -s "$usr/share/pixmaps/$icon.xpm" ] || fail "the menu entry shows icon $icon, which is not packed"

# Its temporary files in the test's folder: it leaves some behind.
TMPDIR=$WORK lintian --fail-on error,warning --display-info --pedantic --display-experimental "$deb" \
    >"$WORK/lintian.log" 2>&1 || fail "lintian: $(grep -v 'root privileges' "$WORK/lintian.log")"
# Of the lesser tags, only those the amd64 package has: the ARM ones are held
# to it.
extra=$(sed -n 's/^[IPX]: [^ ]* \([^ ]*\).*/\1/p' "$WORK/lintian.log" | sort -u |
    grep -vxF -e binary-has-unneeded-section -e hardening-no-bindnow \
        -e hardening-no-fortify-functions) || true
[ -z "$extra" ] || fail "lintian tags beyond the amd64 package's:" $extra
echo "ok"
