# Helpers for tests that run the real game in a window under Xvfb and drive
# it with xdotool. Source it; set GAME to the binary first. Everything started
# here is ended when the test's shell exits.
set -euo pipefail

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zwockel-window.XXXXXX")
XVFB_PID=""
GAME_PID=""

cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts a private X server on a free display and exports DISPLAY.
start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$WORK/display")"
}

# Starts the game in the folder given (default: the project's root) and waits
# for its window. Its stderr goes to $WORK/stderr.
start_game() {
    local folder=${1:-$ROOT}
    (cd "$folder" && exec "$GAME") 2>"$WORK/stderr" &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name "^zwockel$" 2>/dev/null | head -n 1) ||
        fail "no window appeared: $(cat "$WORK/stderr")"
}

# Waits up to 20 s for the game to end; prints its exit status.
wait_game() {
    for _ in $(seq 200); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            local status=0
            wait "$GAME_PID" || status=$?
            GAME_PID=""
            echo "$status"
            return
        fi
        sleep 0.1
    done
    fail "the game did not end"
}

# The game reads the mouse once per 50 ms frame: hold presses for 200 ms.
click_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1 sleep 0.2 mouseup 1 sleep 0.2
}
click_field() {
    click_at $((175 + 50 * $1 + 25)) $((30 + 50 * $2 + 25))
}
# Without a window manager the keyboard follows the pointer into the window.
hold_key() {
    xdotool mousemove --window "$WINDOW" 400 5 keydown "$1" sleep 0.2 keyup "$1"
}

# Prints the colour of the window's pixel (x, y) as "r,g,b".
pixel_at() {
    import -window "$WINDOW" "$WORK/shot.png"
    convert "$WORK/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# Waits up to 10 s until pixel (x, y) has the colour "r,g,b".
wait_pixel() {
    local seen=""
    for _ in $(seq 50); do
        seen=$(pixel_at "$1" "$2")
        [ "$seen" = "$3" ] && return 0
        sleep 0.2
    done
    fail "pixel ($1, $2) is $seen, expected $3"
}

# Prints the colour of pixel (x, y) of a picture file as "r,g,b".
picture_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Waits until field (column, row) shows the given token picture at its centre.
wait_token() {
    wait_pixel $((175 + 50 * $1 + 25)) $((30 + 50 * $2 + 25)) "$(picture_pixel "$ROOT/data/$3" 25 25)"
}
