#!/usr/bin/env bash
# The game started without what it needs, or with a broken or hostile
# picture, one case a line: each ends with status 1 (no crash signal), one
# line on stderr that names the cause, and no window left open. It may take
# a second of CPU time and 200 MB of address space (MEMORY_LIMIT kB, when an
# emulator runs the game), so that a picture that makes the game loop or eat
# memory shows as a signal; a pipe, which takes no CPU time while it blocks,
# is stopped after the patience. A Windows build
# shows the same line in a message box, which is closed with Return; its
# status is the exit code that Windows gives it. The manual page explains
# each message. The case of a missing picture is tried MISSING_STARTS times
# (default 1).
# Usage: bad_start.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

# Name, display (the test's own, none: DISPLAY unset, dead: no server behind
# it), and the message after "zwockel: ".
cases=(
    "no_display none cannot start Allegro: no X display to open the window on"
    "dead_display dead cannot start Allegro: no X display to open the window on"
    "no_data own cannot load picture data/1_plomm_rot.tga: there is no such file"
    "missing own cannot load picture data/sieger_blau.tga: there is no such file"
    "empty own cannot load picture data/1_plomm_rot.tga: the file is empty"
    "truncated own cannot load picture data/button_training.tga: the file ends before the picture does"
    "not_tga own cannot load picture data/tuer.tga: not a TGA picture"
    "folder own cannot load picture data/sieger_zwockel.tga: it is a folder, not a file"
    "endless own cannot load picture data/sieger_zwockel.tga: it is not a regular file"
    "pipe own cannot load picture data/tuer.tga: it is not a regular file"
    "too_large own cannot load picture data/tuer.tga: the file is larger than 4 MB"
    "grey_run own cannot load picture data/1_plomm_rot.tga: a packet of pixels goes past the end of the picture"
    "run_24 own cannot load picture data/2_plomm_blau.tga: a packet of pixels goes past the end of the picture"
    "run_32 own cannot load picture data/button_ok.tga: a packet of pixels goes past the end of the picture"
    "zero_width own cannot load picture data/tuer.tga: the picture has no pixels"
    "map_65535 own cannot load picture data/mini_rot_steht.tga: its colour map has more than 256 entries"
    "map_257 own cannot load picture data/mini_rot_steht.tga: its colour map has more than 256 entries"
    "beyond_int own cannot load picture data/sieger_rot.tga: the picture is larger than 800 x 600 pixels"
    "huge_grey own cannot load picture data/sieger_rot.tga: the picture is larger than 800 x 600 pixels"
    "short_map own cannot load picture data/zwockel_steht.tga: a pixel's colour index lies outside its colour map"
)
missing=$(printf '%s\n' "${cases[@]}" | grep '^missing ')
for ((i = 1; i < ${MISSING_STARTS:-1}; ++i)); do
    cases+=("$missing")
done

# Writes the bytes given in hex, such as "00 ff", to the file.
bytes() {
    local hex
    read -ra hex <<<"$2"
    # shellcheck disable=SC2059 # the format is the bytes
    printf "$(printf '\\x%s' "${hex[@]}")" >"$1"
}

# TGA headers of 18 bytes, by kind: colour-mapped, true-colour, grey, with 8
# added when run-length encoded.
header() {
    local type=$1 map_entries=$2 map_bits=$3 width=$4 height=$5 bits=$6 descriptor=${7:-00}
    echo 00 "$([ "$map_entries" = "00 00" ] && echo 00 || echo 01)" "$type" 00 00 "$map_entries" \
        "$map_bits" 00 00 00 00 "$width" "$height" "$bits" "$descriptor"
}

# Breaks the copy of data/ in the current folder as the case asks. The hostile
# pictures are the smallest of their kind: each one crashed, hung or fed
# garbage to the game while Allegro's own decoder read the pictures.
break_data() {
    case $1 in
    no_data) rm -r data ;;
    missing) rm data/sieger_blau.tga ;;
    empty) : >data/1_plomm_rot.tga ;;
    truncated) head -c 2000 "$ROOT/data/button_training.tga" >data/button_training.tga ;;
    not_tga) convert -size 70x100 xc:red png:data/tuer.tga ;;
    folder) rm data/sieger_zwockel.tga && mkdir data/sieger_zwockel.tga ;;
    endless) ln -sf /dev/zero data/sieger_zwockel.tga ;;
    pipe) rm data/tuer.tga && mkfifo data/tuer.tga ;;
    too_large) head -c 5000000 /dev/zero >>data/tuer.tga ;;
    # One pixel, and a run of 128.
    grey_run) bytes data/1_plomm_rot.tga "$(header 0b "00 00" 00 "01 00" "01 00" 08) ff" ;;
    run_24) bytes data/2_plomm_blau.tga "$(header 0a "00 00" 00 "01 00" "01 00" 18) ff 01 02 03" ;;
    run_32) bytes data/button_ok.tga "$(header 0a "00 00" 00 "01 00" "01 00" 20 08) ff 01 02 03 04" ;;
    zero_width) bytes data/tuer.tga "$(header 0a "00 00" 00 "00 00" "01 00" 18) ff 01 02 03" ;;
    # The colour map is copied into 256 entries on the stack.
    map_65535) bytes data/mini_rot_steht.tga "$(header 01 "ff ff" 18 "01 00" "01 00" 08) 00" ;;
    map_257) bytes data/mini_rot_steht.tga "$(header 01 "01 01" 18 "01 00" "01 00" 08) 00" ;;
    # 65535 x 16385 x 4 bytes are more than an int holds.
    beyond_int) bytes data/sieger_rot.tga "$(header 02 "00 00" 00 "ff ff" "01 40" 20) 00" ;;
    # Valid, but 65535 x 8191 pixels.
    huge_grey) bytes data/sieger_rot.tga "$(header 0b "00 00" 00 "ff ff" "ff 1f" 08) ff 00" ;;
    # 16 entries, and indices 200 to 215.
    short_map) bytes data/zwockel_steht.tga "$(header 01 "10 00" 18 "10 00" "01 00" 08) \
        $(printf '80 %.0s' {1..48}) $(printf '%x ' {200..215})" ;;
    esac
}

