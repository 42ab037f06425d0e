#!/usr/bin/env bash
# Installed into a fresh prefix, the game starts through its launcher from a
# folder without pictures, reached by a link as from a folder on the PATH,
# opens its window on the background colour and ends with status 0 on Esc.
# Its manual page reads without complaint, and its AppStream file is valid
# even to the pedantic, names the menu entry that is installed and, as its
# newest release, the changelog's newest entry.
# Usage: installed_game.sh BUILD_FOLDER
BUILD=$1
ROOT=$(cd "$(dirname "$0")/../.." && pwd) # where zwockel_replay finds the pictures
. "$ROOT/tests/window/lib.sh"

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
share=$WORK/prefix/share

page=$share/man/man6/zwockel.6.gz
[ -s "$page" ] || fail "no manual page in share/man/man6"
warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"
text=$(MANWIDTH=2000 man -E ascii -l "$page")
for section in NAME SYNOPSIS DESCRIPTION "HOW TO PLAY" FILES "EXIT STATUS" DIAGNOSTICS; do
    grep -qx "$section" <<<"$text" || fail "the manual page has no section $section"
done

metainfo=$share/metainfo/io.github.zwockel.zwockel.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo" >"$WORK/validate.log" ||
    fail "the AppStream file is not valid: $(cat "$WORK/validate.log")"
# Even remarks of the pedantic kind leave the exit status 0.
! grep -q '^[EWIP]: ' "$WORK/validate.log" ||
    fail "appstreamcli remarks on the AppStream file: $(cat "$WORK/validate.log")"
zcat "$WORK/prefix/share/doc/zwockel/changelog.gz" >"$WORK/changelog"
version=$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)
day=$(date -u -d "$(dpkg-parsechangelog -l "$WORK/changelog" -S Date)" +%F)
newest=$(grep -m 1 -o '<release [^>]*>' "$metainfo")
[ "$newest" = "<release version=\"$version\" date=\"$day\">" ] ||
    fail "the AppStream file's newest release is $newest, the changelog's $version of $day"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -s "$share/applications/$launchable" ] || fail "the AppStream file names $launchable, not installed"
mkdir "$WORK/elsewhere" "$WORK/links"
ln -s "$WORK/prefix/bin/zwockel" "$WORK/links/zwockel"
GAME=$WORK/links/zwockel

start_display
start_game "$WORK/elsewhere"
wait_pixel 5 5 "$(colour background)"
hold_key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Esc ended the installed game with status $GAME_STATUS"
echo "ok"
