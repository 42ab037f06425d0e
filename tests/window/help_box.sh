#!/usr/bin/env bash
# The help box in the real window: opened with Hilfe, the door ignored while it
# is open, closed with OK, and then the door ends the game with status 0.
# Usage: help_box.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

read -r hx hy < <(button_point help)
read -r dx dy < <(button_point door)
read -r ox oy < <(button_point ok)
replay "$hx,$hy" "$dx,$dy" "$ox,$oy"
mapfile -t clicks <"$WORK/replay"
read -r _ _ _ open _ <<<"${clicks[0]}"
read -r _ _ _ closed _ <<<"${clicks[2]}"
[ "$(signature "$open")" != "$(signature "$closed")" ] || fail "the box does not show"

start_display
start_game
click_seen "$hx" "$hy"
wait_frame "$open"
# The OK press below is taken only once the door's press is over, so a door
# that worked would have ended the game before the box closes.
click_at "$dx" "$dy"
click_seen "$ox" "$oy"
wait_frame "$closed"
click_at "$dx" "$dy"
wait_clean_end
echo "ok"
