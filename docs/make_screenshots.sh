#!/usr/bin/env bash
# Renders the README's screenshots from the real game in a window: the start
# screen, a training game in the middle of a chain reaction, the help box and
# a winner screen. Every shot waits for a frame that the game's own drawing,
# played headlessly by zwockel_replay, says the window must show, so each run
# draws the same pictures. Run from anywhere after building the game:
#   docs/make_screenshots.sh [BUILD_FOLDER [FOLDER]]
# FOLDER defaults to docs/; the test screenshots draws into a folder of its
# own and compares. By hand it starts an X server of its own; in the tests,
# CTest gives the one to use (see tests/window/lib.sh).
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build}")
OUT=$(realpath "${2:-$ROOT/docs}")
GAME=$BUILD/zwockel
export ZWOCKEL_TOOLS=${ZWOCKEL_TOOLS:-$BUILD/tests}
export ZWOCKEL_FAILED=${ZWOCKEL_FAILED:-$BUILD/tests/failed-frames/screenshots}
own_display=""
if [ -z "${ZWOCKEL_DISPLAY:-}" ]; then
    own_display=$(mktemp -d "${TMPDIR:-/tmp}/zwockel-screenshots.XXXXXX")
    export ZWOCKEL_DISPLAY=$own_display/display
    "$ROOT/tests/window/display.sh" start "$ZWOCKEL_DISPLAY" >/dev/null
fi
. "$ROOT/tests/window/lib.sh"
stop_own_display() {
    [ -z "$own_display" ] && return
    "$ROOT/tests/window/display.sh" stop "$ZWOCKEL_DISPLAY" >/dev/null
    rm -rf "$own_display"
}
trap 'cleanup; stop_own_display' EXIT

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
big_move=(0 4)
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
mapfile -t played <"$WORK/replay"

# Clicks step i as replayed and waits for the frame it settles on.
click_step() {
    local x y settled
    read -r x y _ settled _ <<<"${played[$1]}"
    click_seen "$x" "$y"
    wait_frame "$settled"
}

# Lets the stopped game run in steps far shorter than a frame until the window
# has changed the given number of times: one sweep of a chain reaction each.
# The game is left stopped.
run_frames() {
    local before seen changes=0 deadline=$((SECONDS + PATIENCE))
    before=$(shown)
    while [ $changes -lt "$1" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window changed only $changes times"
        kill -CONT "$GAME_PID"
        sleep 0.01
        kill -STOP "$GAME_PID"
        seen=$(shown)
        if [ "$seen" != "$before" ]; then
            changes=$((changes + 1))
            before=$seen
        fi
    done
}

start_display
start_game
wait_frame "${played[0]}"
shoot start

last=$((${#played[@]} - 1))
chain=$((1 + ${#moves_before_the_chain[@]} / 2 + 1))
for ((i = 1; i < chain; i++)); do
    click_step "$i"
done

# Red's big move: the press places the token and holds the chain reaction.
# After its release the stopped game runs two sweeps of it for the shot.
read -r x y click settled _ <<<"${played[$chain]}"
press_at "$x" "$y"
wait_frame "$click"
kill -STOP "$GAME_PID"
xdotool mouseup 1
run_frames 2
shoot chain
kill -CONT "$GAME_PID"
wait_frame "$settled"

click_step $((chain + 1)) # Hilfe
shoot help
click_step $((chain + 2)) # OK
for ((i = chain + 3; i <= last; i++)); do
    click_step "$i"
done
shoot winner
hold_key Escape
wait_game
echo "wrote start.png, chain.png, help.png and winner.png into $OUT"
