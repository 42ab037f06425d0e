#!/usr/bin/env bash
# The game opens its window showing exactly the start screen it draws
# headlessly and ends with status 0, leaving no window, when Esc is held; as
# many times in a row as STARTS says (default 1), so that a start that hangs
# now and then shows.
# Usage: start_and_quit.sh GAME_BINARY PROJECT_ROOT REPLAY_BINARY
GAME=$1
ROOT=$2
REPLAY=$3
. "$(dirname "$0")/lib.sh"

replay start
read -r start <"$WORK/replay"

start_display
for ((i = 1; i <= ${STARTS:-1}; ++i)); do
    echo "start $i"
    start_game
    wait_frame "$start"
    hold_key Escape
    wait_clean_end
done
echo "ok: ${STARTS:-1} starts"
