#!/usr/bin/env bash
# The game started under a ladder of address-space limits (ulimit -v), a
# quarter of a megabyte apart, from the lowest at which the system's loader
# can map its libraries up to the first at which it plays: under each it
# either ends with status 1 and one line naming the step of the start that
# found no memory, and leaves no core file, or it shows its first frame and
# ends with Esc. On an X server of the test's own.
# Usage: memory_limits.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

ulimit -c unlimited 2>/dev/null || ulimit -c "$(ulimit -H -c)"
start_display
. "$(dirname "$0")/limited_start.sh"
steps="cannot watch for signals|cannot make the window's icon|cannot start Allegro|cannot use the keyboard|cannot use the mouse"
steps+="|cannot open the 800 x 600 window|cannot create the frame buffer"
steps+="|cannot load picture data/[a-z0-9_]+\.tga|cannot keep memory for the display"
steps+="|lost the display $DISPLAY"

limit=8192
until run_limited $limit && ! [[ $OUTCOME == 127 && $(cat "$WORK/stderr") == *"error while loading shared libraries"* ]]; do
    limit=$((limit + 256))
done
echo "the loader maps the game's libraries from $limit KB on"
short=0
until [ "$OUTCOME" = started ]; do
    said=$(cat "$WORK/stderr")
    [ "$OUTCOME" = 1 ] || fail "under $limit KB the game ended with status $OUTCOME: $said"
    [[ $said =~ ^zwockel:\ ($steps):\ out\ of\ memory$ ]] ||
        fail "under $limit KB the game said '$said', not which step of the start found no memory"
    [ -z "$(ls "$GAME_FOLDER" | grep -v '^data$')" ] || fail "under $limit KB the game left $(ls "$GAME_FOLDER")"
    echo "ok $limit KB: $said"
    short=$((short + 1))
    limit=$((limit + 256))
    run_limited $limit
done
[ "$short" -gt 0 ] || fail "the game started under the lowest limit, $limit KB: no step found memory short"
echo "ok $limit KB: started"