# A display number that no server has taken.
dead_display() {
    local n=1000
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do
        n=$((n + 1))
    done
    echo ":$n"
}

# Prints the window of the message box, false while there is none: a window
# of the game's name but not of its size.
game_window=$(points window | tr ' ' x)
message_box() {
    local window size
    for window in $(xdotool search --onlyvisible --name "^Zwockel$" 2>/dev/null); do
        size=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/ *Geometry: //p')
        if [ -n "$size" ] && [ "$size" != "$game_window" ]; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

# Runs the Windows build in the current folder under Wine, which tells the
# text of each message box it opens, and closes the box. Its stderr goes to
# $WORK/stderr, the box's text to $WORK/box. Returns the game's exit code,
# or says that the box stayed.
run_under_wine() {
    WINEDEBUG=-all,trace+msgbox wine "$GAME" >/dev/null 2>"$WORK/wine" &
    GAME_PID=$!
    watch_exit_code
    # Return again while the box is there: one pressed while Wine still
    # readies the box may be lost.
    local box deadline=$((SECONDS + PATIENCE)) killed=""
    while kill -0 "$GAME_PID" 2>/dev/null; do
        if [ $SECONDS -ge $deadline ]; then
            kill -9 "$GAME_PID"
            killed="killed after $PATIENCE s with its message box still open"
        fi
        if box=$(message_box); then
            # Into the box, which a window manager may not have focused.
            xdotool windowactivate "$box" 2>/dev/null || true
            xdotool mousemove --window "$box" 20 20 key Return 2>/dev/null || true
        fi
        sleep 0.1
    done
    wait "$GAME_PID" || true
    GAME_PID=""
    windows_exit_code
    sed -n 's/^[0-9a-f]*:trace:msgbox:MSGBOX_OnInit L"\(.*\)"\r*$/\1/p' "$WORK/wine" >"$WORK/box"
    grep -v ":trace:msgbox:" "$WORK/wine" | tr -d '\r' >"$WORK/stderr" || true
    [ -z "$killed" ] || echo "$killed" >>"$WORK/stderr"
    return "$GAME_STATUS"
}

# The manual page as text, its spaces squeezed; a picture's path shows there
# as data/file.
manual=$(MANWIDTH=2000 man -E ascii -l "$(dirname "$0")/../../desktop/zwockel.6" | tr -s ' \t' '  ')
documented() {
    local what=${1%%: *} reason=${1#*: }
    what=${what/data\/*.tga/data\/file}
    [[ $manual == *"zwockel: $what: "* && $manual == *"$reason"* ]]
}

start_display
failures=0
for line in "${cases[@]}"; do
    read -r name display expected <<<"$line"
    expected="zwockel: $expected"
    if [ -n "$WINE" ]; then
        case $display/$name in
        none/* | dead/*)
            echo "skipped $name: Windows always has a display"
            continue
            ;;
        */endless | */pipe)
            echo "skipped $name: Windows has no such files"
            continue
            ;;
        esac
    fi
    case $display in
    own) environment=(DISPLAY="$DISPLAY") ;;
    none) environment=(-u DISPLAY) ;;
    dead) environment=(DISPLAY="$(dead_display)") ;;
    esac
    rm -rf "$WORK/case"
    mkdir "$WORK/case"
    cp -r "$ROOT/data" "$WORK/case/data"
    status=0
    if [ -n "$WINE" ]; then
        cd "$WORK/case"
        break_data "$name"
        run_under_wine || status=$?
        cd "$ROOT"
    else
        (cd "$WORK/case" && break_data "$name" &&
            ulimit -t 1 -v "${MEMORY_LIMIT:-200000}" &&
            exec env "${environment[@]}" timeout -s KILL "$PATIENCE" "$GAME") >/dev/null 2>"$WORK/stderr" ||
            status=$?
    fi
    message=$(cat "$WORK/stderr")
    problem=""
    if [ "$status" != 1 ]; then
        problem="status $status: $message"
    elif [ "$message" != "$expected" ]; then
        problem="said '$message', not '$expected'"
    elif [ -n "$WINE" ] && [ "$(cat "$WORK/box")" != "$expected" ]; then
        problem="the message box said '$(cat "$WORK/box")', not '$expected'"
    elif ! window_gone; then
        problem="a window is left open"
    elif ! documented "${message#zwockel: }"; then
        problem="the manual page does not explain '$message'"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL $name: $problem" >&2
        # All Wine said, should the game's own line be missing from it.
        [ -z "$WINE" ] || sed 's/^/    wine: /' "$WORK/wine" >&2
        failures=$((failures + 1))
    else
        echo "ok $name: $message"
    fi
done
[ "$failures" = 0 ] || fail "$failures of ${#cases[@]} cases"
