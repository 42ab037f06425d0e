#!/usr/bin/env bash
# The signals by which a desktop, a terminal or a script ends a program, at
# each of the moments of moments.sh, each case on an X server of its own:
# SIGTERM, SIGINT, SIGHUP and SIGQUIT each end the game with the signal's
# status (128 + its number), one line on stderr that names it, its window
# gone and no core file left. The game is started with every signal at its
# default, as a terminal starts it; a script's background child would ignore
# SIGINT and SIGQUIT. Signals ignored when the game starts stay ignored: the
# game plays on after them, and one not ignored still ends it. Of SIGINT and
# SIGTERM sent one right after the other, SIGINT ends it. The manual page
# explains the line.
# Usage: ending_signals.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"
GAME_FOLDER=$WORK/game
. "$(dirname "$0")/moments.sh"

# A crash would leave its core file in the game's folder, which holds nothing
# else but the pictures.
mkdir "$GAME_FOLDER"
ln -s "$ROOT/data" "$GAME_FOLDER/data"
ulimit -c unlimited 2>/dev/null || ulimit -c "$(ulimit -H -c)"

manual=$(MANWIDTH=2000 man -E ascii -l "$ROOT/desktop/zwockel.6" | tr -s ' \t' '  ')
# Sends the signal to the game, which a moment may have left stopped, or the
# signals given after the case, one right after the other, and checks that
# the game ends by the first.
end_with() {
    local signal=$1 case=$2 sent
    shift 2
    set -- "${@:-$signal}"
    kill -"$1" "$GAME_PID"
    # The first ends the game at once: on a busy machine it may be gone
    # before the next is sent, which then finds no process.
    for sent in "${@:2}"; do
        kill -"$sent" "$GAME_PID" 2>/dev/null || true
    done
    go_on 2>/dev/null || true
    wait_game
    local said expected="zwockel: ended by SIG$signal"
    said=$(cat "$WORK/stderr")
    [ "$GAME_STATUS" = $((128 + $(kill -l "$signal"))) ] ||
        fail "$case: the game ended with status $GAME_STATUS: $said"
    [ "$said" = "$expected" ] || fail "$case: the game said '$said', not '$expected'"
    [ -z "$(ls "$GAME_FOLDER" | grep -v '^data$')" ] || fail "$case: the game left $(ls "$GAME_FOLDER")"
    [[ $manual == *"$expected"* ]] || fail "the manual page does not explain '$expected'"
    stop_server TERM
    echo "ok $case: $said"
}

for moment in before_first_frame at_rest help_box held_press mid_chain; do
    for signal in TERM INT HUP QUIT; do
        start_server
        GAME_PREFIX=(env --default-signal)
        "$moment"
        end_with "$signal" "SIG$signal $moment"
    done
done

# The ignored ones come twice, and the game still opens the help box after.
for ignored in INT,QUIT TERM,HUP; do
    start_server
    GAME_PREFIX=(env --default-signal --ignore-signal="$ignored")
    start_game "$GAME_FOLDER"
    for signal in ${ignored//,/ } ${ignored//,/ }; do
        kill -"$signal" "$GAME_PID"
    done
    click_seen "$hx" "$hy"
    wait_frame "$help_open"
    [ ! -s "$WORK/stderr" ] || fail "with SIG${ignored/,/ and SIG} ignored the game said: $(cat "$WORK/stderr")"
    case $ignored in
    *TERM*) end_with INT "SIGINT with SIG${ignored/,/ and SIG} ignored" ;;
    *) end_with TERM "SIGTERM with SIG${ignored/,/ and SIG} ignored" ;;
    esac
done

# What the old handlers, run newest first, named SIGTERM.
start_server
GAME_PREFIX=(env --default-signal)
start_game "$GAME_FOLDER"
end_with INT "SIGINT and at once SIGTERM" INT TERM
