#!/usr/bin/env bash
# Renders the README's screenshots from the real game in a window under Xvfb:
# the start screen, a training game in the middle of a chain reaction, the
# help box and a winner screen. Every shot waits for a frame that the game's
# own drawing, played headlessly by zwockel_replay, says the window must
# show, so each run draws the same pictures. Run from anywhere after
# building the game:
#   docs/make_screenshots.sh [GAME_BINARY [REPLAY_BINARY [FOLDER]]]
# FOLDER defaults to docs/; the tests draw into a folder of their own and
# compare (tests/screenshots.sh).
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME=$(realpath "${1:-$ROOT/build/zwockel}")
REPLAY=$(realpath "${2:-$ROOT/build/tests/zwockel_replay}")
OUT=$(realpath "${3:-$ROOT/docs}")
. "$ROOT/tests/window/lib.sh"

# Without the time of the shot, so that the same picture gives the same file.
shoot() {
    import -window "$WINDOW" -define png:exclude-chunks=date,time "$OUT/$1.png"
}
field() {
    echo "$((175 + 50 * $1 + 25)),$((30 + 50 * $2 + 25))"
}

# Red's moves as column and row; Zwockel answers them the same way in every
# run.
moves_before_the_chain=(
    0 2 0 2 0 4 0 2 0 2 0 4 0 0 0 0 0 3 0 2 0 2 0 0 0 2 0 1 0 2 1 3 2 3 1 3
    0 0 0 2 0 1 0 3 0 4 0 1 0 4 0 4 0 0 0 2 3 1 2 2 3 1 2 1 2 3
)
big_move=(0 4)
moves_after_the_chain=(1 7 0 8 3 5 2 7)
steps=(start 125,570)
for ((i = 0; i < ${#moves_before_the_chain[@]}; i += 2)); do
    steps+=("$(field "${moves_before_the_chain[@]:i:2}")")
done
steps+=("$(field "${big_move[@]}")" 465,570 550,283) # the big move, Hilfe, OK
for ((i = 0; i < ${#moves_after_the_chain[@]}; i += 2)); do
    steps+=("$(field "${moves_after_the_chain[@]:i:2}")")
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
