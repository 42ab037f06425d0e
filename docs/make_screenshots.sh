#!/usr/bin/env bash
# Renders the README's screenshots from the real game in a window under Xvfb:
# the start screen, a training game in the middle of a chain reaction, the
# help box and a winner screen. Run from anywhere after building the game:
#   docs/make_screenshots.sh [GAME_BINARY]
# Red's moves are fixed; Zwockel answers them the same way in every run.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME=$(realpath "${1:-$ROOT/build/zwockel}")
. "$ROOT/tests/window/lib.sh"

shoot() {
    import -window root "$ROOT/docs/$1.png"
}
# Red's moves, each given as column, row and the frames of sweeping that
# follow it, with time for both chain reactions and Zwockel's move to run.
play() {
    while [ $# -gt 0 ]; do
        click_field "$1" "$2"
        sleep "$(awk "BEGIN { print ($3 + 4) * 0.1 }")"
        shift 3
    done
}

moves_before_the_chain=(
    0 2 2 0 2 2 0 4 2 0 2 3 0 2 2 0 4 2 0 0 2 0 0 3 0 3 2 0 2 2 0 2 4 0 0 3
    0 2 3 0 1 4 0 2 4 1 3 4 2 3 3 1 3 2 0 0 4 0 2 3 0 1 6 0 3 6 0 4 3 0 1 2
    0 4 3 0 4 6 0 0 3 0 2 8 3 1 6 2 2 12 3 1 4 2 1 5 2 3 9
)
moves_after_the_chain=(1 7 4 0 8 3 3 5 3 2 7 1)

start_display 800x600 # the window fills the screen

start_game
xdotool mousemove --window "$WINDOW" 790 590
sleep 0.3
shoot start

click_at 125 570 # Training
play "${moves_before_the_chain[@]}"

# Red's big move: a click held beside the board pauses the reaction midway.
xdotool mousemove --window "$WINDOW" 200 255 mousedown 1 sleep 0.2 mouseup 1 sleep 0.1 \
    mousemove --window "$WINDOW" 400 520 mousedown 1 sleep 0.3
shoot chain
xdotool mouseup 1
sleep 1.5

click_at 465 570 # Hilfe
xdotool mousemove --window "$WINDOW" 560 540
sleep 0.3
shoot help
click_at 550 283 # OK

play "${moves_after_the_chain[@]}"
xdotool mousemove --window "$WINDOW" 790 590
sleep 0.3
shoot winner
hold_key Escape
wait_game
echo "wrote docs/start.png, chain.png, help.png, winner.png"
