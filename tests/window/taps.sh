#!/usr/bin/env bash
# Taps without a hold, as a touchpad sends them (press and release at once),
# each count: one starts a training game, ten place Red's tokens and Zwockel
# answers each, and a tap of Esc ends the game with status 0.
# Usage: taps.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

replay @training_game
# Its clicks from Training on, after the start frame's line.
mapfile -t clicks < <(played replay x y settled.file | sed -n 2,12p)
[ "${#clicks[@]}" = 11 ] || fail "the game is over before Red's tenth move"

start_display
start_game
taps=0
for click in "${clicks[@]}"; do
    read -r x y settled <<<"$click"
    xdotool mousemove --window "$WINDOW" "$x" "$y" click 1
    wait_frame "$settled"
    taps=$((taps + 1))
done

tap_key Escape
wait_clean_end
echo "ok: $taps taps"
