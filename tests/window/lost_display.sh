#!/usr/bin/env bash
# The X server goes away under the running game, as when a session ends or a
# forwarded display drops: before the first frame, at rest on the start
# screen, with the help box open, while a press that fills a field is held,
# and in the middle of Zwockel's chain reaction. Each time the game must end
# within the patience of the server's end, with status 1 (no signal, no
# hang) and one line on stderr that names the display lost; the manual page
# explains the line. Each case runs on an X server of the test's own, which
# it kills; all cases are run ROUNDS times (default 1).
# Usage: lost_display.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

SERVER_PID=""
trap 'stop_server KILL; cleanup' EXIT
# Ends the case's X server with the signal given. The next case's server may
# take its number only once it is all gone, its socket and lock included.
stop_server() {
    [ -n "$SERVER_PID" ] || return 0
    kill -"$1" "$SERVER_PID" 2>/dev/null || true
    local deadline=$((SECONDS + PATIENCE))
    while kill -0 "$SERVER_PID" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || kill -9 "$SERVER_PID" 2>/dev/null || true
        sleep 0.05
    done
    wait "$SERVER_PID" 2>/dev/null || true
    SERVER_PID=""
}

# An X server for the case alone, as display.sh starts the shared ones; with
# -noreset, since xdotool looking for the window before the game connects
# would otherwise reset the server as it leaves, refusing the game meanwhile.
start_server() {
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$WORK/display" </dev/null \
        >"$WORK/xvfb.log" 2>&1 &
    SERVER_PID=$!
    local deadline=$((SECONDS + PATIENCE))
    until [ -s "$WORK/display" ]; do
        [ $SECONDS -lt $deadline ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
        sleep 0.05
    done
    DISPLAY=":$(cat "$WORK/display")"
    export DISPLAY
}

# Plays the steps headlessly into a folder of their own; the lines go to
# $WORK/NAME, as replay writes them.
replay_as() {
    local name=$1
    shift
    mkdir -p "$WORK/$name-frames"
    (cd "$ROOT" && "$REPLAY" "$WORK/$name-frames" "$@") >"$WORK/$name" ||
        fail "the headless replay of $name failed"
}

until_stopped() {
    until [ "$(awk '{ print $3 }' "/proc/$GAME_PID/stat" 2>/dev/null)" = T ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early: $(cat "$WORK/stderr")"
        sleep 0.001
    done
}

read -r hx hy < <(button_point help)
replay_as help "$hx,$hy"
read -r _ _ _ help_open _ <"$WORK/help"

field() {
    field_point "$1" "$2" | tr ' ' ,
}
# Red's second token on the corner fills it; its burst waits for the button.
read -r x y < <(button_point duel)
replay_as duel "$x,$y" "$(field 0 0)" "$(field 8 8)" "$(field 0 0)+"

# Zwockel's longest turn in the training game of training_game.sh, as
# esc_computer_turn.sh finds it.
read -r x y < <(button_point training)
replay_as training "$x,$y" game
mapfile -t clicks <"$WORK/training"
longest=0
for i in "${!clicks[@]}"; do
    read -r -a line <<<"${clicks[$i]}"
    [ "${#line[@]}" -ge "$(wc -w <<<"${clicks[$longest]}")" ] && longest=$i
done
read -r -a chain <<<"${clicks[$longest]}"
turns=("${chain[@]:4}")
[ "${#turns[@]}" -ge 4 ] || fail "Zwockel's chain reactions are too short: ${#turns[@]} frames"

# Each case brings the game to its moment; a game it leaves stopped is let
# go once the server is gone.
before_first_frame() {
    # Started stopped, then let run a few milliseconds at a time until its
    # window exists: far from the first frame, which waits for all pictures.
    (cd "$ROOT" && exec sh -c 'kill -STOP $$ && exec "$0"' "$GAME") 2>"$WORK/stderr" &
    GAME_PID=$!
    until_stopped
    local deadline=$((SECONDS + PATIENCE))
    until WINDOW=$(xdotool search --name "^Zwockel$" 2>/dev/null | head -n 1) && [ -n "$WINDOW" ]; do
        [ $SECONDS -lt $deadline ] || fail "no window appeared: $(cat "$WORK/stderr")"
        kill -CONT "$GAME_PID" 2>/dev/null || true
        sleep 0.005
        kill -STOP "$GAME_PID"
        until_stopped
    done
    [ "$(pixel_at 5 5)" != "$(points background)" ] || fail "the first frame came with the window"
}
at_rest() {
    start_game
}
help_box() {
    start_game
    click_seen "$hx" "$hy"
    wait_frame "$help_open"
}
held_press() {
    start_game
    local i
    for i in 0 1 2; do
        read -r x y _ settled _ < <(sed -n "$((i + 1))p" "$WORK/duel")
        click_seen "$x" "$y"
        wait_frame "$settled"
    done
    read -r x y _ settled _ < <(sed -n 4p "$WORK/duel")
    press_at "$x" "$y"
    wait_frame "$settled"
}
mid_chain() {
    start_game
    local i
    for ((i = 0; i < longest; ++i)); do
        read -r x y _ settled _ <<<"${clicks[$i]}"
        click_seen "$x" "$y"
        wait_frame "$settled"
    done
    press_at "${chain[0]}" "${chain[1]}"
    wait_frame "${chain[2]}"
    kill -STOP "$GAME_PID"
    xdotool mouseup 1
    # After a sweep of Zwockel's with more to come.
    step_until "${turns[@]:2:${#turns[@]}-3}" >/dev/null || fail "Zwockel's chain reaction never showed"
}

manual=$(MANWIDTH=2000 man -E ascii -l "$ROOT/desktop/zwockel.6" | tr -s ' \t' '  ')
for ((round = 1; round <= ${ROUNDS:-1}; ++round)); do
    for moment in before_first_frame at_rest help_box held_press mid_chain; do
        start_server
        "$moment"
        killed=${EPOCHREALTIME/./}
        # As when the session ends: the server shuts down.
        stop_server TERM
        kill -CONT "$GAME_PID" 2>/dev/null || true
        wait_game "$PATIENCE" "$killed"
        said=$(cat "$WORK/stderr")
        expected="zwockel: lost the display $DISPLAY: the connection to the X server broke"
        [ "$GAME_STATUS" = 1 ] || fail "$moment: the game ended with status $GAME_STATUS: $said"
        [ "$said" = "$expected" ] || fail "$moment: the game said '$said', not '$expected'"
        echo "ok $moment: $said"
    done
done
[[ $manual == *"zwockel: lost the display "*": the connection to the X server broke"* ]] ||
    fail "the manual page does not explain the lost display"
