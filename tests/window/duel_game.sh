#!/usr/bin/env bash
# The duel of tests/expected/sessions in the real window: both colours placed
# with the same mouse, refusals shown for one frame, Red's win, a training
# game after it, and Esc while Red's chain reaction waits for the held
# button, ending with status 0. Every frame the window settles on is the one
# kept for it in tests/expected.
# Usage: duel_game.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

replay @duel_game
start_display
start_game
click_replayed
echo "ok"
