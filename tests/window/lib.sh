# The steps of tests that run the real game in a window and drive it with
# xdotool. Source it; set GAME to the binary and ROOT to the folder with its
# data/ first. The test runs on an X server that the harness started for it
# (testkit/harness/services.py run --x), or, given ZWOCKEL_SERVICES, on the
# one of that fixture's folder; start_server starts one of the test's own.
# CTest gives the rest of the environment: ZWOCKEL_TOOLS, the folder of
# zwockel_replay, frame_probe and frame_diff; ZWOCKEL_FAILED, where a test
# keeps the frames it did not see. Everything started here is ended when the
# test's shell exits. Waits end at a deadline, never after a fixed pause.
#
# A Windows build (GAME ends in .exe) runs under Wine, in the prefix that
# WINEPREFIX names, whose wineserver the fixture keeps running;
# ZWOCKEL_EXIT_CODE names the exit_code.exe that wine.sh built there.
set -euo pipefail
HARNESS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../testkit/harness" && pwd)

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zwockel-window.XXXXXX")
GAME_PID=""
WATCHER_PID=""
# The hash of each frame that replay drew, by its file.
declare -A FRAME_HASH=()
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

# Seconds that each wait may take; a slow run (under Valgrind, say) raises it.
# Only a hang should meet it: on a busy machine Wine's start alone took 30 s.
PATIENCE=${PATIENCE:-60}

