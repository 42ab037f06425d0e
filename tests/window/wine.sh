#!/usr/bin/env bash
# Makes ready what the window tests of the Windows build share, or ends it:
# the zip from tools/windows/build unpacked into an empty folder, as a player
# would; exit_code.exe beside it, which tells the game's exit code as Windows
# gives it (lib.sh); and the harness's services in FOLDER/services: an X
# server with a window manager (openbox), as players have one, and a Wine
# prefix (FOLDER/prefix, made once and kept) whose wineserver runs for the
# whole run, so that each test's game starts warm. Wine's own desktop
# process, started with the first program, stays on that X server.
# Usage: wine.sh start ZIP FOLDER
#        wine.sh stop FOLDER
set -euo pipefail
command=$1
harness=$(dirname "$0")/../../testkit/harness
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

case $command in
start)
    zip=$2
    folder=$3
    [ -f "$zip" ] || fail "there is no $zip; tools/windows/build makes it"
    rm -rf "$folder/game"
    mkdir -p "$folder/game"
    unzip -q "$zip" -d "$folder/game"
    x86_64-w64-mingw32-g++ -std=c++17 -O2 -Wall -Wextra -static -s \
        "$(dirname "$0")/exit_code.cpp" -o "$folder/exit_code.exe" || fail "cannot build exit_code.exe"
    "$harness/services.py" start "$folder/services" --wm --wine "$folder/prefix"
    echo "ok: $(basename "$zip") unpacked, Wine prefix in $folder/prefix"
    ;;
stop)
    "$harness/services.py" stop "$2/services"
    echo "ok: the wineserver and its X server have ended"
    ;;
*)
    fail "unknown command $command"
    ;;
esac
