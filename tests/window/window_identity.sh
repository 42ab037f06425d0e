#!/usr/bin/env bash
# The window is titled Zwockel, its class is the menu entry's StartupWMClass,
# it names the game's process and machine (_NET_WM_PID, WM_CLIENT_MACHINE),
# so that a desktop can end a game that hangs, and its icons, the old one of WM_HINTS and the sizes of _NET_WM_ICON, show
# exactly the pictures the generator drew for the menu entry and for Windows.
# Usage: window_identity.sh GAME_BINARY PROJECT_ROOT REPLAY_BINARY X_PROBE
GAME=$1
ROOT=$2
PROBE=$4
. "$(dirname "$0")/lib.sh"

start_display
start_game
name=$(xprop -id "$WINDOW" WM_NAME)
[ "$name" = 'WM_NAME(STRING) = "Zwockel"' ] || fail "the title is $name"

pid=$(xprop -id "$WINDOW" _NET_WM_PID)
[ "$pid" = "_NET_WM_PID(CARDINAL) = $GAME_PID" ] || fail "the window's process is $pid, not $GAME_PID"
machine=$(xprop -id "$WINDOW" WM_CLIENT_MACHINE)
[ "$machine" = "WM_CLIENT_MACHINE(STRING) = \"$(hostname)\"" ] || fail "the window's machine is $machine"

entry_class=$(sed -n 's/^StartupWMClass=//p' "$ROOT/desktop/zwockel.desktop")
class=$(xprop -id "$WINDOW" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"zwockel\", \"$entry_class\"" ] ||
    fail "the class is $class, the menu entry expects $entry_class"

"$PROBE" icon "$WINDOW" >"$WORK/icon.ppm" || fail "no icon"
convert "$ROOT/desktop/zwockel.xpm" -background magenta -flatten "$WORK/zwockel.ppm"
differ=$(compare -metric AE "$WORK/icon.ppm" "$WORK/zwockel.ppm" null: 2>&1) || true
[ "$differ" = 0 ] || fail "the icon differs from desktop/zwockel.xpm in $differ pixels"

# _NET_WM_ICON, for panels that read only that: each size of the Windows
# icon, which the same generator draws, in its order, as width, height and
# pixels 0xAARRGGBB. Each size goes to a file of "r g b a" lines.
xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | sed 's/^[^=]*=//' | tr -d ' ' | tr ',' '\n' |
    awk -v folder="$WORK" '
        left == 0 && size == "" { size = $1; next }
        left == 0 { left = size * $1; sizes = sizes size " "; file = folder "/net_icon_" size; next }
        {
            print int($1 / 16777216) % 256, int($1 / 65536) % 256, int($1 / 256) % 256, $1 % 256 >file
            if (--left == 0) size = ""
        }
        END { print sizes }' >"$WORK/net_icon_sizes"
read -ra sizes <"$WORK/net_icon_sizes"
read -ra drawn <<<"$(identify -format '%w ' "$ROOT/windows/zwockel.ico")"
[ "${sizes[*]}" = "${drawn[*]}" ] ||
    fail "_NET_WM_ICON holds the sizes '${sizes[*]}', windows/zwockel.ico '${drawn[*]}'"
for i in "${!drawn[@]}"; do
    convert "$ROOT/windows/zwockel.ico[$i]" -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk '{ print $4, $1, $2, $3 }' >"$WORK/ico_icon"
    cmp -s "$WORK/ico_icon" "$WORK/net_icon_${drawn[i]}" ||
        fail "_NET_WM_ICON's ${drawn[i]} x ${drawn[i]} pixels differ from windows/zwockel.ico's"
done

hold_key Escape
wait_clean_end
echo "ok"
