#!/usr/bin/env bash
# Makes ready what the window tests of the Windows build share, or ends it:
# the zip from tools/windows/build unpacked into an empty folder, as a player
# would; exit_code.exe beside it, which tells the game's exit code as Windows
# gives it (lib.sh); a Wine prefix, made once and kept; and its wineserver,
# kept running for the whole run so that each test's game starts warm.
# Usage: wine.sh start ZIP FOLDER DISPLAY_FOLDER
#        wine.sh stop FOLDER
# DISPLAY_FOLDER is that of display.sh: Wine's own desktop process, started
# with the first program, stays on that X server.
set -euo pipefail
command=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

case $command in
start)
    zip=$2
    folder=$3
    [ -f "$zip" ] || fail "there is no $zip; tools/windows/build makes it"
    [ -s "$4/display" ] || fail "no X server in $4 (display.sh starts it)"
    DISPLAY=:$(cat "$4/display")
    export DISPLAY
    rm -rf "$folder/game"
    mkdir -p "$folder/game"
    unzip -q "$zip" -d "$folder/game"
    x86_64-w64-mingw32-g++ -std=c++17 -O2 -Wall -Wextra -static -s \
        "$(dirname "$0")/exit_code.cpp" -o "$folder/exit_code.exe" || fail "cannot build exit_code.exe"
    export WINEPREFIX=$folder/prefix WINEDEBUG=-all
    wineserver -k 2>/dev/null || true
    wineserver -w
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        rm -rf "$WINEPREFIX"
        # No offer to install Mono or Gecko, which the game does not use.
        WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init </dev/null >/dev/null 2>&1
        wineserver -w
    fi
    # Persistent, and with no terminal of the test's: CTest waits for the
    # test's output to close, and the server outlives the test.
    wineserver -p </dev/null >/dev/null 2>&1
    # The desktop process and Wine's services, started once for all tests.
    wine cmd /c exit </dev/null >/dev/null 2>&1 || fail "Wine cannot run a program"
    echo "ok: $(basename "$zip") unpacked, Wine prefix in $WINEPREFIX"
    ;;
stop)
    export WINEPREFIX=$2/prefix
    wineserver -k 2>/dev/null || true
    wineserver -w
    # A killed wineserver leaves its folder under TMPDIR, named after the
    # prefix's device and inode: ours go, and no other run's.
    if [ -d "$WINEPREFIX" ]; then
        server=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
        for dir in "${TMPDIR:-/tmp}"/wine-*/"$server"; do
            [ ! -d "$dir" ] || rm -rf "$(dirname "$dir")"
        done
    fi
    echo "ok: the wineserver has ended"
    ;;
*)
    fail "unknown command $command"
    ;;
esac
