#!/usr/bin/env bash
# The game on a desktop that works against it, each case on an X server of
# its own. SIGTERM, SIGINT, SIGHUP and SIGQUIT each end the game with the
# signal's status (128 + its number, SIGQUIT's 131 without a core file) and
# its one line whatever the game's thread waits on: an X server stopped while
# the game rests (kill -STOP, as a stalled forwarded display), one stopped
# before the game starts, and an authority file that never ends
# (XAUTHORITY=/dev/zero). Each is sent once the game's thread is stuck, and
# the game must end while the server stays stopped. With stderr a pipe whose
# reader has gone, every end keeps its status: a signal's, a failed start's
# 1, a lost display's 1 and Esc's 0. A host name of 64 characters, the
# longest Linux allows, is the window's WM_CLIENT_MACHINE (in a UTS namespace
# of the test's own, skipped where the system allows none).
# Usage: hostile_desktop.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

# The game's own thread waits on the X server: for a lock that a thread
# talking to the stopped server holds, or for the server's answer. At rest
# it sleeps in select between frames.
stuck_on_display() {
    game_runs || fail "the game ended early: $(cat "$WORK/stderr")"
    case $(cat "/proc/$GAME_PID/wchan" 2>/dev/null) in
    *futex* | do_sys_poll) return 0 ;;
    *) return 1 ;;
    esac
}
reads_dev_zero() {
    game_runs || fail "the game ended early: $(cat "$WORK/stderr")"
    [ "$(find "/proc/$GAME_PID/fd" -lname /dev/zero 2>/dev/null)" ]
}

# Sends the signal to the stuck game, which must end while its server stays
# stopped, and then leave no window once the server goes on.
end_stuck() {
    local signal=$1 case=$2 expected="zwockel: ended by SIG$1"
    kill -"$signal" "$GAME_PID"
    wait_until not game_runs || fail "$case: the game still ran $PATIENCE s after SIG$signal"
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
    kill -CONT "$ZWOCKEL_X_PID"
    window_gone || fail "$case: a window is left open"
    local said
    said=$(cat "$WORK/stderr")
    [ "$GAME_STATUS" = $((128 + $(kill -l "$signal"))) ] ||
        fail "$case: the game ended with status $GAME_STATUS: $said"
    [ "$said" = "$expected" ] || fail "$case: the game said '$said', not '$expected'"
    [ -z "$(ls "$GAME_FOLDER" | grep -v '^data$')" ] || fail "$case: the game left $(ls "$GAME_FOLDER")"
    stop_server TERM
    echo "ok $case: $said"
}

# A crash would leave its core file in the game's folder, which holds
# nothing else but the pictures.
GAME_FOLDER=$WORK/game
mkdir "$GAME_FOLDER"
ln -s "$ROOT/data" "$GAME_FOLDER/data"
ulimit -c unlimited 2>/dev/null || ulimit -c "$(ulimit -H -c)"
# As a terminal starts it; a script's background child ignores SIGINT.
GAME_PREFIX=(env --default-signal)
start_game_stopped_server() {
    (cd "$GAME_FOLDER" && exec "${GAME_PREFIX[@]}" "$GAME") 2>"$WORK/stderr" &
    GAME_PID=$!
}

for signal in TERM INT HUP QUIT; do
    start_server
    start_game "$GAME_FOLDER"
    kill -STOP "$ZWOCKEL_X_PID"
    wait_until stuck_on_display || fail "the game never waited on the stopped X server"
    end_stuck "$signal" "SIG$signal with the X server stopped at rest"

    start_server
    kill -STOP "$ZWOCKEL_X_PID"
    start_game_stopped_server
    wait_until stuck_on_display || fail "the game never waited on the stopped X server"
    end_stuck "$signal" "SIG$signal with the X server stopped before the start"

    start_server
    (cd "$GAME_FOLDER" && XAUTHORITY=/dev/zero exec "${GAME_PREFIX[@]}" "$GAME") 2>"$WORK/stderr" &
    GAME_PID=$!
    wait_until reads_dev_zero || fail "the game never read the authority file /dev/zero"
    end_stuck "$signal" "SIG$signal with XAUTHORITY=/dev/zero"
done

# stderr a pipe whose reader has gone, once it has.
exec {dead}> >(exit 0)
wait $!
GAME_PREFIX=(bash -c "exec \"\$@\" 2>&$dead" bash env --default-signal)
# Waits for the game to end with the status given.
ended_with() {
    wait_game
    [ "$GAME_STATUS" = "$1" ] ||
        fail "$2 with stderr a dead pipe: the game ended with status $GAME_STATUS, not $1"
    stop_server TERM
    echo "ok $2 with stderr a dead pipe: status $1"
}
for signal in TERM INT HUP QUIT; do
    start_server
    start_game "$GAME_FOLDER"
    kill -"$signal" "$GAME_PID"
    ended_with $((128 + $(kill -l "$signal"))) "SIG$signal"
done
start_server
start_game "$GAME_FOLDER"
hold_key Escape
ended_with 0 Esc
start_server
start_game "$GAME_FOLDER"
stop_server KILL
ended_with 1 "a lost display"
# Its line would say that there are no pictures.
start_server
mkdir "$WORK/no_pictures"
(cd "$WORK/no_pictures" && exec "${GAME_PREFIX[@]}" "$GAME") &
GAME_PID=$!
ended_with 1 "a failed start"
exec {dead}>&-

# A UTS namespace needs no user namespace where the test may make one.
name=zwockel-$(printf '%056d' 0)
own_host=(unshare --uts)
"${own_host[@]}" true 2>/dev/null || own_host=(unshare --user --map-root-user --uts)
if "${own_host[@]}" true 2>/dev/null; then
    GAME_PREFIX=("${own_host[@]}" sh -c 'hostname "$0" && exec "$@"' "$name")
    start_server
    start_game "$GAME_FOLDER"
    machine=$(xprop -id "$WINDOW" WM_CLIENT_MACHINE)
    [ "$machine" = "WM_CLIENT_MACHINE(STRING) = \"$name\"" ] ||
        fail "with the ${#name}-character host name $name the window's machine is $machine"
    hold_key Escape
    wait_clean_end
    echo "ok a host name of ${#name} characters: $machine"
else
    echo "skipped the host name of ${#name} characters: the system allows no UTS namespace"
fi
