#!/usr/bin/env bash
# The harness's services end with whoever needs them, and an X server is
# used only once it answers: a command run with an X server and openbox
# that is killed leaves neither running and gives its status on; an Xvfb
# that tells its number and ends at once (as on a busy machine) is replaced
# by one that answers; an X server started for a process that ends without
# stopping it (a test killed at CTest's deadline) ends soon after it.
# Usage: harness_services.sh
set -euo pipefail
services=$(cd "$(dirname "$0")/../../testkit/harness" && pwd)/services.py
work=$(mktemp -d "${TMPDIR:-/tmp}/zwockel-harness.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Whether the process runs the program, as a zombie no longer.
runs() {
    [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$2" ] &&
        ! grep -q '^State:.Z' "/proc/$1/status" 2>/dev/null
}
# Waits up to 60 s until the process no longer runs the program and the
# folder is gone.
gone() {
    local deadline=$((SECONDS + 60))
    while runs "$1" "$2" || [ -e "$3" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

status=0
# The window manager is, like the command, a child of services.py.
"$services" run --wm -- sh -c 'echo "$ZWOCKEL_X_PID $(pgrep -P "$PPID" -x openbox)" >"$0" &&
    kill -9 $$' "$work/pids" || status=$?
[ "$status" = 137 ] || fail "a command killed by SIGKILL under services.py run gave status $status, not 137"
read -r x wm <"$work/pids"
[ -n "$wm" ] || fail "services.py run --wm started no openbox"
! runs "$x" Xvfb || fail "the X server of a killed command still runs"
! runs "$wm" openbox || fail "the window manager of a killed command still runs"
echo "ok: a killed command's X server and window manager end with it, its status 137"

# On the PATH before the real one: its first start tells a display and ends.
mkdir "$work/bin"
cat >"$work/bin/Xvfb" <<'FAKE'
#!/bin/sh
[ -e "$0.once" ] || { touch "$0.once" && echo 97 >&"$2" && exit 0; }
exec /usr/bin/Xvfb "$@"
FAKE
chmod +x "$work/bin/Xvfb"
PATH=$work/bin:$PATH "$services" run --x -- sh -c 'xdpyinfo >/dev/null 2>&1 && echo "$DISPLAY"' \
    >"$work/display" || fail "services.py run --x failed when the first Xvfb ended at once"
[ -e "$work/bin/Xvfb.once" ] || fail "the stand-in Xvfb was never started"
[ "$(cat "$work/display")" != ":97" ] || fail "the display of an Xvfb that had ended was used"
echo "ok: an Xvfb that ended at once was replaced by $(cat "$work/display"), which answers"

sleep 600 &
owner=$!
"$services" start "$work/owned" --owner "$owner" --x
x=$(awk '$1 == "Xvfb" { print $2 }' "$work/owned/services")
runs "$x" Xvfb || fail "services.py start --x started no X server"
kill -9 "$owner"
wait "$owner" 2>/dev/null || true
gone "$x" Xvfb "$work/owned" ||
    fail "60 s after its owner ended without stop, its X server runs or its folder is left"
echo "ok: an X server ends soon after its owner, which never stopped it"
