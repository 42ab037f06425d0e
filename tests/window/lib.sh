# Helpers for tests that run the real game in a window and drive it with
# xdotool. Source it; set GAME to the binary and ROOT to the folder with its
# data/ first. CTest gives the environment: ZWOCKEL_DISPLAY, the folder of
# the X server the test may use alone while it runs (display.sh);
# ZWOCKEL_TOOLS, the folder of zwockel_replay, frame_probe and frame_diff;
# ZWOCKEL_FAILED, where a test keeps the frames it did not see.
# Everything started here is ended when the test's shell exits. Waits end at
# a deadline in seconds, never after a fixed pause.
#
# A Windows build (GAME ends in .exe) runs under Wine, in the prefix that
# WINEPREFIX names, whose wineserver wine.sh keeps running; ZWOCKEL_EXIT_CODE
# names the exit_code.exe that wine.sh built there.
set -euo pipefail

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zwockel-window.XXXXXX")
GAME_PID=""
SERVER_PID=""
WATCHER_PID=""
WINE=""
if [[ ${GAME:-} == *.exe ]]; then
    WINE=wine
    GAME_PREFIX=(wine)
    export WINEDEBUG=-all
fi

# Set before anything can fail, so that the run's folder always goes.
cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null || true
    [ -n "$WATCHER_PID" ] && kill -9 "$WATCHER_PID" 2>/dev/null || true
    stop_server KILL
    # The display goes on to the next test with nothing held down.
    [ -n "${DISPLAY:-}" ] && xdotool mouseup 1 keyup Escape 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
REPLAY=$ZWOCKEL_TOOLS/zwockel_replay
FRAME_PROBE=$ZWOCKEL_TOOLS/frame_probe
# Only this run's failures are kept.
rm -rf "$ZWOCKEL_FAILED"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Takes the test's X server, shared with the tests before and after it.
start_display() {
    [ -s "$ZWOCKEL_DISPLAY/display" ] || fail "no X server in $ZWOCKEL_DISPLAY (display.sh starts it)"
    DISPLAY=":$(cat "$ZWOCKEL_DISPLAY/display")"
    export DISPLAY
}

# Ends the X server of start_server with the signal given. The next one may
# take its number only once it is all gone, its socket and lock included.
stop_server() {
    [ -n "$SERVER_PID" ] || return 0
    kill -"$1" "$SERVER_PID" 2>/dev/null || true
    local deadline=$((SECONDS + PATIENCE))
    while kill -0 "$SERVER_PID" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || kill -9 "$SERVER_PID" 2>/dev/null || true
        sleep 0.05
    done
    wait "$SERVER_PID" 2>/dev/null || true
    SERVER_PID=""
}

