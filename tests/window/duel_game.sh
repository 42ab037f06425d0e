#!/usr/bin/env bash
# A duel in the real window: both colours placed with the same mouse, Blue's
# try on Red's field refused with the two-line message for one frame, and Esc
# while Red's chain reaction waits for the held button, ending with status 0.
# Every frame is checked against the one the game draws headlessly.
# Usage: duel_game.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

field() {
    field_point "$1" "$2" | tr ' ' ,
}
read -r x y < <(button_point duel)
# Red, Blue, Red, Blue refused on Red's corner, Blue again, and Red's second
# token on the corner, which fills it: the press is held on.
replay "$x,$y" "$(field 0 0)" "$(field 8 8)" "$(field 4 4)" "$(field 0 0)" "$(field 8 7)" \
    "$(field 0 0)+"
mapfile -t clicks <"$WORK/replay"

start_display
start_game
for i in 0 1 2 3; do
    read -r x y _ settled _ <<<"${clicks[$i]}"
    click_seen "$x" "$y"
    wait_frame "$settled"
done

read -r x y refused settled _ <<<"${clicks[4]}"
# The refusal differs from the frame after it only by two lines of text.
read -r width height left top < <(convert "$refused" "$settled" -compose difference -composite \
    -trim -format '%w %h %X %Y\n' info:)
read -r rx ry < <(points refusal)
[ "$left $top" = "+$rx +$ry" ] && [ "$height" -gt 20 ] && [ "$width" -gt 300 ] ||
    fail "the refusal is not two lines at ($rx, $ry): ${width}x$height$left$top"
# The game is stepped from the press on, so the one frame of the message
# shows while it stands still. A refused click changes nothing, so it may be
# tried again should that frame have ended within one step all the same.
for attempt in 1 2 3 4 5; do
    kill -STOP "$GAME_PID"
    press_at "$x" "$y"
    seen=0
    PATIENCE=$((PATIENCE / 4)) step_until "$refused" >/dev/null && seen=1
    xdotool mouseup 1
    go_on
    wait_frame "$settled"
    [ "$seen" = 1 ] && break
    [ "$attempt" -lt 5 ] || fail "the refusal never showed"
done

read -r x y _ settled _ <<<"${clicks[5]}"
click_seen "$x" "$y"
wait_frame "$settled"

read -r x y _ held _ <<<"${clicks[6]}"
press_at "$x" "$y"
wait_frame "$held"
hold_key Escape
wait_clean_end
echo "ok"
