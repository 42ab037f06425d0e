# The moments at which the window tests end the game from outside, each on an
# X server of the test's own: before_first_frame, at_rest on the start
# screen, help_box open, held_press (a press that fills a field held down)
# and mid_chain (in the middle of Zwockel's chain reaction). Source it after
# lib.sh; start_server (lib.sh) gives the case its server, and each moment starts the
# game there, in GAME_FOLDER (default: the project's root) and after
# GAME_PREFIX as start_game does, and brings it to its moment. A game that a
# moment leaves stopped is let go with go_on.
GAME_FOLDER=${GAME_FOLDER:-$ROOT}

until_stopped() {
    until [ "$(awk '{ print $3 }' "/proc/$GAME_PID/stat" 2>/dev/null)" = T ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early: $(cat "$WORK/stderr")"
        sleep 0.001
    done
}

read -r hx hy < <(button_point help)
replay_as help "$hx,$hy"
read -r help_open < <(played help settled.file)

field() {
    field_point "$1" "$2" | tr ' ' ,
}
# Red's second token on the corner fills it; its burst waits for the button.
read -r x y < <(button_point duel)
replay_as duel "$x,$y" "$(field 0 0)" "$(field 8 8)" "$(field 0 0)+"

# Zwockel's longest turn in the training game of training_game.sh, as
# esc_computer_turn.sh finds it.
read -r x y < <(button_point training)
replay_as training "$x,$y" game
mapfile -t clicks < <(played training x y settled.file)
longest=$(longest_turn training)
read -r -a chain < <(played_line training "$longest" x y click.file)
read -r -a turns < <(played_line training "$longest" turns.file)

# Each case brings the game to its moment; a game it leaves stopped is let
# go once the server is gone.
# Starts the game stopped, then lets it run a few milliseconds at a time
# until the command given holds; leaves it stopped.
step_start_until() {
    (cd "$GAME_FOLDER" && exec sh -c 'kill -STOP $$ && exec "$@"' sh \
        ${GAME_PREFIX[@]+"${GAME_PREFIX[@]}"} "$GAME") 2>"$WORK/stderr" &
    GAME_PID=$!
    until_stopped
    local deadline=$((SECONDS + PATIENCE))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "$* never held: $(cat "$WORK/stderr")"
        kill -CONT "$GAME_PID" 2>/dev/null || true
        sleep 0.005
        kill -STOP "$GAME_PID"
        until_stopped
    done
}
window_exists() {
    WINDOW=$(xdotool search --name "^Zwockel$" 2>/dev/null | head -n 1) && [ -n "$WINDOW" ]
}

before_first_frame() {
    # Until its window exists: far from the first frame, which waits for all
    # pictures.
    step_start_until window_exists
    # shellcheck disable=SC2046 # the point is two words
    [ "$(pixel_at $(field_point 0 0))" != "$(colour field)" ] || fail "the first frame came with the window"
}
at_rest() {
    start_game "$GAME_FOLDER"
}
help_box() {
    start_game "$GAME_FOLDER"
    click_seen "$hx" "$hy"
    wait_frame "$help_open"
}
held_press() {
    start_game "$GAME_FOLDER"
    local i
    for i in 0 1 2; do
        read -r x y settled < <(played_line duel "$i" x y settled.file)
        click_seen "$x" "$y"
        wait_frame "$settled"
    done
    read -r x y settled < <(played_line duel 3 x y settled.file)
    press_at "$x" "$y"
    wait_frame "$settled"
}
mid_chain() {
    start_game "$GAME_FOLDER"
    local i
    for ((i = 0; i < longest; ++i)); do
        read -r x y settled <<<"${clicks[$i]}"
        click_seen "$x" "$y"
        wait_frame "$settled"
    done
    press_at "${chain[0]}" "${chain[1]}"
    wait_frame "${chain[2]}"
    kill -STOP "$GAME_PID"
    xdotool mouseup 1
    # After a sweep of Zwockel's with more to come.
    step_until "${turns[@]:2:${#turns[@]}-3}" >/dev/null || fail "Zwockel's chain reaction never showed"
}

