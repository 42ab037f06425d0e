#!/usr/bin/env bash
# Esc in the real window on Zwockel's turn, in the middle of its chain
# reaction: the training game of training_game.sh is played up to Zwockel's
# longest turn, the game is stepped until the window shows that chain after a
# sweep with more to come, and Esc ends the game with status 0.
# Usage: esc_computer_turn.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

replay @training_game
longest=$(longest_turn)
read -r x y click < <(played_line replay "$longest" x y click.file)
# Turn frames: Red's reaction settled, Zwockel's token placed, then one frame
# after each of its sweeps.
read -r -a turns < <(played_line replay "$longest" turns.file)

start_display
start_game
play_up_to "$longest"

# The focus first: a window manager hands it over through the game, which
# cannot answer while it is stopped.
focus_window
press_at "$x" "$y"
wait_frame "$click"
kill -STOP "$GAME_PID"
xdotool mouseup 1
# Stopped after a sweep with at least one more frame of Zwockel's turn to come,
# Esc is seen at the start of a frame on its turn.
step_until "${turns[@]:2:${#turns[@]}-3}" >/dev/null || fail "Zwockel's chain reaction never showed"
xdotool keydown Escape
go_on
xdotool sleep "$HOLD" keyup Escape
wait_clean_end
echo "ok: Esc after Zwockel's token in a turn of ${#turns[@]} frames"
