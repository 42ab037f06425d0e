#!/usr/bin/env bash
# A whole training game in the real window, played by clicking: Red always
# takes the first field, row by row, that it may take, and every frame the
# window settles on after a click is the one the game draws headlessly for the
# same clicks. The game ends with exactly one winner's picture.
# Usage: training_game.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

read -r x y < <(button_point training)
replay "$x,$y" game
[ "$(wc -l <"$WORK/replay")" -gt 5 ] || fail "the game is over too soon to prove much"

start_display
start_game
click_replayed

winners=0
read -r lx ly < <(points left_figure)
read -r rx ry < <(points right_figure)
shows "$ROOT/data/sieger_rot.tga" "$lx" "$ly" && winners=$((winners + 1))
shows "$ROOT/data/sieger_zwockel.tga" "$rx" "$ry" && winners=$((winners + 1))
shows "$ROOT/data/sieger_blau.tga" "$rx" "$ry" && winners=$((winners + 1))
[ "$winners" = 1 ] || fail "$winners winner's pictures show"

hold_key Escape
wait_clean_end
echo "ok: $(wc -l <"$WORK/replay") clicks"
