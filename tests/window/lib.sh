# Helpers for tests that run the real game in a window under Xvfb and drive
# it with xdotool. Source it; set GAME to the binary first (and REPLAY to
# zwockel_replay for replay). Everything started here is ended when the test's
# shell exits. Waits end at a deadline in seconds, never after a fixed pause.
#
# A Windows build (GAME ends in .exe) runs under Wine, in the prefix that
# WINEPREFIX names; its wineserver and all it runs end with the test too.
set -euo pipefail

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zwockel-window.XXXXXX")
XVFB_PID=""
GAME_PID=""
WINE=""
if [[ ${GAME:-} == *.exe ]]; then
    WINE=wine
    GAME_PREFIX=(wine)
    export WINEDEBUG=-all
fi

cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null || true
    if [ -n "$WINE" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts a private X server on a free display and exports DISPLAY. The
# screen is 1024 x 768 unless given, such as 800x600.
start_display() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$WORK/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$WORK/display")"
}

# Seconds that each wait may take; a slow run (under Valgrind, say) raises it.
PATIENCE=${PATIENCE:-20}

# Starts the game in the folder given (default: the project's root) and waits
# for its window and its first frame, drawn once all pictures are loaded. Its
# stderr goes to $WORK/stderr. Put a command such as valgrind before the game
# with GAME_PREFIX (an array).
start_game() {
    local folder=${1:-$ROOT}
    (cd "$folder" && exec ${GAME_PREFIX[@]+"${GAME_PREFIX[@]}"} "$GAME") 2>"$WORK/stderr" &
    GAME_PID=$!
    # Polled: xdotool's own waiting ends in an X error when windows come and
    # go while it looks, as Wine's do.
    local deadline=$((SECONDS + PATIENCE))
    until WINDOW=$(xdotool search --onlyvisible --name "^Zwockel$" 2>/dev/null | head -n 1) &&
        [ -n "$WINDOW" ]; do
        [ $SECONDS -lt $deadline ] || fail "no window appeared: $(cat "$WORK/stderr")"
        sleep 0.1
    done
    wait_pixel 5 5 240,230,140
}

# Waits for the game to end and sets GAME_STATUS to its exit status. Its
# window must be gone. Call it in the test's own shell, never in $(...): a
# subshell cannot collect the game's status.
wait_game() {
    local deadline=$((SECONDS + PATIENCE))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the game did not end"
        sleep 0.1
    done
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
    window_gone || fail "a window is left open"
}

# True once no window of the game is left on the display, within the patience.
window_gone() {
    local deadline=$((SECONDS + PATIENCE))
    while xdotool search --name "^Zwockel$" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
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
    xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1 sleep "$HOLD" mouseup 1 sleep "$HOLD"
}
click_field() {
    click_at $((175 + 50 * $1 + 25)) $((30 + 50 * $2 + 25))
}
# Clicks at (x, y) and holds the button until the window shows a change, so
# that a game slowed down by a busy machine still takes the click. Only for
# clicks that change what the window shows.
click_seen() {
    local before deadline=$((SECONDS + PATIENCE))
    before=$(shown)
    press_at "$1" "$2"
    while [ "$(shown)" = "$before" ]; do
        [ $SECONDS -lt $deadline ] || fail "the click at ($1, $2) changed nothing"
    done
    xdotool mouseup 1
}
# Presses the button at (x, y) and keeps it down.
press_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1
}
# Without a window manager the keyboard follows the pointer into the window.
hold_key() {
    xdotool mousemove --window "$WINDOW" 400 5 keydown "$1" sleep "$HOLD" keyup "$1"
}

