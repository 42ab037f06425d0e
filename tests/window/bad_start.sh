#!/usr/bin/env bash
# The game started without what it needs, one case a line: each ends within
# seconds with status 1 (no crash signal), one line on stderr that names the
# cause, and no window left open. The manual page explains each message.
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
)

# Breaks the copy of data/ in the current folder as the case asks.
break_data() {
    case $1 in
    no_data) rm -r data ;;
    missing) rm data/sieger_blau.tga ;;
    empty) : >data/1_plomm_rot.tga ;;
    truncated) head -c 2000 "$ROOT/data/button_training.tga" >data/button_training.tga ;;
    not_tga) convert -size 70x100 xc:red png:data/tuer.tga ;;
    folder) rm data/sieger_zwockel.tga && mkdir data/sieger_zwockel.tga ;;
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

# The manual page as text, its spaces squeezed; a picture's path shows there
# as data/file.
manual=$(MANWIDTH=2000 man -E ascii -l "$ROOT/desktop/zwockel.6" | tr -s ' \t' '  ')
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
    case $display in
    own) environment=(DISPLAY="$DISPLAY") ;;
    none) environment=(-u DISPLAY) ;;
    dead) environment=(DISPLAY="$(dead_display)") ;;
    esac
    rm -rf "$WORK/case"
    mkdir "$WORK/case"
    cp -r "$ROOT/data" "$WORK/case/data"
    status=0
    (cd "$WORK/case" && break_data "$name" &&
        exec env "${environment[@]}" timeout -s KILL 10 "$GAME") >/dev/null 2>"$WORK/stderr" ||
        status=$?
    message=$(cat "$WORK/stderr")
    problem=""
    if [ "$status" != 1 ]; then
        problem="status $status: $message"
    elif [ "$message" != "$expected" ]; then
        problem="said '$message', not '$expected'"
    elif ! window_gone; then
        problem="a window is left open"
    elif ! documented "${message#zwockel: }"; then
        problem="the manual page does not explain '$message'"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL $name: $problem" >&2
        failures=$((failures + 1))
    else
        echo "ok $name: $message"
    fi
done
[ "$failures" = 0 ] || fail "$failures of ${#cases[@]} cases"
