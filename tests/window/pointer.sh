#!/usr/bin/env bash
# Over the window the X server shows a pointer that is not empty while the
# mouse rests, and the game draws none of its own: right after the mouse
# moves, the window still shows exactly the frame the game draws headlessly.
# Usage: pointer.sh GAME_BINARY PROJECT_ROOT REPLAY_BINARY X_PROBE
GAME=$1
ROOT=$2
REPLAY=$3
PROBE=$4
. "$(dirname "$0")/lib.sh"

# A click that hits nothing before any game leaves the start screen as it is.
replay 400,10
read -r start < <(played replay settled.file)

start_display
start_game
wait_frame "$start"
want=$(signature "$start")
for i in $(seq 8); do
    xdotool mousemove --window "$WINDOW" $((60 + 80 * i)) $((40 + 60 * i))
    # Long enough for Allegro's input thread to draw a pointer of its own;
    # stopped, so that no frame wipes it before the screenshot.
    sleep 0.03
    kill -STOP "$GAME_PID"
    seen=$(shown)
    kill -CONT "$GAME_PID"
    [ "$seen" = "$want" ] || fail "the window shows more than the frame after move $i"
done

deadline=$((SECONDS + PATIENCE))
until read -r width height opaque <<<"$("$PROBE" pointer)" && [ "$opaque" -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "the pointer at rest is empty (${width} x ${height})"
    sleep 0.05
done

hold_key Escape
wait_clean_end
echo "ok: a ${width} x ${height} pointer of $opaque pixels"
