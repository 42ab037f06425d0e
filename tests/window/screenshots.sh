#!/usr/bin/env bash
# The README's screenshots must show the game as it is: drawn afresh by
# docs/make_screenshots.sh, each must match its committed picture in docs/
# pixel for pixel. A stale one is kept for a look, and named.
# Usage: screenshots.sh GAME_BINARY PROJECT_ROOT
set -euo pipefail
GAME=$1
ROOT=$2
fresh=$(mktemp -d "${TMPDIR:-/tmp}/zwockel-screenshots.XXXXXX")
"$ROOT/docs/make_screenshots.sh" "$(dirname "$GAME")" "$fresh" >/dev/null
stale=""
for shot in start chain help winner; do
    differing=$(compare -metric AE "$fresh/$shot.png" "$ROOT/docs/$shot.png" null: 2>&1) || true
    [ "$differing" = 0 ] || stale+=" docs/$shot.png ($differing pixels differ)"
done
if [ -n "$stale" ]; then
    echo "FAIL: stale screenshots:$stale; the fresh ones are in $fresh (docs/make_screenshots.sh redraws them)" >&2
    exit 1
fi
rm -rf "$fresh"
