#!/usr/bin/env bash
# A short game in the real window under Valgrind's memcheck: a training move
# and Zwockel's reply, the help box opened and closed, and Esc. Memcheck must
# find no invalid read or write in the game's own code.
# Usage: memcheck.sh GAME_BINARY PROJECT_ROOT REPLAY_BINARY
GAME=$1
ROOT=$2
REPLAY=$3
. "$(dirname "$0")/lib.sh"

if [ -n "$WINE" ]; then
    echo "skipped: Valgrind cannot check a Windows program under Wine"
    exit 77
fi

read -r tx ty < <(button_point training)
read -r hx hy < <(button_point help)
read -r ox oy < <(button_point ok)
# Training, Red on field (0, 0) and Zwockel's reply, Hilfe, OK.
replay "$tx,$ty" "$(field_point 0 0 | tr ' ' ,)" "$hx,$hy" "$ox,$oy"

# Memcheck makes each frame many times slower.
PATIENCE=120
HOLD=1
GAME_PREFIX=(valgrind --tool=memcheck --log-file="$WORK/memcheck" --fullpath-after="$ROOT/")
start_display
start_game
click_replayed
hold_key Escape
wait_clean_end

grep -q "ERROR SUMMARY" "$WORK/memcheck" || fail "memcheck did not finish: $(tail "$WORK/memcheck")"
# One error a paragraph; ours are those with a frame in the game's folders.
ours=$(awk -v RS='==[0-9]+== \n' '/Invalid (read|write)/ && /\((app|board|ui|ai)\//' "$WORK/memcheck")
[ -z "$ours" ] || fail "memcheck found invalid accesses in our code:
$ours"
grep "ERROR SUMMARY" "$WORK/memcheck"
