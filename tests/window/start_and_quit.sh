#!/usr/bin/env bash
# The game opens its window on the background colour and ends with status 0,
# leaving no window, when Esc is held.
# Usage: start_and_quit.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

start_display
start_game
hold_key Escape
wait_clean_end
echo "ok"
