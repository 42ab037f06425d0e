#!/usr/bin/env bash
# Renders the README's screenshots from the real game in a window: the start
# screen, a training game in the middle of a chain reaction, the help box and
# a winner screen. Every shot waits for a frame that the game's own drawing,
# played headlessly by zwockel_replay, says the window must show, so each run
# draws the same pictures. A chain reaction passes in 50 ms frames, too fast
# to catch for sure on a busy machine: its shot is zwockel_replay's frame
# itself, which the window tests prove to be the window's. Run from anywhere
# after building the game:
#   docs/make_screenshots.sh [BUILD_FOLDER [FOLDER]]
# FOLDER defaults to docs/; the test screenshots draws into a folder of its
# own and compares. It runs on an X server of its own, which the harness
# starts (testkit/harness/services.py).
ROOT=$(cd "$(dirname "$0")/.." && pwd)
[ -n "${ZWOCKEL_X_PID:-}" ] || exec "$ROOT/testkit/harness/services.py" run --x -- "$0" "$@"
BUILD=$(realpath "${1:-$ROOT/build}")
OUT=$(realpath "${2:-$ROOT/docs}")
GAME=$BUILD/zwockel
export ZWOCKEL_TOOLS=${ZWOCKEL_TOOLS:-$BUILD/tests}
export ZWOCKEL_FAILED=${ZWOCKEL_FAILED:-$BUILD/tests/failed-frames/screenshots}
. "$ROOT/tests/window/lib.sh"

# Without the time of the shot, so that the same picture gives the same file.
shoot() {
    import -window "$WINDOW" -define png:exclude-chunks=date,time "$OUT/$1.png"
}
point() {
    "$@" | tr ' ' ,
}

# Red's moves as column and row; Zwockel answers them the same way in every
# run.
moves_before_the_chain=(
    0 2 0 2 0 4 0 2 0 2 0 4 0 0 0 0 0 3 0 2 0 2 0 0 0 2 0 1 0 2 1 3 2 3 1 3
    0 0 0 2 0 1 0 3 0 4 0 1 0 4 0 4 0 0 0 2 3 1 2 2 3 1 2 1 2 3
)
big_move=(0 4) # a chain reaction over much of the board
moves_after_the_chain=(1 7 0 8 3 5 2 7)
steps=(start "$(point button_point training)")
for ((i = 0; i < ${#moves_before_the_chain[@]}; i += 2)); do
    steps+=("$(point field_point "${moves_before_the_chain[@]:i:2}")")
done
steps+=("$(point field_point "${big_move[@]}")" "$(point button_point help)"
    "$(point button_point ok)")
for ((i = 0; i < ${#moves_after_the_chain[@]}; i += 2)); do
    steps+=("$(point field_point "${moves_after_the_chain[@]:i:2}")")
done
replay "${steps[@]}"
# Each step's point and the frame it settles on, and whether Zwockel moves.
mapfile -t steps_played < <(played replay x y settled.file turns.file)

# Moves the pointer to where step i clicks. A press right after a move may
# find the game's pointer still where it was, so the pointer always reaches
# the next point before the button is released, and the press comes later.
move_to_step() {
    local x y
    read -r x y _ <<<"${steps_played[$1]:-- -}"
    [ "$x" = - ] || xdotool mousemove --window "$WINDOW" "$x" "$y"
}

# True once the window shows another frame than $before.
changed() {
    [ "$(shown)" != "$before" ]
}

# Clicks step i as replayed, where the pointer already is, and waits for the
# frame it settles on. Without a turn of Zwockel's to wait for, as on a
# button, that frame may show while the game still sees the button down: the
# release is then held for the usual time, so that the next press is a new
# one.
click_step() {
    local settled turns before
    read -r _ _ settled turns <<<"${steps_played[$1]}"
    before=$(shown)
    xdotool mousedown 1
    wait_until changed || fail "the click of step $1 changed nothing"
    move_to_step $(($1 + 1))
    xdotool mouseup 1
    [ -n "$turns" ] || sleep "$HOLD"
    wait_frame "$settled"
}

# The chain reaction shown is Zwockel's longest before Red's big move,
# halfway through.
chain=$(longest_turn replay 1 $((${#moves_before_the_chain[@]} / 2 + 1)))
read -r _ _ _ turns <<<"${steps_played[$chain]}"
read -r -a turns <<<"$turns"

start_display
start_game
move_to_step 1
read -r _ _ start _ <<<"${steps_played[0]}"
wait_frame "$start"
shoot start

for ((i = 1; i <= chain; i++)); do
    click_step "$i"
done
# As import writes a window's picture, byte for byte: without the PCX
# frame's resolution, and with the same compression.
convert "${turns[${#turns[@]} / 2]}" -quality 86 -define png:exclude-chunks=date,time,pHYs \
    "$OUT/chain.png"

help=$((1 + ${#moves_before_the_chain[@]} / 2 + 2))
for ((i = chain + 1; i <= help; i++)); do # up to Hilfe, after Red's big move
    click_step "$i"
done
shoot help
for ((i = help + 1; i < ${#steps_played[@]}; i++)); do # OK, then on to the end
    click_step "$i"
done
shoot winner
hold_key Escape
wait_game
echo "wrote start.png, chain.png, help.png and winner.png into $OUT"