# Waits until the command succeeds, asked every 50 ms; false once PATIENCE
# seconds have passed without.
wait_until() {
    local deadline=$((SECONDS + PATIENCE))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# Takes the test's X server.
start_display() {
    [ -z "${ZWOCKEL_SERVICES:-}" ] || . "$ZWOCKEL_SERVICES/env"
    [ -n "${ZWOCKEL_X_PID:-}" ] ||
        fail "no X server of the harness's: run the test under testkit/harness/services.py run --x"
}

# An X server for the test, or for one case of it, alone.
start_server() {
    "$HARNESS/services.py" start "$WORK/x" --owner $$ --x || fail "no X server for the case"
    . "$WORK/x/env"
}

# Ends the X server of start_server with the signal given, and waits until
# it is all gone, its socket and lock included, so that the next one may
# take its number.
stop_server() {
    [ ! -d "$WORK/x" ] || "$HARNESS/services.py" stop "$WORK/x" --signal "$1"
}

# Where the window tests click and what they look for, as zwockel_replay
# prints them: points NAME prints the values of the point so named, in their
# order ("X Y" for a button, "WIDTH HEIGHT" for the window, ...); colour NAME
# a colour's "r,g,b", as pixel_at prints it; button_point NAME a button's
# "X Y"; field_point COLUMN ROW the centre of a field.
points() {
    [ -s "$WORK/points" ] || (cd "$ROOT" && "$REPLAY" points) >"$WORK/points" ||
        fail "zwockel_replay cannot tell the points"
    "$HARNESS/replay.py" point "$WORK/points" "$1"
}
colour() {
    points "$1" | tr ' ' ,
}
button_point() {
    points "$1"
}
field_point() {
    local left top cell
    read -r left top cell _ < <(points board)
    echo "$((left + cell * $1 + cell / 2)) $((top + cell * $2 + cell / 2))"
}

# Starts the game in the folder given (default: the project's root) and waits
# for its window and its first frame, drawn once all pictures are loaded. Its
# stderr goes to $WORK/stderr. Put a command such as valgrind before the game
# with GAME_PREFIX (an array).
start_game() {
    local folder=${1:-$ROOT}
    (cd "$folder" && exec ${GAME_PREFIX[@]+"${GAME_PREFIX[@]}"} "$GAME") 2>"$WORK/stderr" &
    GAME_PID=$!
    [ -z "$WINE" ] || watch_exit_code
    wait_until game_window || fail "no window appeared: $(cat "$WORK/stderr")"
    first_frame_shown
    # As a player's new window has it; a window manager may hand it over
    # late, and a click that activates the window may not reach the game.
    focus_window
}

# Sets WINDOW to the game's window, false while there is none. Polled:
# xdotool's own waiting ends in an X error when windows come and go while it
# looks, as Wine's do.
game_window() {
    WINDOW=$(xdotool search --onlyvisible --name "^Zwockel$" 2>/dev/null | head -n 1) &&
        [ -n "$WINDOW" ] && return
    game_runs || fail "the game ended before its window appeared: $(cat "$WORK/stderr")"
    return 1
}
game_runs() {
    kill -0 "$GAME_PID" 2>/dev/null
}

# Waits for the first frame: the window shows the background alone while the
# pictures load, and a field only from the first frame on.
first_frame_shown() {
    # shellcheck disable=SC2046 # the point is two words
    wait_pixel $(field_point 0 0) "$(colour field)"
}

# Waits for the game to end, within the patience, and sets GAME_STATUS to its
# exit status. Its window must be gone. How soon a game ends is a figure for
# bench/wine, not for a test: a busy machine slows any exit down.
# Call it in the test's own shell, never in $(...): a subshell cannot collect
# the game's status.
wait_game() {
    if ! wait_until not game_runs; then
        [ -z "$WINE" ] || wine_backtrace
        fail "the game did not end within $PATIENCE s"
    fi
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
    # The last start's lines go first: the watcher's shell empties the file
    # only once it runs, and a busy machine may run it after the first look.
    rm -f "$WORK/exit_code"
    wine "$ZWOCKEL_EXIT_CODE" "$(basename "$GAME")" "$PATIENCE" >"$WORK/exit_code" 2>/dev/null &
    WATCHER_PID=$!
    wait_until watching || fail "the game's exit code could not be watched within $PATIENCE s"
}
watching() {
    grep -qs '^watching' "$WORK/exit_code" && return
    kill -0 "$WATCHER_PID" 2>/dev/null || fail "Windows showed no game to watch"
    return 1
}
# Sets GAME_STATUS to the exit code that Windows gave the game.
windows_exit_code() {
    wait_until exit_code_told || fail "Windows told no exit code within $PATIENCE s of the game's end"
    wait "$WATCHER_PID" 2>/dev/null || true
    WATCHER_PID=""
    GAME_STATUS=$(sed -n 's/^exit code \([0-9]*\)\r*$/\1/p' "$WORK/exit_code")
    [ -n "$GAME_STATUS" ] || fail "Windows told no exit code for the game"
}

exit_code_told() {
    grep -q '^exit code' "$WORK/exit_code" || ! kill -0 "$WATCHER_PID" 2>/dev/null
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
    wait_until not xdotool search --name "^Zwockel$" >/dev/null 2>&1
}
# True when the command is false.
not() {
    ! "$@"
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
    wait_until focused || fail "the window does not take the keyboard focus"
}
focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WINDOW" ] && return
    xdotool windowactivate "$WINDOW" 2>/dev/null || true
    return 1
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
    local seen=""
    wait_until pixel_is "$@" || fail "pixel ($1, $2) is $seen, expected $3"
}
pixel_is() {
    seen=$(pixel_at "$1" "$2")
    [ "$seen" = "$3" ]
}

