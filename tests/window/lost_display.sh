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
. "$(dirname "$0")/moments.sh"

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
