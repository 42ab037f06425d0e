#!/usr/bin/env bash
# A training game in the real window: Red's first token on (0, 0) is answered
# by Zwockel's on (4, 3).
# Usage: training_move.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

start_display
start_game
wait_pixel 5 5 240,230,140
click_at 100 570 # the training button
click_field 0 0
wait_token 0 0 1_plomm_rot.tga
wait_token 4 3 1_plomm_blau.tga
hold_key Escape
wait_clean_end
echo "ok"
