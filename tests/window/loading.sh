#!/usr/bin/env bash
# While the pictures load, as from a slow disk, the window shows the
# background, not black, and Esc held meanwhile ends the game before the
# first frame, with status 0 and nothing said. The pictures here are as large
# as the game takes, so that loading them lasts, and the last one is missing:
# a game that went on loading would end with status 1. Run on an X server of
# the test's own.
# Usage: loading.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"
GAME_FOLDER=$WORK/game
. "$(dirname "$0")/moments.sh"

mkdir -p "$GAME_FOLDER/data"
convert -size 800x600 xc:"#336699" -compress none "tga:$WORK/large.tga"
for picture in "$ROOT"/data/*.tga; do
    cp "$WORK/large.tga" "$GAME_FOLDER/data/$(basename "$picture")"
done
rm "$GAME_FOLDER/data/sieger_zwockel.tga"

start_display
background=$(colour background)
background_shown() {
    window_exists && [ "$(pixel_at 5 5 2>/dev/null)" = "$background" ]
}
step_start_until background_shown
# shellcheck disable=SC2046 # the point is two words
[ "$(pixel_at $(field_point 0 0))" != "$(colour field)" ] || fail "the first frame came with the background"
# Held while the game stands still; once the X server answers another
# client, it has sent the game the press.
xdotool mousemove --window "$WINDOW" 400 5 keydown Escape
xdotool getmouselocation >/dev/null
go_on
wait_game
xdotool keyup Escape
[ "$GAME_STATUS" = 0 ] || fail "Esc held while the pictures loaded: status $GAME_STATUS: $(cat "$WORK/stderr")"
[ ! -s "$WORK/stderr" ] || fail "Esc held while the pictures loaded: the game said $(cat "$WORK/stderr")"
echo "ok"