# An X server for the test, or for one case of it, alone, as display.sh
# starts the shared ones; with -noreset, since xdotool looking for the window
# before the game connects would otherwise reset the server as it leaves,
# refusing the game meanwhile.
start_server() {
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$WORK/display" </dev/null \
        >"$WORK/xvfb.log" 2>&1 &
    SERVER_PID=$!
    local deadline=$((SECONDS + PATIENCE))
    until [ -s "$WORK/display" ]; do
        [ $SECONDS -lt $deadline ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
        sleep 0.05
    done
    DISPLAY=":$(cat "$WORK/display")"
    export DISPLAY
}

# Where the window tests click and what they look for, as zwockel_replay
# prints them: points NAME prints the values named so (button_point NAME, a
# button's "X Y"), field_point COLUMN ROW the centre of a field.
points() {
    [ -s "$WORK/points" ] || (cd "$ROOT" && "$REPLAY" points) >"$WORK/points" ||
        fail "zwockel_replay cannot tell the points"
    sed -n "s/^$1 //p" "$WORK/points"
}
button_point() {
    points "$1"
}
field_point() {
    local left top cell
    read -r left top cell _ < <(points board)
    echo "$((left + cell * $1 + cell / 2)) $((top + cell * $2 + cell / 2))"
}

# Seconds that each wait may take; a slow run (under Valgrind, say) raises it.
# Only a hang should meet it: on a busy machine Wine's start alone took 30 s.
PATIENCE=${PATIENCE:-60}

# Starts the game in the folder given (default: the project's root) and waits
# for its window and its first frame, drawn once all pictures are loaded. Its
# stderr goes to $WORK/stderr. Put a command such as valgrind before the game
# with GAME_PREFIX (an array).
start_game() {
    local folder=${1:-$ROOT}
    (cd "$folder" && exec ${GAME_PREFIX[@]+"${GAME_PREFIX[@]}"} "$GAME") 2>"$WORK/stderr" &
    GAME_PID=$!
    [ -z "$WINE" ] || watch_exit_code
    # Polled: xdotool's own waiting ends in an X error when windows come and
    # go while it looks, as Wine's do.
    local deadline=$((SECONDS + PATIENCE))
    until WINDOW=$(xdotool search --onlyvisible --name "^Zwockel$" 2>/dev/null | head -n 1) &&
        [ -n "$WINDOW" ]; do
        [ $SECONDS -lt $deadline ] || fail "no window appeared: $(cat "$WORK/stderr")"
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window appeared: $(cat "$WORK/stderr")"
        sleep 0.1
    done
    first_frame_shown
    # As a player's new window has it; a window manager may hand it over
    # late, and a click that activates the window may not reach the game.
    focus_window
}

# Waits for the first frame: the window shows the background alone while the
# pictures load, and a field only from the first frame on.
first_frame_shown() {
    # shellcheck disable=SC2046 # the point is two words
    wait_pixel $(field_point 0 0) "$(points field)"
}

# Waits for the game to end, within the patience, and sets GAME_STATUS to its
# exit status. Its window must be gone. How soon a game ends is a figure for
# bench/wine, not for a test: a busy machine slows any exit down.
# Call it in the test's own shell, never in $(...): a subshell cannot collect
# the game's status.
wait_game() {
    local deadline=$((SECONDS + PATIENCE))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        if [ $SECONDS -ge $deadline ]; then
            [ -z "$WINE" ] || wine_backtrace
            fail "the game did not end within $PATIENCE s"
        fi
        sleep 0.05
    done
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
    [ -z "$WINE" ] || windows_exit_code
    window_gone || fail "a window is left open"
}

# Wine's server kills a Windows program's process with SIGKILL when it has
# not gone half a second after its end, as on a busy machine it may not have:
# the status 137 it then leaves says nothing of the game's. So under Wine the
# game's status is the exit code that Windows gives it, which exit_code.exe
# reads, holding the game's process from its start. Call watch_exit_code
# right after starting the game, and windows_exit_code once it has ended.
# (A game killed from outside counts as ending with 0: only a failing test's
# own deadline kills it.)
watch_exit_code() {
    wine "$ZWOCKEL_EXIT_CODE" "$(basename "$GAME")" "$PATIENCE" >"$WORK/exit_code" 2>/dev/null &
    WATCHER_PID=$!
    local deadline=$((SECONDS + PATIENCE))
    until grep -qs '^watching' "$WORK/exit_code"; do
        kill -0 "$WATCHER_PID" 2>/dev/null || fail "Windows showed no game to watch"
        [ $SECONDS -lt $deadline ] || fail "the game's exit code could not be watched within $PATIENCE s"
        sleep 0.05
    done
}
# Sets GAME_STATUS to the exit code that Windows gave the game.
windows_exit_code() {
    local deadline=$((SECONDS + PATIENCE))
    while ! grep -q '^exit code' "$WORK/exit_code" && kill -0 "$WATCHER_PID" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "Windows told no exit code within $PATIENCE s of the game's end"
        sleep 0.05
    done
    wait "$WATCHER_PID" 2>/dev/null || true
    WATCHER_PID=""
    GAME_STATUS=$(sed -n 's/^exit code \([0-9]*\)\r*$/\1/p' "$WORK/exit_code")
    [ -n "$GAME_STATUS" ] || fail "Windows told no exit code for the game"
}

# Prints where each thread of the Windows game waits, so that a game that
# does not end tells whether it hangs on its way out or never saw the press.
wine_backtrace() {
    local pid
    pid=$(timeout 20 winedbg --command "info process" 2>/dev/null |
        awk "/'zwockel.exe'/ { print \"0x\" \$1 }" | tr -d '=' | head -n 1)
    [ -n "$pid" ] || return 0
    echo "Where the game's threads wait:" >&2
    timeout 30 winedbg --command "bt all" "$pid" 2>&1 | grep -E '^(Backtracing|=>| +[0-9]+ )' >&2 || true
}

# True once no window of the game is left on the display, within the patience.
window_gone() {
    local deadline=$((SECONDS + PATIENCE))
    while xdotool search --name "^Zwockel$" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# Waits for the game to end with status 0, leaving nothing behind.
wait_clean_end() {
    wait_game
    [ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS: $(cat "$WORK/stderr")"
}

# The game reads the mouse and keys once per 50 ms frame: hold them for
# 200 ms, or for HOLD seconds when its frames are slower (under Valgrind, say).
HOLD=${HOLD:-0.2}
click_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1 sleep "$HOLD" mouseup 1
}
# Clicks at (x, y) and holds the button until the window shows a change, so
# that a game slowed down by a busy machine still takes the click. Only for
# clicks that change what the window shows. Given the picture of the frame
# the click should bring, a failure tells how the window differs from it and
# keeps both.
click_seen() {
    local before
    before=$(shown)
    press_at "$1" "$2"
    "$FRAME_PROBE" change "$WINDOW" "$PATIENCE" "$before" && xdotool mouseup 1 && return
    [ -n "${3:-}" ] || fail "the click at ($1, $2) changed nothing"
    keep_unseen "$3"
    fail "the click at ($1, $2) changed nothing, where $(basename "$3") should show: $("$ZWOCKEL_TOOLS/frame_diff" "$kept-expected.pcx" "$kept-seen.tga"); both kept as $kept-expected.pcx and $kept-seen.tga"
}
# Presses the button at (x, y) and keeps it down.
press_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1
}
# Gives the window the keyboard focus. Without a window manager the focus
# follows the pointer, so the pointer goes into the window (onto the bare
# background at its top). With one, the window is activated as a click on
# its title would, and the focus waited for: the manager decides.
focus_window() {
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        xdotool mousemove --window "$WINDOW" 400 5
        return
    fi
    local deadline=$((SECONDS + PATIENCE))
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WINDOW" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window does not take the keyboard focus"
        xdotool windowactivate "$WINDOW" 2>/dev/null || true
        sleep 0.05
    done
}
hold_key() {
    focus_window
    xdotool keydown "$1" sleep "$HOLD" keyup "$1"
}
tap_key() {
    focus_window
    xdotool key "$1"
}

# Prints the colour of the window's pixel (x, y) as "r,g,b".
pixel_at() {
    "$FRAME_PROBE" pixel "$WINDOW" "$1" "$2"
}

# Waits until pixel (x, y) has the colour "r,g,b".
wait_pixel() {
    local seen="" deadline=$((SECONDS + PATIENCE))
    while [ $SECONDS -lt $deadline ]; do
        seen=$(pixel_at "$1" "$2")
        [ "$seen" = "$3" ] && return 0
        sleep 0.05
    done
    fail "pixel ($1, $2) is $seen, expected $3"
}

# Plays the steps headlessly with zwockel_replay (see replay.cpp), or, given
# @SESSION alone, a session of tests/expected/sessions, every frame checked
# against the one kept there. Its lines, one for each click, go to
# $WORK/replay: X Y CLICK_FRAME SETTLED_FRAME TURNS... A frame that differs
# from the expected one fails the test naming it, with the expected, drawn
# and difference pictures kept where ZWOCKEL_FAILED says.
replay() {
    mkdir -p "$WORK/frames"
    (cd "$ROOT" && "$REPLAY" "$WORK/frames" "$@") >"$WORK/replay" 2>"$WORK/replay-errors" && return
    mkdir -p "$ZWOCKEL_FAILED"
    cp "$WORK"/frames/*.bmp "$ZWOCKEL_FAILED" 2>/dev/null || true
    fail "the headless replay failed: $(sed "s|$WORK/frames|$ZWOCKEL_FAILED|g" "$WORK/replay-errors")"
}

# Prints the number (from 0) of the line of replay's with Zwockel's longest
# turn, the most TURN_FRAMEs, among lines FIRST to LAST (default: all); the
# first of them when several are as long. Fails when that turn has fewer than
# four frames: too short to be caught after a sweep with more to come.
longest_turn() {
    local lines i longest frames
    mapfile -t lines <"$WORK/replay"
    local first=${1:-0} last=${2:-$((${#lines[@]} - 1))}
    longest=$first
    for ((i = first; i <= last; i++)); do
        [ "$(wc -w <<<"${lines[$i]}")" -gt "$(wc -w <<<"${lines[$longest]}")" ] && longest=$i
    done
    frames=$(($(wc -w <<<"${lines[$longest]}") - 4))
    [ "$frames" -ge 4 ] || fail "Zwockel's chain reactions are too short: $frames frames"
    echo "$longest"
}

# Clicks what replay played, waiting after each click for the frame the
# window must settle on. A click that changes nothing that stays, such as
# the door's while the help box is open, is clicked and waited for; a
# refusal, whose message shows for one frame, is caught by refused_click; a
# held press stays held; Esc and the door must end the game cleanly.
click_replayed() {
    local line previous=""
    while read -r -a line; do
        case ${#line[@]}:${line[-1]} in
        1:esc) hold_key Escape && wait_clean_end ;;
        3:end) click_at "${line[0]}" "${line[1]}" && wait_clean_end ;;
        1:*) wait_frame "${line[0]}" ;;
        *:held)
            press_at "${line[0]}" "${line[1]}"
            wait_frame "${line[3]}"
            ;;
        *)
            if [ -n "$previous" ] && [ "$(signature "${line[3]}")" = "$(signature "$previous")" ]; then
                if [ "$(signature "${line[2]}")" = "$(signature "$previous")" ]; then
                    click_at "${line[0]}" "${line[1]}"
                else
                    refused_click "${line[@]:0:4}"
                fi
            else
                click_seen "${line[0]}" "${line[1]}" "${line[2]}"
            fi
            wait_frame "${line[3]}"
            ;;
        esac
        [ ${#line[@]} -lt 4 ] || previous=${line[3]}
        [ ${#line[@]} -ne 1 ] || previous=${line[0]}
    done <"$WORK/replay"
}

# A click at (x, y) whose frame shows for one frame only, and then the frame
# before it again: the refusal. The game is stepped from the press on, so
# that frame shows while it stands still. A refused click changes nothing,
# so it may be tried again should that frame have ended within one step all
# the same.
refused_click() {
    local x=$1 y=$2 refused=$3 settled=$4 attempt seen
    for attempt in 1 2 3 4 5; do
        kill -STOP "$GAME_PID"
        press_at "$x" "$y"
        seen=0
        PATIENCE=$((PATIENCE / 4)) step_until "$refused" >/dev/null && seen=1
        xdotool mouseup 1
        go_on
        wait_frame "$settled"
        [ "$seen" = 1 ] && return
    done
    keep_unseen "$refused"
    fail "the frame of the click at ($x, $y), $(basename "$refused"), never showed in 5 tries; it is kept as $kept-expected.pcx, the window as $kept-seen.tga"
}

# Prints the hash of the window's pixels as shown now, or of a frame that
# zwockel_replay drew (its hash lies beside it).
shown() {
    "$FRAME_PROBE" hash "$WINDOW"
}
signature() {
    cat "${1%.pcx}.hash"
}

# Waits until the window shows exactly the frame in the given picture file.
# If it never does, keeps both pictures where ZWOCKEL_FAILED says and tells
# how they differ.
wait_frame() {
    local status=0
    "$FRAME_PROBE" wait "$WINDOW" "$GAME_PID" "$PATIENCE" "$(signature "$1")" || status=$?
    case $status in
    0) return 0 ;;
    3) fail "the game ended early: $(cat "$WORK/stderr")" ;;
    esac
    keep_unseen "$1"
    fail "the window does not show $(basename "$1"): $("$ZWOCKEL_TOOLS/frame_diff" "$kept-expected.pcx" "$kept-seen.tga"); both kept as $kept-expected.pcx and $kept-seen.tga"
}

# Keeps the frame in the picture file and what the window shows now where
# ZWOCKEL_FAILED says, as $kept-expected.pcx and $kept-seen.tga.
keep_unseen() {
    kept=$ZWOCKEL_FAILED/$(basename "$1" .pcx)
    mkdir -p "$ZWOCKEL_FAILED"
    cp "$1" "$kept-expected.pcx"
    "$FRAME_PROBE" save "$WINDOW" "$kept-seen.tga"
}

# Steps the game until the window shows one of the given frames, and keeps
# it stopped there; prints the place (from 1) of that frame among them. The
# game runs a few milliseconds at a time and the window is read while it
# stands still, so even a frame that stays for one 50 ms frame only is seen
# however slow the machine. False if none showed within the patience. The
# game is left stopped; go_on lets it run again.
step_until() {
    local want=() frame
    for frame in "$@"; do
        want+=("$(signature "$frame")")
    done
    "$FRAME_PROBE" step "$WINDOW" "$GAME_PID" "$PATIENCE" "${want[@]}"
}
go_on() {
    kill -CONT "$GAME_PID"
}

# True when every pixel of the picture that is not the mask colour (magenta)
# shows in the window at (x, y).
shows() {
    local size
    size=$(identify -format %wx%h "$1")
    "$FRAME_PROBE" save "$WINDOW" "$WORK/window.tga"
    convert "$WORK/window.tga" -crop "$size+$2+$3" +repage "$WORK/area.png"
    convert "$WORK/area.png" \( "$1" -auto-orient -transparent "#ff00ff" \) -composite "$WORK/drawn.png"
    [ "$(compare -metric AE "$WORK/area.png" "$WORK/drawn.png" null: 2>&1)" = 0 ]
}
