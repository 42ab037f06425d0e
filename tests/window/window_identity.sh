#!/usr/bin/env bash
# The window is titled Zwockel, its class is the menu entry's StartupWMClass,
# and its icon shows exactly the menu entry's picture.
# Usage: window_identity.sh GAME_BINARY PROJECT_ROOT REPLAY_BINARY X_PROBE
GAME=$1
ROOT=$2
PROBE=$4
. "$(dirname "$0")/lib.sh"

start_display
start_game
name=$(xprop -id "$WINDOW" WM_NAME)
[ "$name" = 'WM_NAME(STRING) = "Zwockel"' ] || fail "the title is $name"

entry_class=$(sed -n 's/^StartupWMClass=//p' "$ROOT/desktop/zwockel.desktop")
class=$(xprop -id "$WINDOW" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"zwockel\", \"$entry_class\"" ] ||
    fail "the class is $class, the menu entry expects $entry_class"

"$PROBE" icon "$WINDOW" >"$WORK/icon.ppm" || fail "no icon"
convert "$ROOT/desktop/zwockel.xpm" -background magenta -flatten "$WORK/zwockel.ppm"
differ=$(compare -metric AE "$WORK/icon.ppm" "$WORK/zwockel.ppm" null: 2>&1) || true
[ "$differ" = 0 ] || fail "the icon differs from desktop/zwockel.xpm in $differ pixels"

hold_key Escape
wait_clean_end
echo "ok"
