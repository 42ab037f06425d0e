#!/usr/bin/env bash
# The frame's pace in the real window: each frame rests 50 ms after it is
# shown, so Zwockel's longest turn in the training game of training_game.sh,
# T frames, shows its last frame no sooner than T x 50 ms after the click
# that began it, and a refusal in a duel stays 50 ms at least before the
# frame before it shows again. Only lower bounds: a busy machine makes frames
# slower, never faster. Each time runs from before the press, which the
# frame that takes it can only follow.
# Usage: pace.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

# Milliseconds since the time given, as $EPOCHREALTIME has it.
since() {
    local now=$EPOCHREALTIME
    echo $(((${now/./} - ${1/./}) / 1000))
}

replay @training_game
longest=$(longest_turn)
read -r x y settled < <(played_line replay "$longest" x y settled.file)
read -r -a turn_frames < <(played_line replay "$longest" turns.file)
turns=${#turn_frames[@]}

start_display
start_game
play_up_to "$longest"
started=$EPOCHREALTIME
click_seen "$x" "$y"
wait_frame "$settled"
took=$(since "$started")
[ "$took" -ge $((turns * 50)) ] ||
    fail "Zwockel's turn of $turns frames ran by in $took ms, not in $((turns * 50)) ms at least: its chain reaction flashes past the player"
hold_key Escape
wait_clean_end

# Red takes the corner, Blue clicks it too and is refused.
replay start duel field:0,0 field:0,0
mapfile -t clicks < <(played replay x y settled.file)
start_game
for i in 1 2; do
    read -r x y settled <<<"${clicks[$i]}"
    click_seen "$x" "$y"
    wait_frame "$settled"
done
read -r x y settled <<<"${clicks[3]}"
# A refusal missed by the probe, on a busy machine, changes nothing and is
# tried again.
for _ in 1 2 3 4 5; do
    started=$EPOCHREALTIME
    press_at "$x" "$y"
    if "$FRAME_PROBE" change "$WINDOW" 10 "$(signature "$settled")"; then
        wait_frame "$settled"
        shown=$(since "$started")
        break
    fi
    xdotool mouseup 1
done
[ -n "${shown:-}" ] || fail "the refusal never showed in 5 tries"
xdotool mouseup 1
[ "$shown" -ge 50 ] ||
    fail "the refusal was gone $shown ms after the click, sooner than a frame of 50 ms: the player hardly sees it"
hold_key Escape
wait_clean_end
echo "ok: Zwockel's turn of $turns frames took $took ms, the refusal $shown ms from the press"