# Plays the steps headlessly with zwockel_replay (see replay.cpp), or, given
# @SESSION alone, a session of tests/expected/sessions, every frame checked
# against the one kept there. Its lines, one for each click, go to
# $WORK/replay, read with played. A frame that differs from the expected one
# fails the test naming it, with the expected, drawn and difference pictures
# kept where ZWOCKEL_FAILED says. replay_as NAME STEP... plays into
# $WORK/NAME instead.
replay() {
    replay_as replay "$@"
}
replay_as() {
    local name=$1 file hash
    shift
    mkdir -p "$WORK/$name-frames"
    if ! (cd "$ROOT" && "$REPLAY" "$WORK/$name-frames" "$@") >"$WORK/$name" 2>"$WORK/$name-errors"; then
        mkdir -p "$ZWOCKEL_FAILED"
        cp "$WORK/$name-frames"/*.bmp "$ZWOCKEL_FAILED" 2>/dev/null || true
        fail "the headless replay failed: $(sed "s|$WORK/$name-frames|$ZWOCKEL_FAILED|g" "$WORK/$name-errors")"
    fi
    "$HARNESS/replay.py" frames "$WORK/$name" >"$WORK/$name-hashes"
    while read -r file hash; do
        FRAME_HASH[$file]=$hash
    done <"$WORK/$name-hashes"
}

# Prints for each line that replay_as NAME played the fields given, such as
# "kind x y settled.file", "-" where a line has none; turns.file gives the
# files of all the line's turn frames (testkit/harness/replay.py).
played() {
    local name=$1
    shift
    "$HARNESS/replay.py" fields "$WORK/$name" "$@"
}
# The same for line N (from 0) alone: played_line NAME N FIELD...
played_line() {
    local name=$1 n=$2
    shift 2
    played "$name" "$@" | sed -n "$((n + 1))p"
}

# Prints the number (from 0) of the line of replay_as NAME's (default:
# replay) with Zwockel's longest turn, the most turn frames, among lines
# FIRST to LAST (default: all); the first of them when several are as long.
# Fails when that turn has fewer than four frames: too short to be caught
# after a sweep with more to come.
longest_turn() {
    local turns counts=() i longest first=${2:-0}
    while read -r -a turns; do
        counts+=("$([ "${turns[0]:--}" = - ] && echo 0 || echo ${#turns[@]})")
    done < <(played "${1:-replay}" turns.file)
    local last=${3:-$((${#counts[@]} - 1))}
    longest=$first
    for ((i = first; i <= last; i++)); do
        [ "${counts[$i]}" -gt "${counts[$longest]}" ] && longest=$i
    done
    [ "${counts[$longest]}" -ge 4 ] || fail "Zwockel's chain reactions are too short: ${counts[$longest]} frames"
    echo "$longest"
}

# Plays replay's clicks from Training on, after the start frame's line, up to
# line N (from 0) but not that one, each once the window shows the frame it
# settled on: play_up_to N
play_up_to() {
    local x y settled
    while read -r x y settled; do
        click_seen "$x" "$y"
        wait_frame "$settled"
    done < <(played replay x y settled.file | sed -n "2,${1}p")
}

# Clicks what replay played, waiting after each click for the frame the
# window must settle on. A click that changes nothing that stays, such as
# the door's while the help box is open, is clicked and waited for; a
# refusal, whose message shows for one frame, is caught by refused_click; a
# held press stays held; Esc and the door must end the game cleanly.
click_replayed() {
    local kind x y click settled previous=""
    played replay kind x y click.file settled.file >"$WORK/clicks"
    while read -r kind x y click settled; do
        case $kind in
        esc) hold_key Escape && wait_clean_end ;;
        end) click_at "$x" "$y" && wait_clean_end ;;
        start) wait_frame "$settled" ;;
        held)
            press_at "$x" "$y"
            wait_frame "$settled"
            ;;
        *)
            if [ -n "$previous" ] && [ "$(signature "$settled")" = "$(signature "$previous")" ]; then
                if [ "$(signature "$click")" = "$(signature "$previous")" ]; then
                    click_at "$x" "$y"
                else
                    refused_click "$x" "$y" "$click" "$settled"
                fi
            else
                click_seen "$x" "$y" "$click"
            fi
            wait_frame "$settled"
            ;;
        esac
        [ "$settled" = - ] || previous=$settled
    done <"$WORK/clicks"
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
# zwockel_replay drew, as it told.
shown() {
    "$FRAME_PROBE" hash "$WINDOW"
}
signature() {
    [ -n "${FRAME_HASH[$1]:-}" ] || fail "zwockel_replay told no hash for $1"
    echo "${FRAME_HASH[$1]}"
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
