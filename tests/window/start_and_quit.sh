#!/usr/bin/env bash
# The game opens its window on the background colour and ends with status 0
# when Esc is held; without one of its pictures it ends at once, naming it.
# Usage: start_and_quit.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

start_display
start_game
wait_pixel 5 5 240,230,140
hold_key Escape
status=$(wait_game)
[ "$status" = 0 ] || fail "Esc ended the game with status $status"

mkdir "$WORK/copy"
cp -r "$ROOT/data" "$WORK/copy/data"
rm "$WORK/copy/data/sieger_blau.tga"
(cd "$WORK/copy" && exec "$GAME") 2>"$WORK/stderr" && fail "the game started without a picture"
grep -q "data/sieger_blau.tga" "$WORK/stderr" || fail "no message names the picture: $(cat "$WORK/stderr")"
echo "ok"
