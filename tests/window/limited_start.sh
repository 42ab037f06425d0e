# Starting the game under a limit on its address space (ulimit -v), for
# memory_limits.sh and bench/memory_need. Source it after lib.sh, with the X
# server to start on taken. The game runs in GAME_FOLDER, which holds nothing
# but its pictures, so that a core file would show.
GAME_FOLDER=$WORK/game
mkdir "$GAME_FOLDER"
ln -s "$ROOT/data" "$GAME_FOLDER/data"
field=$(colour field)
read -r fx fy < <(field_point 0 0)

# Starts the game under the limit in KB and sets OUTCOME: "started" once its
# first frame showed (it is then ended with Esc), else its status.
run_limited() {
    (cd "$GAME_FOLDER" && ulimit -v "$1" && exec "$GAME") 2>"$WORK/stderr" &
    GAME_PID=$!
    local deadline=$((SECONDS + PATIENCE))
    OUTCOME=""
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "under $1 KB the game neither started nor ended: $(cat "$WORK/stderr")"
        if WINDOW=$(xdotool search --onlyvisible --name "^Zwockel$" 2>/dev/null | head -n 1) &&
            [ -n "$WINDOW" ] && [ "$(pixel_at "$fx" "$fy" 2>/dev/null)" = "$field" ]; then
            hold_key Escape
            wait_clean_end
            OUTCOME=started
            return
        fi
        sleep 0.02
    done
    wait_game
    OUTCOME=$GAME_STATUS
}