# Prints the colour of the window's pixel (x, y) as "r,g,b".
pixel_at() {
    import -window "$WINDOW" "$WORK/shot.png"
    convert "$WORK/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# Waits until pixel (x, y) has the colour "r,g,b".
wait_pixel() {
    local seen="" deadline=$((SECONDS + PATIENCE))
    while [ $SECONDS -lt $deadline ]; do
        seen=$(pixel_at "$1" "$2")
        [ "$seen" = "$3" ] && return 0
        sleep 0.2
    done
    fail "pixel ($1, $2) is $seen, expected $3"
}

# Prints the colour of pixel (x, y) of a picture file as "r,g,b".
picture_pixel() {
    convert "$1" -auto-orient -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Waits until field (column, row) shows the given token picture at its centre.
wait_token() {
    wait_pixel $((175 + 50 * $1 + 25)) $((30 + 50 * $2 + 25)) "$(picture_pixel "$ROOT/data/$3" 25 25)"
}

# A point 10 pixels inside the top-left corner of a button, placed as the
# game places it from its pictures' widths: training, duel, help, door, ok.
button_point() {
    local training duel
    training=$(identify -format %w "$ROOT/data/button_training.tga")
    duel=$(identify -format %w "$ROOT/data/button_duell.tga")
    case $1 in
    training) echo 60 560 ;;
    duel) echo $((training + 80)) 560 ;;
    help) echo $((training + duel + 100)) 560 ;;
    door) echo 710 460 ;;
    ok) echo 530 280 ;;
    esac
}

# Plays the steps headlessly with zwockel_replay (see replay.cpp). Its lines,
# one for each click, go to $WORK/replay: X Y CLICK_FRAME SETTLED_FRAME TURNS...
replay() {
    mkdir -p "$WORK/frames"
    (cd "$ROOT" && "$REPLAY" "$WORK/frames" "$@") >"$WORK/replay" || fail "the headless replay failed"
}

# Clicks what replay played, waiting after each click for the frame the
# window must settle on.
click_replayed() {
    while read -r x y _ settled _; do
        click_seen "$x" "$y"
        wait_frame "$settled"
    done <"$WORK/replay"
}

# Prints the pixel signature of the window as shown now, or of a picture file.
shown() {
    import -window "$WINDOW" png:- | identify -format '%#' -
}
signature() {
    identify -format '%#' "$1"
}

# Waits until the window shows exactly the frame in the given picture file.
wait_frame() {
    local want seen deadline=$((SECONDS + PATIENCE))
    want=$(signature "$1")
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early: $(cat "$WORK/stderr")"
        seen=$(shown)
        [ "$seen" = "$want" ] && return 0
        sleep 0.1
    done
    import -window "$WINDOW" "$WORK/last.png"
    fail "the window does not show $(basename "$1"): $(compare -metric AE "$1" "$WORK/last.png" null: 2>&1) pixels differ"
}

# Stops the game, and lets it run on in steps far shorter than a frame until
# the window shows one of the given frames; prints the index (from 1) of that
# frame. So even a frame that stays for one 50 ms frame only is seen. False
# after STEPS steps (default 1000) without it. The game is left stopped; go_on
# lets it run again.
step_until() {
    local want=() seen i
    for i in "$@"; do
        want+=("$(signature "$i")")
    done
    kill -STOP "$GAME_PID"
    for _ in $(seq "${STEPS:-1000}"); do
        kill -CONT "$GAME_PID"
        sleep 0.01
        kill -STOP "$GAME_PID"
        seen=$(shown)
        for i in "${!want[@]}"; do
            [ "$seen" = "${want[$i]}" ] && echo $((i + 1)) && return 0
        done
    done
    return 1
}
go_on() {
    kill -CONT "$GAME_PID"
}

# True when every pixel of the picture that is not the mask colour (magenta)
# shows in the window at (x, y).
shows() {
    local size
    size=$(identify -format %wx%h "$1")
    import -window "$WINDOW" -crop "$size+$2+$3" +repage "$WORK/area.png"
    convert "$WORK/area.png" \( "$1" -auto-orient -transparent "#ff00ff" \) -composite "$WORK/drawn.png"
    [ "$(compare -metric AE "$WORK/area.png" "$WORK/drawn.png" null: 2>&1)" = 0 ]
}
