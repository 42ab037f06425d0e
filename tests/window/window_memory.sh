#!/usr/bin/env bash
# The window's image, which the game shares with the X server, goes with the
# game however it ends: a game ended by SIGTERM, or killed with SIGKILL as a
# hanging one is, leaves none of the system's shared memory behind, which
# would run out after a few thousand such ends. Allegro itself gives it back
# only as it shuts down.
# Usage: window_memory.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

# The ids of the shared memory segments that the game has attached: the
# inodes of its /SYSV mappings. Not by the creator's process id, which the
# system gives again once that process has gone, and so names what others
# left behind.
segments_of_game() {
    awk '$6 ~ /^\/SYSV/ { print $5 }' "/proc/$GAME_PID/maps"
}

start_display
for signal in TERM KILL; do
    start_game
    mapfile -t ids < <(segments_of_game)
    [ "${#ids[@]}" -gt 0 ] ||
        fail "the game's window shares no memory with the X server, so this test shows nothing: is the system out of shared memory segments (ipcs -m)?"
    kill -"$signal" "$GAME_PID"
    wait_game
    for id in "${ids[@]}"; do
        left=$(ipcs -m | awk -v id="$id" '$2 == id')
        [ -z "$left" ] ||
            fail "after SIG$signal the game's window image is left in the system's shared memory: $left"
    done
    echo "ok SIG$signal: the window's ${#ids[@]} shared segment(s) went with the game"
done
