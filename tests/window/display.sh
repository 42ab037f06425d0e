#!/usr/bin/env bash
# Starts or stops an X server that the window tests of one run share, each
# test with a window and a game of its own; CTest runs one test at a time on
# a display (a resource lock), since a display has one pointer and one
# keyboard focus. With "openbox", the window manager runs on it too.
# The server's number and the processes to stop are kept in FOLDER, which
# start makes afresh and stop removes.
# Usage: display.sh start FOLDER [openbox]
#        display.sh stop FOLDER
set -euo pipefail
command=$1
folder=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits until the command succeeds, up to PATIENCE seconds (60 unless told,
# as the tests wait): only a hang should meet it.
wait_for() {
    local deadline=$((SECONDS + ${PATIENCE:-60}))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# The processes that start began and that still run, as "PID NAME"; a
# number from a run long gone may have been given to another program since.
ours() {
    local file pid
    for file in "$folder"/*.pid; do
        [ -f "$file" ] || continue
        pid=$(cat "$file")
        if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$(basename "$file" .pid)" ]; then
            echo "$pid"
        fi
    done
}

stop() {
    local pid
    # The window manager before its server.
    for pid in $(ours | tac); do
        kill "$pid" 2>/dev/null || true
        wait_for eval "! kill -0 $pid 2>/dev/null" || kill -9 "$pid" 2>/dev/null || true
    done
    rm -rf "$folder"
}

case $command in
start)
    stop
    mkdir -p "$folder"
    # No reset when its last client leaves, between two tests. A session of
    # its own, and no terminal of the test's: CTest waits for
    # the test's output to close, and the server outlives the test.
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$folder/display" \
        </dev/null >"$folder/xvfb.log" 2>&1 &
    echo $! >"$folder/Xvfb.pid"
    wait_for test -s "$folder/display" || fail "Xvfb did not start: $(cat "$folder/xvfb.log")"
    DISPLAY=:$(cat "$folder/display")
    export DISPLAY
    if [ "${3:-}" = openbox ]; then
        # Its settings and caches in the folder, not in the user's home.
        XDG_CONFIG_HOME=$folder/config XDG_CACHE_HOME=$folder/cache XDG_DATA_HOME=$folder/data \
            setsid openbox --sm-disable </dev/null >"$folder/openbox.log" 2>&1 &
        echo $! >"$folder/openbox.pid"
        wait_for eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
            fail "openbox did not start: $(cat "$folder/openbox.log")"
    fi
    echo "ok: display $DISPLAY${3:+ with $3}"
    ;;
stop)
    stop
    echo "ok: stopped"
    ;;
*)
    fail "unknown command $command"
    ;;
esac
