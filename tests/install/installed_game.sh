#!/usr/bin/env bash
# Installed into a fresh prefix, the game starts through its launcher from a
# folder without pictures, reached by a link as from a folder on the PATH,
# opens its window on the background colour and ends with status 0 on Esc.
# Usage: installed_game.sh BUILD_FOLDER
BUILD=$1
. "$(dirname "$0")/../window/lib.sh"

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
mkdir "$WORK/elsewhere" "$WORK/links"
ln -s "$WORK/prefix/bin/zwockel" "$WORK/links/zwockel"
GAME=$WORK/links/zwockel

start_display
start_game "$WORK/elsewhere"
wait_pixel 5 5 240,230,140
hold_key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Esc ended the installed game with status $GAME_STATUS"
echo "ok"
