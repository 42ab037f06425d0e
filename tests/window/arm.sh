#!/usr/bin/env bash
# Makes ready what the window tests of an ARM package share: the .deb from
# tools/arm/build unpacked into an empty folder, and beside it the command
# that runs its game under qemu, as the window tests start a game. The game
# reads its pictures from the package's own data/.
# Usage: arm.sh DEB FOLDER EMULATOR...
set -euo pipefail
deb=$1
folder=$2
shift 2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -f "$deb" ] || fail "there is no $deb; tools/arm/build makes it"
command -v "$1" >/dev/null || fail "there is no $1 (Debian's qemu-user has it)"
rm -rf "$folder"
mkdir -p "$folder"
dpkg-deb -x "$deb" "$folder/root"
game=$folder/root/usr/libexec/zwockel/zwockel
[ -x "$game" ] || fail "$(basename "$deb") holds no game in /usr/libexec/zwockel"
# exec: the game's process is the emulator's, which the tests stop and watch.
printf '#!/bin/sh\nexec %s %s\n' "$*" "$game" >"$folder/zwockel"
chmod +x "$folder/zwockel"
echo "ok: $(basename "$deb") unpacked, its game runs as: $* $game"
