#!/usr/bin/env bash
# An Allegro configuration file in each place that Allegro looks for one,
# saying "system = NONE", which would leave the game without a keyboard: the
# game reads none of them, so it starts, ends with Esc with status 0 and
# says nothing. /etc is the game's own only in a mount namespace; where the
# system allows none, those cases are skipped. On an X server of the test's
# own.
# Usage: configuration.sh GAME_BINARY PROJECT_ROOT
GAME=$1
ROOT=$2
. "$(dirname "$0")/lib.sh"

GAME_FOLDER=$WORK/game
mkdir "$GAME_FOLDER" "$WORK/bin" "$WORK/home" "$WORK/allegro" "$WORK/etc" "$WORK/system-etc"
ln -s "$ROOT/data" "$GAME_FOLDER/data"
# The game beside its own allegro.cfg, for that case; the others run it there
# too, with none beside it.
cp "$GAME" "$WORK/bin/zwockel"
GAME=$WORK/bin/zwockel
# The game's /etc: the system's own, seen through links to where it is
# mounted again, and the case's file.
for file in /etc/* /etc/.[!.]*; do
    [ -e "$file" ] && ln -s "$WORK/system-etc/${file#/etc/}" "$WORK/etc/"
done
own_etc=(unshare --user --map-root-user --mount sh -c \
    'mount --bind /etc "$0/system-etc" && mount --bind "$0/etc" /etc && exec "$@"' "$WORK")

start_display
for case in beside_the_game ALLEGRO home home_rc etc etc_rc; do
    GAME_PREFIX=(env HOME="$WORK/home" ALLEGRO="$WORK/allegro")
    case $case in
    beside_the_game) file=$WORK/bin/allegro.cfg ;;
    ALLEGRO) file=$WORK/allegro/allegro.cfg ;;
    home) file=$WORK/home/allegro.cfg ;;
    home_rc) file=$WORK/home/.allegrorc ;;
    etc | etc_rc)
        if ! "${own_etc[@]}" true 2>/dev/null; then
            echo "skipped $case: the system allows no mount namespace"
            continue
        fi
        file=$WORK/etc/allegro.cfg
        [ $case = etc ] || file=$WORK/etc/allegrorc
        GAME_PREFIX+=("${own_etc[@]}")
        ;;
    esac
    printf '[system]\nsystem = NONE\n' >"$file"
    start_game "$GAME_FOLDER"
    hold_key Escape
    wait_clean_end
    [ ! -s "$WORK/stderr" ] || fail "$case: the game said: $(cat "$WORK/stderr")"
    rm "$file"
    echo "ok $case"
done
