#!/usr/bin/env bash
# The game opens its window showing exactly the start screen it draws
# headlessly and ends with status 0, leaving no window: STARTS times (default
# 1) when Esc is pressed, then DOOR_STARTS times (default 0) when the door is
# clicked, so that a start or an end that hangs now and then shows; it tells
# how long each end took (bench/wine measures that against a bare program).
# Under Wine each start also shows that no input device is acquired again
# once the game has let go of the keyboard on its way out.
# Usage: start_and_quit.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

replay start
read -r start < <(played replay settled.file)
read -r dx dy < <(button_point door)

start_display
ends=()
for ((i = 1; i <= ${STARTS:-1}; ++i)); do
    ends+=(Esc)
done
for ((i = 1; i <= ${DOOR_STARTS:-0}; ++i)); do
    ends+=(door)
done
# Under Wine each start traces its DirectInput calls: once the game has let
# go of the keyboard on its way out, no device may be acquired again, as such
# a late acquire now and then hung the exit for good.
[ -z "$WINE" ] || export WINEDEBUG=+dinput
check_no_late_acquire() {
    grep -q dinput_device_Acquire "$WORK/stderr" || fail "Wine traced no DirectInput call"
    # The keyboard is the first device acquired.
    awk '/dinput_device_Acquire/ && !keyboard { keyboard = $NF }
         /dinput_device_Unacquire/ && $NF == keyboard { released = 1 }
         released && /dinput_device_Acquire/ { late = 1 }
         END { exit late }' "$WORK/stderr" ||
        fail "a device was acquired again after the keyboard was let go at exit"
}

for i in "${!ends[@]}"; do
    start_game
    wait_frame "$start"
    pressed=${EPOCHREALTIME/./}
    if [ "${ends[$i]}" = Esc ]; then
        hold_key Escape
    else
        click_at "$dx" "$dy"
    fi
    wait_clean_end
    [ -z "$WINE" ] || check_no_late_acquire
    echo "start $((i + 1)) ended by ${ends[$i]} after $(((${EPOCHREALTIME/./} - pressed) / 1000)) ms"
done
echo "ok: ${#ends[@]} starts"
