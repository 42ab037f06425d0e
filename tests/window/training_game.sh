#!/usr/bin/env bash
# The training game of tests/expected/sessions in the real window, played by
# clicking: Red always takes the first field, row by row, that it may take,
# to the end, and on to a duel and Esc. Every frame the window settles on
# after a click is the one kept for it in tests/expected.
# Usage: training_game.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

replay @training_game
clicks=$(played replay kind | wc -l)
[ "$clicks" -gt 5 ] || fail "the game is over too soon to prove much"

start_display
start_game
click_replayed
echo "ok: $clicks clicks"
