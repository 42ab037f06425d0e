#!/usr/bin/env bash
# The help box in the real window, as tests/expected/sessions has it: opened
# with Hilfe, the door ignored while it is open, closed with OK, and then the
# door ends the game with status 0. The OK press is taken only once the
# door's press is over, so a door that worked would have ended the game
# before the box closes.
# Usage: help_box.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

replay @start_help
start_display
start_game
click_replayed
echo "ok"
