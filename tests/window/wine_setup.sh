#!/usr/bin/env bash
# Makes ready what the window tests of the Windows build need: the zip from
# tools/windows/build unpacked into an empty folder, as a player would, and a
# Wine prefix, made once and kept.
# Usage: wine_setup.sh ZIP FOLDER
set -euo pipefail
zip=$1
folder=$2
[ -f "$zip" ] || {
    echo "FAIL: there is no $zip; tools/windows/build makes it" >&2
    exit 1
}
rm -rf "$folder/game"
mkdir -p "$folder/game"
unzip -q "$zip" -d "$folder/game"

export WINEPREFIX=$folder/prefix WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    rm -rf "$WINEPREFIX"
    # No offer to install Mono or Gecko, which the game does not use.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init
    wineserver -w
fi
echo "ok: $(basename "$zip") unpacked, Wine prefix in $WINEPREFIX"
